// German texts of the help centre and the quick guide.
const texts: Record<string, string> = {
  'app.help.guide': 'Kurzanleitung',
  'app.help.docs': 'Dokumentation',
  'help.search.ph2': 'Funktionsübersicht und FAQ durchsuchen',
  'help.search.empty': 'Keine Treffer – versuchen Sie einen anderen Suchbegriff',
  'help.toc.title': 'Auf dieser Seite',
  'help.toc.quick': 'Tastenkürzel',
  'help.grp.start': 'Erste Schritte',
  'help.grp.ref': 'Nachschlagen',
  'help.entry.guide': 'Benutzerhandbuch',
  'help.entry.guide.desc': 'Ein Rundgang von fünf Minuten durch Begriffe und Arbeitsablauf.',
  'help.entry.docs': 'Online-Dokumentation',
  'help.entry.docs.desc': 'Das vollständige Handbuch mit Beispielen auf unserer Website.',
  'help.entry.contact': 'Support kontaktieren',
  'help.entry.contact.desc': 'Schreiben Sie uns; wir antworten an Werktagen.',
  'help.entry.version': 'Version',
  'help.entry.version.desc': 'Ihre installierte Version und was neu ist.',
  'help.action.to.player': 'Aufnehmen',
  'help.action.to.export': 'Exportieren',
  'help.sec.intro': 'Was es leistet',
  'help.intro.p1':
    'Vellicor macht aus Beweisvideos Dokumente, die ein Gericht oder ein Mandant lesen kann. Sie sichten das Material Bild für Bild, nehmen die entscheidenden Momente auf, ordnen und markieren sie und fügen sie zu paginierten Beweismappen als DOCX oder PDF zusammen.',
  'help.intro.p2':
    'Alles geschieht auf Ihrem Computer. Jeder Fall ist ein Ordner in Ihrer Fallbibliothek, und die Originalvideos werden nur gelesen, nie verändert.',
  'help.intro.t1': 'Bildgenaue Sichtung',
  'help.intro.t2': 'Standbilder mit Quellenangabe',
  'help.intro.t3': 'Kategorien und Notizen',
  'help.intro.t4': 'Duplikatsuche',
  'help.intro.t5': 'Beweismappen als DOCX und PDF',
  'help.intro.boundary':
    'Vellicor hält fest, was ein Video zeigt und woher ein Bild stammt; ob eine Aufzeichnung echt oder verwertbar ist, beurteilt es nicht.',
  'help.intro.flow1':
    'Einzelbilder aus Videos, aus auf mehrere Dateien verteilten Aufzeichnungen oder aus Bildserien aufnehmen',
  'help.intro.flow2': 'Jedes Standbild wird mit Zeitcode, Quelldatei und Vorschaubild im Fall gespeichert',
  'help.intro.flow3': 'Standbilder in Kategorien einordnen und die wichtigsten als Schlüsselbilder markieren',
  'help.intro.flow4': 'Markieren, mit Bildunterschriften versehen und Notizen ergänzen',
  'help.intro.flow5': 'Als paginierte DOCX- oder PDF-Dokumente mit Beweisliste setzen',
  'help.intro.flow6': 'Originale bleiben unberührt, ihre SHA-256-Hashwerte werden festgehalten',
  'help.quick.title': 'Schnellstart',
  'help.step1.title': 'Fall anlegen',
  'help.step1.desc':
    'Wählen Sie unter „Fälle“ die Option „Neuer Fall“. In Ihrer Fallbibliothek wird ein Ordner mit dem Namen des Falls angelegt.',
  'help.step2.title': 'Material hinzufügen',
  'help.step2.desc':
    'Öffnen Sie im Fallarbeitsbereich „Material & Kapitel“ und fügen Sie Videos, Aufzeichnungen aus mehreren Dateien oder Bildserien hinzu.',
  'help.step3.title': 'Aufnehmen',
  'help.step3.desc':
    'Spielen Sie das Material ab, halten Sie am entscheidenden Moment an und drücken Sie S, um ein Standbild aufzunehmen.',
  'help.step4.title': 'Exportieren',
  'help.step4.desc':
    'Wählen Sie die Standbilder, legen Sie das Seitenlayout fest und erzeugen Sie ein Beweisdokument als DOCX oder PDF.',
  'help.sec.concept': 'Grundbegriffe',
  'help.concept.root.n': 'Fallbibliothek',
  'help.concept.root.b':
    'Der Ordner, der alle Ihre Fälle enthält. Sie wählen ihn beim ersten Start und können ihn in den Einstellungen ändern.',
  'help.concept.case.n': 'Fall',
  'help.concept.case.b':
    'Eine Angelegenheit: ein Ordner in der Bibliothek mit verschlüsselter Datenbank, Standbildern und Dokumenten.',
  'help.concept.project.n': 'Material',
  'help.concept.project.b':
    'Ein Bestand an Beweisen innerhalb eines Falls, etwa eine Kamera oder ein Vorfall, mit seinen Videos und Kapiteln.',
  'help.concept.category.n': 'Kategorie',
  'help.concept.category.b':
    'Eine Bezeichnung wie „Eingang“ oder „Fahrzeug“, die Standbilder für den Index und das Dokument gruppiert.',
  'help.concept.shot.n': 'Standbild',
  'help.concept.shot.b':
    'Ein Einzelbild, das zu einem genauen Zeitpunkt aus einem Video entnommen und mit Quelldatei, Zeitcode und Vorschaubild gespeichert wird.',
  'help.concept.trust.n': 'Echtheitsnachweis',
  'help.concept.trust.b':
    'Die Angaben, die ein Standbild mit seiner Quelle verbinden: Dateiname, Größe, Zeiten und der SHA-256-Hashwert.',
  'help.concept.chain': 'Fallbibliothek → Fall → Material → Videos → Standbilder → Kategorien → Dokument',
  'help.sec.flow': 'Arbeitsablauf',
  'help.flow.1.t': 'Fall einrichten',
  'help.flow.1.d':
    'Legen Sie den Fall an und füllen Sie sein Profil in der Übersicht aus: Gericht, Parteien, Aktenzeichen und Betrag.',
  'help.flow.2.t': 'Material einbringen',
  'help.flow.2.d':
    'Fügen Sie die Videos hinzu. Kopieren Sie sie in den Fall, wenn der Fall für sich vollständig sein muss.',
  'help.flow.3.t': 'Sichten und aufnehmen',
  'help.flow.3.d':
    'Gehen Sie das Material Bild für Bild durch, nehmen Sie die entscheidenden Momente auf und versehen Sie jedes Standbild mit einer Bildunterschrift.',
  'help.flow.4.t': 'Einordnen und prüfen',
  'help.flow.4.d':
    'Weisen Sie Kategorien zu, suchen Sie nach fast gleichen Standbildern und vervollständigen Sie die Notizen.',
  'help.flow.5.t': 'Dokument exportieren',
  'help.flow.5.d': 'Wählen Sie ein Layout, prüfen Sie die Seiten und erzeugen Sie DOCX oder PDF.',
  'help.sec.modules': 'Funktionsübersicht',
  'help.mod.usage': 'Verwendung',
  'help.mod.note': 'Achtung',
  'help.mod.cat.t': 'Kategorien',
  'help.mod.cat.d':
    'Legen Sie Kategorien unter „Einordnen / Index“ an und ordnen Sie Standbilder beim Aufnehmen oder Sichten mit den Zifferntasten 1, 2, 3… zu.',
  'help.mod.cat.n':
    'Wird eine Kategorie gelöscht, verschwindet sie von jedem Standbild; die Standbilder selbst bleiben erhalten.',
  'help.mod.shot.t': 'Standbilder',
  'help.mod.shot.d':
    'Halten Sie den Player am gewünschten Einzelbild an und drücken Sie S. Das Standbild wird mit Zeitcode und Quelldatei gespeichert; eine Bildunterschrift ergänzen Sie im Detailbereich.',
  'help.mod.shot.n':
    'Standbilder liegen im Fallordner. Wer sie von Hand verschiebt oder umbenennt, trennt ihre Verbindung zum Fall.',
  'help.mod.exp.t': 'Dokumentausgabe',
  'help.mod.exp.d':
    'Wählen Sie unter „Dokumentausgabe“ die Standbilder, das Raster (etwa 3 × 2 pro Seite), Seitenzahlen und die Beweisliste und erzeugen Sie dann DOCX oder PDF.',
  'help.mod.exp.n': 'Große Dokumente brauchen Zeit; lassen Sie das Fenster geöffnet, bis der Export abgeschlossen ist.',
  'help.mod.trust.t': 'Echtheitsnachweise',
  'help.mod.trust.d':
    'Beim Hinzufügen eines Videos werden Größe, Zeiten und SHA-256-Hashwert erfasst; die Beweisliste kann sie neben jeder Quelle drucken.',
  'help.mod.trust.n':
    'Berechnen Sie den Hashwert, bevor Sie eine Datei bearbeiten oder konvertieren: Jede Änderung ergibt einen anderen Hashwert.',
  'help.mod.enh.t': 'Duplikate und Werkzeuge',
  'help.mod.enh.d':
    'Der Reiter „Duplikate“ findet Standbilder, die fast gleich aussehen. Die Werkzeuge führen Word-Dokumente zusammen, paginieren sie neu und komprimieren sie, ohne dass ein Fall geöffnet ist.',
  'help.mod.enh.n': 'Die Duplikatsuche vergleicht nur Bilder; sehen Sie sich jedes Paar an, bevor Sie eines entfernen.',
  'help.faq.title': 'Häufige Fragen',
  'help.faq1.q': 'Wo werden meine Fälle gespeichert?',
  'help.faq1.a':
    'Im Ordner der Fallbibliothek, der unter Einstellungen → Speicher angezeigt wird. Jeder Fall ist dort ein Ordner, seine Datenbank liegt in „_database“.',
  'help.faq2.q': 'Wie bringe ich einen Fall auf einen anderen Computer?',
  'help.faq2.a':
    'Archivieren Sie ihn über seine Karte unter „Fälle“, mit seinen Videos, damit er vollständig ist. Kopieren Sie das Archiv hinüber und verwenden Sie auf dem anderen Computer „Fall importieren“.',
  'help.faq3.q': 'Ein Video wird nicht abgespielt. Was kann ich tun?',
  'help.faq3.a':
    'Videos in ungewöhnlichen Formaten werden zuerst in eine abspielbare Kopie umgewandelt. Warten Sie, bis die Vorbereitung abgeschlossen ist; auf einem langsamen Computer wählen Sie eine niedrigere Stufe unter Einstellungen → Leistung.',
  'help.faq4.q': 'Verändert das Programm meine Originalvideos?',
  'help.faq4.a':
    'Nein. Originale werden nur gelesen. Standbilder, abspielbare Kopien und Dokumente werden in den Fallordner geschrieben.',
  'help.faq5.q': 'Kann ich es verwenden, ohne einen Fall zu öffnen?',
  'help.faq5.a':
    'Ja, die Werkzeuge funktionieren ohne Fall: Word-Dokumente zusammenführen, neu paginieren und komprimieren oder einen Bildordner in ein Dokument verwandeln.',
  'help.faq6.q': 'Was senden die Diagnosedaten?',
  'help.faq6.a':
    'Nur wenn Sie es erlauben und nur, wenn das Programm nicht startet: einen Fehlercode und Angaben zur Umgebung. Falldaten werden nie gesendet. Sie können das unter Einstellungen → Datenschutz ändern.',
  'help.keys.title': 'Tastenkürzel',
  'help.key.play': 'Abspielen / Pause',
  'help.key.step': 'Schritt zurück / vor',
  'help.key.frame': 'Vorheriges / nächstes Einzelbild',
  'help.key.shot': 'Standbild aufnehmen',
  'help.key.mode': 'Zwischen Einzel- und Serienaufnahme wechseln',
  'help.key.fullscreen': 'Vollbild',
  'help.key.tag': 'Kategorie 1, 2, 3… zuweisen',
  'help.contact.title': 'Kontakt',
  'help.contact.lead':
    'Fragen, Probleme oder Ideen: Schreiben Sie uns und nennen Sie die Version, die unten auf dieser Seite steht.',
  'help.contact.mail': 'Antwort an Werktagen innerhalb von 24 Stunden',
  'help.ver.hint': 'Neue Versionen werden im Punkt „Hilfe“ der Seitenleiste angekündigt.',
  'help.ver.check': 'Nach Updates suchen',
  'guide.section.concepts': '1. Grundbegriffe',
  'guide.concept.root.body.before': 'Alle Fälle liegen in einem Ordner, standardmäßig ',
  'guide.concept.root.body.after': '. Sie können ihn unter Einstellungen → Speicher ändern.',
  'guide.concept.dir.title': 'Fallordner',
  'guide.concept.dir.body.before': 'Jeder Fall ist ein Ordner mit seiner verschlüsselten Datenbank unter ',
  'guide.concept.dir.body.after': ', seinen Standbildern und Dokumenten. Halten Sie den Ordner beisammen.',
  'guide.concept.case.title': 'Fall',
  'guide.concept.case.body': 'Eine Angelegenheit: ihr Profil, ihre Notizen, ihr Material und ihre Dokumente.',
  'guide.concept.material.title': 'Material',
  'guide.concept.material.body':
    'Ein Bestand an Beweisen in einem Fall, etwa eine Kamera, mit seinen Videos und Kapiteln.',
  'guide.concept.category.title': 'Kategorie',
  'guide.concept.category.body': 'Eine Bezeichnung, die Standbilder für den Index und das Dokument gruppiert.',
  'guide.section.workflow': '2. Arbeitsablauf',
  'guide.workflow.1.text':
    'Wählen Sie die Sprache der Oberfläche, das Dokumentformat und den Ordner der Fallbibliothek.',
  'guide.workflow.2.label': 'Fälle',
  'guide.workflow.2.text':
    'Legen Sie einen Fall an oder importieren Sie ihn und füllen Sie sein Profil in der Übersicht aus.',
  'guide.workflow.3.label': 'Fallarbeitsbereich',
  'guide.workflow.3.text': 'Arbeiten Sie die Reiter des Falls durch:',
  'guide.workflow.3.step1': 'Videos unter „Material & Kapitel“ hinzufügen.',
  'guide.workflow.3.step2': 'Unter „Abspielen / Aufnehmen“ abspielen und aufnehmen.',
  'guide.workflow.3.step3': 'Unter „Duplikate“ fast gleiche Bilder finden.',
  'guide.workflow.3.step4': 'Unter „Einordnen / Index“ die Standbilder ordnen.',
  'guide.workflow.3.step5': 'Unter „Dokumentausgabe“ das Dokument erzeugen.',
  'guide.workflow.4.label': 'Werkzeuge',
  'guide.workflow.4.text': 'Word-Dokumente zusammenführen, neu paginieren und komprimieren, ohne Fall.',
  'guide.section.migration': '3. Umzug (neuer Computer / Ordner verschieben)',
  'guide.migration.intro': 'Fälle sind gewöhnliche Ordner und lassen sich wie jeder andere Ordner verschieben.',
  'guide.migration.1': 'Archivieren Sie den Fall mit seinen Videos über seine Karte unter „Fälle“.',
  'guide.migration.2.before': 'Kopieren Sie das Archiv auf den anderen Computer und verwenden Sie dort ',
  'guide.migration.2.label': 'Fall importieren',
  'guide.migration.2.after': ' unter „Fälle“.',
  'guide.migration.3': 'Die ganze Bibliothek verschoben? Wählen Sie ihren neuen Ort unter Einstellungen → Speicher.',
  'guide.section.archive': '4. Archivieren oder exportieren',
  'guide.archive.1.label': 'Archivieren',
  'guide.archive.1.text':
    'Eine vollständige Kopie des Fallordners, mit oder ohne Videos, um den Fall aufzubewahren oder umzuziehen.',
  'guide.archive.2.label': 'Exportieren',
  'guide.archive.2.text': 'Ein DOCX- oder PDF-Dokument aus Standbildern, für das Gericht oder den Mandanten.',
  'guide.archive.3.label': 'Löschen',
  'guide.archive.3.text':
    'Das Programm löscht nie selbst einen Fall: Es zeigt den Ordner, und Sie löschen ihn im Dateimanager.',
  'guide.section.more': '5. Weitere Hilfe',
  'guide.more.lead': 'Das vollständige Handbuch mit Beispielen finden Sie online:',
};

export default texts;
