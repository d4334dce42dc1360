// Russian texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Добро пожаловать в {app}',
  'firstrun.subtitle': 'Прежде чем начать, прочитайте и примите соглашения ниже',
  'firstrun.exit': 'Выйти',
  'firstrun.diag.consent':
    'Отправлять диагностику, если программа не запускается (по желанию — только коды ошибок и сведения о системе, без данных дел)',
  'firstrun.agree': 'Я прочитал(а) и принимаю Условия использования и Политику конфиденциальности',
  'firstrun.start': 'Начать работу',
  'setup.title': 'Первоначальная настройка',
  'setup.sub': 'Два параметра; оба можно позже изменить в настройках.',
  'setup.language': 'Язык интерфейса',
  'setup.docLang': 'Язык документов (номера страниц, заголовки разделов при выводе)',
  'setup.caseRoot': 'Расположение хранилища дел',
  'setup.caseRoot.hint':
    'Каждое дело — это папка внутри хранилища. Оставьте поле пустым, чтобы использовать папку по умолчанию.',
  'setup.browse': 'Выбрать…',
  'setup.start': 'Начать',
  'settings.language.system': 'Как в системе',
  'app.agreement.licenses': 'Лицензии',
  'agreement.footer': 'Версия {version} · Об изменениях будет сообщено в программе',
};

export default texts;
