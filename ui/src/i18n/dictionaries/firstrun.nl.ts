// Dutch texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Welkom bij {app}',
  'firstrun.subtitle': 'Lees en accepteer de onderstaande overeenkomsten voordat u begint',
  'firstrun.exit': 'Afsluiten',
  'firstrun.diag.consent':
    'Diagnosegegevens delen als het opstarten mislukt (optioneel – alleen foutcodes en omgevingsgegevens, geen zaakgegevens)',
  'firstrun.agree': 'Ik heb de Gebruiksvoorwaarden en het Privacybeleid gelezen en ga ermee akkoord',
  'firstrun.start': 'Aan de slag',
  'setup.title': 'Eerste instelling',
  'setup.sub': 'Twee keuzes, beide later te wijzigen in Instellingen.',
  'setup.language': 'Taal van de interface',
  'setup.docLang': 'Documenttaal (paginanummers, kopjes van secties in exports)',
  'setup.caseRoot': 'Locatie van de zaakbibliotheek',
  'setup.caseRoot.hint': 'Elke zaak is hier een map. Laat het veld leeg om de standaardmap te gebruiken.',
  'setup.browse': 'Kiezen…',
  'setup.start': 'Starten',
  'settings.language.system': 'Systeemtaal volgen',
  'app.agreement.licenses': 'Licenties',
  'agreement.footer': 'Versie {version} · Elke wijziging wordt in de app aangekondigd',
};

export default texts;
