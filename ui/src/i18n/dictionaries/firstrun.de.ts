// German texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Willkommen bei {app}',
  'firstrun.subtitle': 'Bitte lesen und akzeptieren Sie die folgenden Vereinbarungen, bevor Sie beginnen',
  'firstrun.exit': 'Beenden',
  'firstrun.diag.consent':
    'Diagnosedaten senden, wenn der Start fehlschlägt (optional – nur Fehlercodes und Umgebungsangaben, keine Falldaten)',
  'firstrun.agree': 'Ich habe die Nutzungsbedingungen und die Datenschutzerklärung gelesen und akzeptiere sie',
  'firstrun.start': 'Los geht’s',
  'setup.title': 'Ersteinrichtung',
  'setup.sub': 'Zwei Entscheidungen, beide später in den Einstellungen änderbar.',
  'setup.language': 'Sprache der Oberfläche',
  'setup.docLang': 'Dokumentsprache (Seitenzahlen, Abschnittsüberschriften in Exporten)',
  'setup.caseRoot': 'Speicherort der Fallbibliothek',
  'setup.caseRoot.hint':
    'Jeder Fall ist ein Ordner an diesem Ort. Lassen Sie das Feld leer, um den Standardordner zu verwenden.',
  'setup.browse': 'Auswählen…',
  'setup.start': 'Starten',
  'settings.language.system': 'Systemsprache',
  'app.agreement.licenses': 'Lizenzen',
  'agreement.footer': 'Version {version} · Jede Änderung wird in der App angekündigt',
};

export default texts;
