// Korean texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': '{app}에 오신 것을 환영합니다',
  'firstrun.subtitle': '시작하기 전에 아래 약관을 읽고 동의해 주세요',
  'firstrun.exit': '종료',
  'firstrun.diag.consent': '시작에 실패하면 진단 정보 보내기(선택 사항 — 오류 코드와 환경 정보만, 사건 데이터는 제외)',
  'firstrun.agree': '서비스 약관 및 개인정보 처리방침을 읽었으며 이에 동의합니다',
  'firstrun.start': '시작하기',
  'setup.title': '처음 설정',
  'setup.sub': '두 가지만 정하면 됩니다. 나중에 설정에서 바꿀 수 있습니다.',
  'setup.language': '인터페이스 언어',
  'setup.docLang': '문서 언어(내보낸 문서의 페이지 번호, 장 제목)',
  'setup.caseRoot': '사건 라이브러리 위치',
  'setup.caseRoot.hint': '사건마다 이 안에 폴더가 하나씩 생깁니다. 비워 두면 기본 폴더를 사용합니다.',
  'setup.browse': '선택…',
  'setup.start': '시작',
  'settings.language.system': '시스템 설정 따르기',
  'app.agreement.licenses': '라이선스',
  'agreement.footer': '버전 {version} · 변경 사항은 앱에서 알려 드립니다',
};

export default texts;
