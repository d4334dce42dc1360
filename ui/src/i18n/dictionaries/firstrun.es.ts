// Spanish texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Bienvenido a {app}',
  'firstrun.subtitle': 'Lea y acepte los acuerdos siguientes antes de comenzar',
  'firstrun.exit': 'Salir',
  'firstrun.diag.consent':
    'Compartir diagnósticos si falla el inicio (opcional: solo códigos de error y datos del entorno, nunca datos de casos)',
  'firstrun.agree': 'He leído y acepto los Términos del servicio y la Política de privacidad',
  'firstrun.start': 'Comenzar',
  'setup.title': 'Configuración inicial',
  'setup.sub': 'Dos opciones; puede cambiar ambas más tarde en Configuración.',
  'setup.language': 'Idioma de la interfaz',
  'setup.docLang': 'Idioma de los documentos (números de página, títulos de sección al exportar)',
  'setup.caseRoot': 'Ubicación de la biblioteca de casos',
  'setup.caseRoot.hint':
    'Cada caso es una carpeta dentro de ella. Deje el campo vacío para usar la carpeta predeterminada.',
  'setup.browse': 'Elegir…',
  'setup.start': 'Comenzar',
  'settings.language.system': 'Según el sistema',
  'app.agreement.licenses': 'Licencias',
  'agreement.footer': 'Versión {version} · Cualquier cambio se anunciará en la aplicación',
};

export default texts;
