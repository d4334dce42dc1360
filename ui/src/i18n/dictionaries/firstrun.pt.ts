// Portuguese texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Boas-vindas ao {app}',
  'firstrun.subtitle': 'Leia e aceite os termos abaixo antes de começar',
  'firstrun.exit': 'Sair',
  'firstrun.diag.consent':
    'Compartilhar diagnósticos se a inicialização falhar (opcional: só códigos de erro e dados do ambiente, nunca dados de casos)',
  'firstrun.agree': 'Li e aceito os Termos de Serviço e a Política de Privacidade',
  'firstrun.start': 'Começar',
  'setup.title': 'Configuração inicial',
  'setup.sub': 'Duas escolhas; ambas podem ser alteradas depois em Configurações.',
  'setup.language': 'Idioma da interface',
  'setup.docLang': 'Idioma dos documentos (números de página, títulos de seção nas exportações)',
  'setup.caseRoot': 'Local da biblioteca de casos',
  'setup.caseRoot.hint': 'Cada caso é uma pasta aqui dentro. Deixe o campo vazio para usar a pasta padrão.',
  'setup.browse': 'Escolher…',
  'setup.start': 'Iniciar',
  'settings.language.system': 'Seguir o sistema',
  'app.agreement.licenses': 'Licenças',
  'agreement.footer': 'Versão {version} · Qualquer alteração será anunciada no aplicativo',
};

export default texts;
