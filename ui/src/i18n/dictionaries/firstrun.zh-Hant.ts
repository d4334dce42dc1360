// Traditional Chinese texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': '歡迎使用 {app}',
  'firstrun.subtitle': '開始使用前，請閱讀並同意以下條款',
  'firstrun.exit': '結束',
  'firstrun.diag.consent': '啟動失敗時傳送診斷資訊（選用，僅含錯誤代碼和執行環境資訊，不含任何案件資料）',
  'firstrun.agree': '我已閱讀並同意《服務條款》和《隱私政策》',
  'firstrun.start': '開始使用',
  'setup.title': '首次設定',
  'setup.sub': '兩項選擇，之後都可以在「設定」中修改。',
  'setup.language': '介面語言',
  'setup.docLang': '文件語言（匯出文件中的頁碼、章節標題等）',
  'setup.caseRoot': '案件庫位置',
  'setup.caseRoot.hint': '每個案件都是這裡的一個資料夾。留空則使用預設資料夾。',
  'setup.browse': '選擇…',
  'setup.start': '開始',
  'settings.language.system': '跟隨系統',
  'app.agreement.licenses': '授權資訊',
  'agreement.footer': '版本 {version} · 如有更新，將在應用程式內通知',
};

export default texts;
