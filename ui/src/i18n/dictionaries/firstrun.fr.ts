// French texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Bienvenue dans {app}',
  'firstrun.subtitle': 'Veuillez lire et accepter les conditions ci-dessous avant de commencer',
  'firstrun.exit': 'Quitter',
  'firstrun.diag.consent':
    'Partager un diagnostic si le démarrage échoue (facultatif — codes d’erreur et détails de l’environnement uniquement, aucune donnée d’affaire)',
  'firstrun.agree': 'J’ai lu et j’accepte les Conditions d’utilisation et la Politique de confidentialité',
  'firstrun.start': 'Commencer',
  'setup.title': 'Première configuration',
  'setup.sub': 'Deux choix, tous deux modifiables plus tard dans les Paramètres.',
  'setup.language': 'Langue de l’interface',
  'setup.docLang': 'Langue des documents (numéros de page, titres de section dans les exports)',
  'setup.caseRoot': 'Emplacement de la bibliothèque des affaires',
  'setup.caseRoot.hint':
    'Chaque affaire est un dossier à cet endroit. Laissez le champ vide pour utiliser le dossier par défaut.',
  'setup.browse': 'Choisir…',
  'setup.start': 'Démarrer',
  'settings.language.system': 'Suivre le système',
  'app.agreement.licenses': 'Licences',
  'agreement.footer': 'Version {version} · Toute mise à jour sera annoncée dans l’application',
};

export default texts;
