// Japanese texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': '{app} へようこそ',
  'firstrun.subtitle': 'ご利用の前に、以下の規約をお読みのうえ同意してください',
  'firstrun.exit': '終了',
  'firstrun.diag.consent':
    '起動に失敗した場合に診断情報を送信する（任意。エラーコードと環境情報のみで、案件データは含みません）',
  'firstrun.agree': '利用規約とプライバシーポリシーを読み、同意します',
  'firstrun.start': '始める',
  'setup.title': '初期設定',
  'setup.sub': '2 つの項目を選びます。どちらも後から「設定」で変更できます。',
  'setup.language': '表示言語',
  'setup.docLang': '文書の言語（出力文書のページ番号や見出しなど）',
  'setup.caseRoot': '案件ライブラリの場所',
  'setup.caseRoot.hint': '案件ごとにこの中にフォルダーが作られます。空欄の場合は既定のフォルダーを使います。',
  'setup.browse': '選択…',
  'setup.start': '開始',
  'settings.language.system': 'システムに合わせる',
  'app.agreement.licenses': 'ライセンス',
  'agreement.footer': 'バージョン {version} · 改定はアプリ内でお知らせします',
};

export default texts;
