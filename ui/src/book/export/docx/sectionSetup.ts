// The properties of one DOCX section: paper, orientation, margins, header and footer distances,
// page numbering, and the header and footer with the page-number fields.
import {
  AlignmentType,
  Footer,
  Header,
  NumberFormat,
  PageNumber,
  PageOrientation,
  Paragraph,
  TextRun,
  type ISectionOptions,
} from 'docx';
import { docTexts, pageLabelParts } from '../../model/docTexts';
import { localizedBookSuffix } from '../../model/localize';
import { paperPoints } from '../../model/pageStyle';
import type { FrontNumbering, PageStyle } from '../../model/types';
import { halfPoints, twips } from '../units';

const GREY = '8A97A6';

export interface Numbering {
  format: 'lowerRoman' | 'decimal';
  restart: boolean;
}

/**
 * The page numbering of each exported section (by its key): in "roman" mode the front matter
 * counts i, ii, … from its first section; in "roman" and "none" mode the body counts from 1 at
 * its first section; otherwise the first section starts at 1 and every other one counts on.
 */
export function sectionNumbering(keys: readonly (string | undefined)[], mode: FrontNumbering): Numbering[] {
  let frontStarted = false;
  let bodyStarted = false;
  return keys.map((key, k) => {
    const front = key === 'front';
    if (front && mode === 'roman') {
      const restart = !frontStarted;
      frontStarted = true;
      return { format: 'lowerRoman', restart };
    }
    if (!front && mode !== 'continue') {
      const restart = !bodyStarted;
      bodyStarted = true;
      return { format: 'decimal', restart };
    }
    return { format: 'decimal', restart: k === 0 };
  });
}

const paragraphOf = (text: string, size: number, alignment: (typeof AlignmentType)[keyof typeof AlignmentType]) =>
  new Paragraph({ alignment, children: [new TextRun({ text, size: halfPoints(size), color: GREY })] });

function pageNumberRuns(
  style: PageStyle['footer'],
  language: string,
): { runs: TextRun[]; alignment: (typeof AlignmentType)[keyof typeof AlignmentType] } {
  const size = halfPoints(style.size);
  const runOf = (children: (string | (typeof PageNumber)[keyof typeof PageNumber])[]) =>
    new TextRun({ children, size, color: GREY });
  switch (style.style) {
    case 'slash':
      return {
        runs: [runOf(style.total ? [PageNumber.CURRENT, ' / ', PageNumber.TOTAL_PAGES] : [PageNumber.CURRENT])],
        alignment: AlignmentType.RIGHT,
      };
    case 'dash':
      return { runs: [runOf(['— ', PageNumber.CURRENT, ' —'])], alignment: AlignmentType.CENTER };
    default: {
      // The words around the fields are those of the page label the layout prints, so that a page
      // reads the same in both documents.
      const t = docTexts(language);
      const parts = pageLabelParts(style.total ? t.pageOf : t.pageOnly).map((p) =>
        p === '{n}' ? PageNumber.CURRENT : p === '{t}' ? PageNumber.TOTAL_PAGES : p,
      );
      // Each word and each field is a run of its own.
      return { runs: parts.map((p) => runOf([p])), alignment: AlignmentType.CENTER };
    }
  }
}

export interface SectionSetup {
  style: PageStyle;
  numbering: Numbering;
  /** The page-number paragraph is left out (front matter in "none" mode). */
  noPageNumber: boolean;
  /** The section opens with a cover, whose page carries neither header nor footer. */
  coverFirst: boolean;
  language: string;
  /** The number of the first decimal page (the book footer's start). */
  firstNumber: number;
}

export function sectionOptions(setup: SectionSetup, children: ISectionOptions['children']): ISectionOptions {
  const { style, numbering, language } = setup;
  const portrait = paperPoints(style.size, false);
  const headerText = localizedBookSuffix(style.header.text, language);
  const headerShown = style.header.enabled && headerText.trim() !== '';
  const footerText = style.footer.text.trim() !== '';
  const pageNumber = style.footer.pageNo && !setup.noPageNumber;
  const headerAlign =
    style.header.align === 'left'
      ? AlignmentType.LEFT
      : style.header.align === 'right'
        ? AlignmentType.RIGHT
        : AlignmentType.CENTER;
  const footerParagraphs: Paragraph[] = [];
  if (footerText) footerParagraphs.push(paragraphOf(style.footer.text, style.footer.size, AlignmentType.LEFT));
  if (pageNumber) {
    const { runs, alignment } = pageNumberRuns(style.footer, language);
    footerParagraphs.push(new Paragraph({ alignment, children: runs }));
  }
  const empty = () => ({ children: [new Paragraph({ children: [] })] });
  return {
    properties: {
      titlePage: setup.coverFirst,
      page: {
        size: {
          width: twips(portrait.w),
          height: twips(portrait.h),
          orientation: style.landscape ? PageOrientation.LANDSCAPE : PageOrientation.PORTRAIT,
        },
        margin: {
          top: twips(style.margin.top),
          right: twips(style.margin.right),
          bottom: twips(style.margin.bottom),
          left: twips(style.margin.left),
          header: style.header.enabled ? twips(style.header.size + 8) : 0,
          footer: style.footer.pageNo ? twips(style.footer.size + 8) : 0,
        },
        pageNumbers: {
          // Roman front matter counts from i; decimal numbers restart at the footer's first number, as the layout's do.
          start: numbering.restart ? (numbering.format === 'lowerRoman' ? 1 : setup.firstNumber) : undefined,
          formatType: numbering.format === 'lowerRoman' ? NumberFormat.LOWER_ROMAN : NumberFormat.DECIMAL,
        },
      },
    },
    headers: {
      default: new Header(
        headerShown ? { children: [paragraphOf(headerText, style.header.size, headerAlign)] } : empty(),
      ),
      ...(setup.coverFirst ? { first: new Header(empty()) } : {}),
    },
    footers: {
      default: new Footer(footerParagraphs.length > 0 ? { children: footerParagraphs } : empty()),
      ...(setup.coverFirst ? { first: new Footer(empty()) } : {}),
    },
    children,
  };
}
