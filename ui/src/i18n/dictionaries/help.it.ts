// Italian texts of the help centre and the quick guide.
const texts: Record<string, string> = {
  'app.help.guide': 'Guida rapida',
  'app.help.docs': 'Documentazione',
  'help.search.ph2': 'Cerca nella guida alle funzioni e nelle FAQ',
  'help.search.empty': 'Nessun risultato — prova un’altra parola chiave',
  'help.toc.title': 'In questa pagina',
  'help.toc.quick': 'Scorciatoie',
  'help.grp.start': 'Per iniziare',
  'help.grp.ref': 'Riferimento',
  'help.entry.guide': 'Guida utente',
  'help.entry.guide.desc': 'Cinque minuti per conoscere i concetti e il flusso di lavoro.',
  'help.entry.docs': 'Documentazione online',
  'help.entry.docs.desc': 'Il manuale completo, con esempi, sul nostro sito.',
  'help.entry.contact': 'Contatta l’assistenza',
  'help.entry.contact.desc': 'Scrivici; rispondiamo nei giorni lavorativi.',
  'help.entry.version': 'Versione',
  'help.entry.version.desc': 'La versione in uso e le novità.',
  'help.action.to.player': 'Cattura',
  'help.action.to.export': 'Esporta',
  'help.sec.intro': 'A cosa serve',
  'help.intro.p1':
    'Vellicor trasforma i video di prova in documenti leggibili da un tribunale o da un cliente. Esamini le riprese fotogramma per fotogramma, catturi i momenti rilevanti, li ordini e li annoti, e li componi in fascicoli delle prove DOCX o PDF impaginati.',
  'help.intro.p2':
    'Tutto avviene sul tuo computer. Ogni pratica è una cartella nella libreria delle pratiche, e i video originali vengono solo letti, mai modificati.',
  'help.intro.t1': 'Esame al fotogramma',
  'help.intro.t2': 'Schermate con la loro origine',
  'help.intro.t3': 'Categorie e note',
  'help.intro.t4': 'Ricerca dei duplicati',
  'help.intro.t5': 'Fascicoli delle prove DOCX e PDF',
  'help.intro.boundary':
    'Vellicor registra ciò che un video mostra e da dove proviene un’immagine; non giudica se una registrazione sia autentica o ammissibile.',
  'help.intro.flow1': 'Cattura fotogrammi da video, registrazioni divise in più file o serie di immagini',
  'help.intro.flow2': 'Ogni schermata è salvata nella pratica con il suo timecode, il file di origine e la miniatura',
  'help.intro.flow3': 'Ordina le schermate per categorie e segna quelle chiave',
  'help.intro.flow4': 'Annota, aggiungi didascalie e note',
  'help.intro.flow5': 'Impaginale in documenti DOCX o PDF con un elenco delle prove',
  'help.intro.flow6': 'Gli originali restano intatti, con i loro hash SHA-256 registrati',
  'help.quick.title': 'Avvio rapido',
  'help.step1.title': 'Crea una pratica',
  'help.step1.desc':
    'In Pratiche, scegli Nuova pratica. Nella libreria delle pratiche viene creata una cartella con il nome della pratica.',
  'help.step2.title': 'Aggiungi il materiale',
  'help.step2.desc':
    'Nell’area di lavoro della pratica, apri Materiale e capitoli e aggiungi video, registrazioni in più file o serie di immagini.',
  'help.step3.title': 'Cattura',
  'help.step3.desc':
    'Riproduci il materiale, metti in pausa sul momento rilevante e premi S per catturare una schermata.',
  'help.step4.title': 'Esporta',
  'help.step4.desc': 'Scegli le schermate, imposta l’impaginazione e genera un documento di prova DOCX o PDF.',
  'help.sec.concept': 'Concetti di base',
  'help.concept.root.n': 'Libreria delle pratiche',
  'help.concept.root.b':
    'La cartella che contiene tutte le tue pratiche. La scegli al primo avvio e puoi cambiarla nelle Impostazioni.',
  'help.concept.case.n': 'Pratica',
  'help.concept.case.b':
    'Un incarico: una cartella nella libreria con il suo database cifrato, le schermate e i documenti.',
  'help.concept.project.n': 'Materiale',
  'help.concept.project.b':
    'Un insieme di prove all’interno di una pratica, come una telecamera o un episodio, con i suoi video e capitoli.',
  'help.concept.category.n': 'Categoria',
  'help.concept.category.b':
    'Un’etichetta come “Ingresso” o “Veicolo” che raggruppa le schermate per l’indice e il documento.',
  'help.concept.shot.n': 'Schermata',
  'help.concept.shot.b':
    'Un fotogramma tratto da un video in un istante preciso, salvato con il file di origine, il timecode e la miniatura.',
  'help.concept.trust.n': 'Attestazione di attendibilità',
  'help.concept.trust.b':
    'I dati che legano una schermata alla sua origine: nome del file, dimensione, date e hash SHA-256.',
  'help.concept.chain': 'Libreria delle pratiche → pratica → materiale → video → schermate → categorie → documento',
  'help.sec.flow': 'Flusso di lavoro',
  'help.flow.1.t': 'Imposta la pratica',
  'help.flow.1.d':
    'Crea la pratica e compila il suo profilo nel riepilogo: tribunale, parti, numero di ruolo e valore.',
  'help.flow.2.t': 'Importa il materiale',
  'help.flow.2.d': 'Aggiungi i video. Copiali nella pratica quando la pratica deve essere completa da sola.',
  'help.flow.3.t': 'Esamina e cattura',
  'help.flow.3.d':
    'Scorri le riprese fotogramma per fotogramma, cattura i momenti chiave e aggiungi una didascalia a ogni schermata.',
  'help.flow.4.t': 'Classifica e verifica',
  'help.flow.4.d': 'Assegna le categorie, cerca le schermate quasi duplicate e completa le note.',
  'help.flow.5.t': 'Esporta il documento',
  'help.flow.5.d': 'Scegli un’impaginazione, controlla le pagine e genera il DOCX o il PDF.',
  'help.sec.modules': 'Guida alle funzioni',
  'help.mod.usage': 'Uso',
  'help.mod.note': 'Attenzione',
  'help.mod.cat.t': 'Categorie',
  'help.mod.cat.d':
    'Crea le categorie in Classificazione / Indice, poi assegnale alle schermate con i tasti numerici 1, 2, 3… durante la cattura o la revisione.',
  'help.mod.cat.n': 'Eliminare una categoria la toglie da tutte le schermate; le schermate restano.',
  'help.mod.shot.t': 'Schermate',
  'help.mod.shot.d':
    'Metti in pausa il lettore sul fotogramma che ti serve e premi S. La schermata viene salvata con il timecode e il file di origine; aggiungi una didascalia nel pannello dei dettagli.',
  'help.mod.shot.n':
    'Le schermate si trovano nella cartella della pratica. Spostarle o rinominarle a mano interrompe il loro legame con la pratica.',
  'help.mod.exp.t': 'Documento',
  'help.mod.exp.d':
    'In Documento, scegli le schermate, la griglia (per esempio 3 × 2 per pagina), i numeri di pagina e l’elenco delle prove, poi genera un DOCX o un PDF.',
  'help.mod.exp.n':
    'I documenti grandi richiedono tempo; tieni aperta la finestra finché l’esportazione non è terminata.',
  'help.mod.trust.t': 'Attestazioni di attendibilità',
  'help.mod.trust.d':
    'Quando si aggiunge un video, ne vengono registrati dimensione, date e hash SHA-256; l’elenco delle prove può stamparli accanto a ogni origine.',
  'help.mod.trust.n':
    'Calcola l’hash di un file prima di modificarlo o convertirlo: qualsiasi modifica produce un hash diverso.',
  'help.mod.enh.t': 'Duplicati e strumenti',
  'help.mod.enh.d':
    'La scheda Duplicati trova le schermate quasi identiche. Gli Strumenti uniscono, reimpaginano e comprimono documenti Word senza aprire una pratica.',
  'help.mod.enh.n': 'La ricerca dei duplicati confronta solo le immagini; esamina ogni coppia prima di eliminarne una.',
  'help.faq.title': 'Domande frequenti',
  'help.faq1.q': 'Dove sono salvate le mie pratiche?',
  'help.faq1.a':
    'Nella cartella della libreria delle pratiche indicata in Impostazioni → Archiviazione. Ogni pratica è una cartella, con il suo database in “_database”.',
  'help.faq2.q': 'Come sposto una pratica su un altro computer?',
  'help.faq2.a':
    'Archiviala dalla sua scheda in Pratiche, con i video perché sia completa. Copia l’archivio, poi usa Importa pratica sull’altro computer.',
  'help.faq3.q': 'Un video non si riproduce. Cosa posso fare?',
  'help.faq3.a':
    'I video in formati insoliti vengono prima convertiti in una copia riproducibile. Attendi la fine della preparazione; su un computer lento scegli un livello più basso in Impostazioni → Prestazioni.',
  'help.faq4.q': 'Il programma modifica i miei video originali?',
  'help.faq4.a':
    'No. Gli originali vengono solo letti. Schermate, copie riproducibili e documenti vengono scritti nella cartella della pratica.',
  'help.faq5.q': 'Posso usarlo senza aprire una pratica?',
  'help.faq5.a':
    'Sì, gli Strumenti funzionano senza pratica: unire, reimpaginare e comprimere documenti Word, o trasformare una cartella di immagini in un documento.',
  'help.faq6.q': 'Cosa invia la diagnostica?',
  'help.faq6.a':
    'Solo se lo consenti, e solo quando il programma non si avvia: un codice di errore e i dati dell’ambiente. I dati delle pratiche non vengono mai inviati. Puoi cambiarlo in Impostazioni → Privacy.',
  'help.keys.title': 'Scorciatoie da tastiera',
  'help.key.play': 'Riproduci / pausa',
  'help.key.step': 'Passo indietro / avanti',
  'help.key.frame': 'Fotogramma precedente / successivo',
  'help.key.shot': 'Cattura una schermata',
  'help.key.mode': 'Alterna cattura singola / continua',
  'help.key.fullscreen': 'Schermo intero',
  'help.key.tag': 'Assegna la categoria 1, 2, 3…',
  'help.contact.title': 'Contattaci',
  'help.contact.lead': 'Domande, problemi o idee: scrivici, indicando la versione mostrata in fondo a questa pagina.',
  'help.contact.mail': 'Risposta entro 24 ore nei giorni lavorativi',
  'help.ver.hint': 'Le nuove versioni sono annunciate nella voce Aiuto della barra laterale.',
  'help.ver.check': 'Verifica aggiornamenti',
  'guide.section.concepts': '1. Concetti di base',
  'guide.concept.root.body.before': 'Tutte le pratiche si trovano in un’unica cartella, per impostazione predefinita ',
  'guide.concept.root.body.after': '. Puoi cambiarla in Impostazioni → Archiviazione.',
  'guide.concept.dir.title': 'Cartella della pratica',
  'guide.concept.dir.body.before': 'Ogni pratica è una cartella con il suo database cifrato in ',
  'guide.concept.dir.body.after': ', le sue schermate e i suoi documenti. Non separare il contenuto della cartella.',
  'guide.concept.case.title': 'Pratica',
  'guide.concept.case.body': 'Un incarico: il suo profilo, le note, il materiale e i documenti.',
  'guide.concept.material.title': 'Materiale',
  'guide.concept.material.body':
    'Un insieme di prove di una pratica, come una telecamera, con i suoi video e capitoli.',
  'guide.concept.category.title': 'Categoria',
  'guide.concept.category.body': 'Un’etichetta che raggruppa le schermate per l’indice e il documento.',
  'guide.section.workflow': '2. Flusso di lavoro',
  'guide.workflow.1.text':
    'Scegli la lingua dell’interfaccia, il formato dei documenti e la cartella della libreria delle pratiche.',
  'guide.workflow.2.label': 'Pratiche',
  'guide.workflow.2.text': 'Crea o importa una pratica e compila il suo profilo nel riepilogo.',
  'guide.workflow.3.label': 'Area di lavoro della pratica',
  'guide.workflow.3.text': 'Procedi nelle schede della pratica:',
  'guide.workflow.3.step1': 'Aggiungi i video in Materiale e capitoli.',
  'guide.workflow.3.step2': 'Riproduci e cattura in Riproduci / Cattura.',
  'guide.workflow.3.step3': 'Trova i quasi duplicati in Duplicati.',
  'guide.workflow.3.step4': 'Ordina le schermate in Classificazione / Indice.',
  'guide.workflow.3.step5': 'Genera il documento in Documento.',
  'guide.workflow.4.label': 'Strumenti',
  'guide.workflow.4.text': 'Unisci, reimpagina e comprimi documenti Word, senza una pratica.',
  'guide.section.migration': '3. Migrazione (nuovo computer / spostamento di cartelle)',
  'guide.migration.intro': 'Le pratiche sono normali cartelle, quindi si spostano come qualsiasi altra cartella.',
  'guide.migration.1': 'Archivia la pratica, con i video, dalla sua scheda in Pratiche.',
  'guide.migration.2.before': 'Copia l’archivio sull’altro computer e usa ',
  'guide.migration.2.label': 'Importa pratica',
  'guide.migration.2.after': ' in Pratiche.',
  'guide.migration.3': 'Hai spostato l’intera libreria? Indica la nuova posizione in Impostazioni → Archiviazione.',
  'guide.section.archive': '4. Archiviare o esportare',
  'guide.archive.1.label': 'Archivia',
  'guide.archive.1.text':
    'Una copia completa della cartella della pratica, con o senza i video, per conservare o spostare la pratica.',
  'guide.archive.2.label': 'Esporta',
  'guide.archive.2.text': 'Un documento DOCX o PDF composto da schermate, per il tribunale o il cliente.',
  'guide.archive.3.label': 'Elimina',
  'guide.archive.3.text':
    'Il programma non elimina mai da sé una pratica: mostra la cartella, e sei tu a eliminarla nel file manager.',
  'guide.section.more': '5. Altro aiuto',
  'guide.more.lead': 'Il manuale completo, con esempi, è online:',
};

export default texts;
