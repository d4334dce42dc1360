// Italian texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Benvenuto in {app}',
  'firstrun.subtitle': 'Leggi e accetta i documenti seguenti prima di iniziare',
  'firstrun.exit': 'Esci',
  'firstrun.diag.consent':
    'Condividi la diagnostica se l’avvio non riesce (facoltativo — solo codici di errore e dati dell’ambiente, nessun dato delle pratiche)',
  'firstrun.agree': 'Ho letto e accetto i Termini di servizio e l’Informativa sulla privacy',
  'firstrun.start': 'Inizia',
  'setup.title': 'Configurazione iniziale',
  'setup.sub': 'Due scelte, entrambe modificabili in seguito nelle Impostazioni.',
  'setup.language': 'Lingua dell’interfaccia',
  'setup.docLang': 'Lingua dei documenti (numeri di pagina, titoli delle sezioni nelle esportazioni)',
  'setup.caseRoot': 'Posizione della libreria delle pratiche',
  'setup.caseRoot.hint':
    'Ogni pratica è una cartella in questa posizione. Lascia il campo vuoto per usare la cartella predefinita.',
  'setup.browse': 'Scegli…',
  'setup.start': 'Avvia',
  'settings.language.system': 'Segui il sistema',
  'app.agreement.licenses': 'Licenze',
  'agreement.footer': 'Versione {version} · Ogni aggiornamento sarà annunciato nell’applicazione',
};

export default texts;
