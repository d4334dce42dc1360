// English texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Welcome to {app}',
  'firstrun.subtitle': 'Please read and accept the agreements below before you start',
  'firstrun.exit': 'Quit',
  'firstrun.diag.consent':
    'Share diagnostics if startup fails (optional — error codes and environment details only, no case data)',
  'firstrun.agree': 'I have read and accept the Terms of Service and the Privacy Policy',
  'firstrun.start': 'Get started',
  'setup.title': 'First-time setup',
  'setup.sub': 'Two choices, both changeable later in Settings.',
  'setup.language': 'Interface language',
  'setup.docLang': 'Document language (page numbers, section headings in exports)',
  'setup.caseRoot': 'Case library location',
  'setup.caseRoot.hint': 'Every case is a folder in here. Leave the field empty to use the default folder.',
  'setup.browse': 'Choose…',
  'setup.start': 'Start',
  'setup.fallback': 'The chosen folder cannot be written, so {path} is used instead.',
  'settings.language.system': 'Follow system',
  'app.agreement.licenses': 'Licenses',
  'agreement.footer': 'Version {version} · Any update will be announced in the app',
};

export default texts;
