// 首次运行（协议确认、首次设置、协议查看）的简体中文文本。
const texts: Record<string, string> = {
  'firstrun.title': '欢迎使用 {app}',
  'firstrun.subtitle': '开始使用前，请阅读并同意以下协议',
  'firstrun.exit': '退出',
  'firstrun.diag.consent': '启动失败时发送诊断信息（可选，仅含错误代码和运行环境信息，不含任何案件数据）',
  'firstrun.agree': '我已阅读并同意《服务条款》和《隐私政策》',
  'firstrun.start': '开始使用',
  'setup.title': '首次设置',
  'setup.sub': '两项选择，之后都可以在“设置”中修改。',
  'setup.language': '界面语言',
  'setup.docLang': '文档语言（导出文档中的页码、章节标题等）',
  'setup.caseRoot': '案件仓库位置',
  'setup.caseRoot.hint': '每个案件都是这里的一个文件夹。留空则使用默认文件夹。',
  'setup.browse': '选择…',
  'setup.start': '开始',
  'setup.fallback': '所选文件夹无法写入，已改用 {path}。',
  'settings.language.system': '跟随系统',
  'app.agreement.licenses': '开源许可',
  'agreement.footer': '版本 {version} · 如有更新，将在应用内通知',
};

export default texts;
