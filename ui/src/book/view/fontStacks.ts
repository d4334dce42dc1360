// Fonts by the script of the document language: the serif and sans stacks of the page view and
// the PDF rasteriser, and the Word fonts of the DOCX. The last layout or export sets the script
// in force; the page view, the rasteriser and the DOCX read it.

export type Script = 'hans' | 'hant' | 'ja' | 'ko' | 'latin';

interface ScriptFonts {
  serif: string[];
  sans: string[];
  docxSerif: string;
  docxSans: string;
}

const FONTS: Record<Script, ScriptFonts> = {
  hans: {
    serif: ['Songti SC', 'SimSun', 'Noto Serif CJK SC', 'Source Han Serif SC'],
    sans: ['PingFang SC', 'Microsoft YaHei', 'Noto Sans CJK SC', 'Source Han Sans SC'],
    docxSerif: 'SimSun',
    docxSans: 'Microsoft YaHei',
  },
  hant: {
    serif: ['Songti TC', 'PMingLiU', 'Noto Serif CJK TC', 'Source Han Serif TC'],
    sans: ['PingFang TC', 'Microsoft JhengHei', 'Noto Sans CJK TC', 'Source Han Sans TC'],
    docxSerif: 'PMingLiU',
    docxSans: 'Microsoft JhengHei',
  },
  ja: {
    serif: ['Hiragino Mincho ProN', 'Yu Mincho', 'MS Mincho', 'Noto Serif CJK JP'],
    sans: ['Hiragino Sans', 'Yu Gothic', 'Meiryo', 'Noto Sans CJK JP'],
    docxSerif: 'MS Mincho',
    docxSans: 'MS Gothic',
  },
  ko: {
    serif: ['Batang', 'Apple SD Gothic Neo', 'Noto Serif CJK KR', 'Nanum Myeongjo'],
    sans: ['Apple SD Gothic Neo', 'Malgun Gothic', 'Noto Sans CJK KR'],
    docxSerif: 'Batang',
    docxSans: 'Malgun Gothic',
  },
  latin: {
    serif: ['Times New Roman', 'Liberation Serif', 'Georgia', 'Songti SC'],
    sans: ['Helvetica Neue', 'Arial', 'Liberation Sans', 'PingFang SC'],
    docxSerif: 'Times New Roman',
    docxSans: 'Arial',
  },
};

export function scriptOf(language: string): Script {
  switch (language) {
    case 'zh-CN':
      return 'hans';
    case 'zh-Hant':
      return 'hant';
    case 'ja-JP':
      return 'ja';
    case 'ko-KR':
      return 'ko';
    default:
      return 'latin';
  }
}

let current: Script = 'hans';

/** Sets the script in force from a document language (each layout and export does). */
export function setDocumentLanguage(language: string): void {
  current = scriptOf(language);
}

export function currentScript(): Script {
  return current;
}

const quoted = (names: string[]) => names.map((n) => (/^[A-Za-z-]+$/.test(n) ? n : `"${n}"`)).join(', ');

/** The CSS font family of the serif or sans stack, ending in the generic family. */
export function fontStack(family: 'serif' | 'sans', script: Script = current): string {
  return family === 'sans' ? `${quoted(FONTS[script].sans)}, sans-serif` : `${quoted(FONTS[script].serif)}, serif`;
}

/** The Word font of the book's family for a script. */
export function docxFont(family: 'serif' | 'sans', script: Script = current): string {
  return family === 'sans' ? FONTS[script].docxSans : FONTS[script].docxSerif;
}
