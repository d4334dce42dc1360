// The book: a structured evidence document of sections and blocks, stored per project as the
// document draft (JSON). Field names are the stored keys.

export const PAPER_SIZES = ['A3', 'A4', 'A5', 'B5', 'Letter', 'Legal'] as const;
export type PaperSize = (typeof PAPER_SIZES)[number];

export interface Margins {
  top: number;
  right: number;
  bottom: number;
  left: number;
}

export type HeaderAlign = 'left' | 'center' | 'right';
export type FooterStyleName = 'page' | 'slash' | 'dash';
export type FontFamily = 'serif' | 'sans';

export interface HeaderStyle {
  enabled: boolean;
  text: string;
  size: number;
  align: HeaderAlign;
}

export interface FooterStyle {
  pageNo: boolean;
  total: boolean;
  start: number;
  size: number;
  style: FooterStyleName;
  text: string;
}

export interface FontStyle {
  family: FontFamily;
  size: number;
  lineHeight: number;
}

export interface PageStyle {
  size: PaperSize;
  landscape: boolean;
  margin: Margins;
  header: HeaderStyle;
  footer: FooterStyle;
  font: FontStyle;
}

/** A section's or a section setting's override of the page style, kept as stored. */
export interface PartialPageStyle {
  size?: unknown;
  landscape?: unknown;
  margin?: Partial<Record<keyof Margins, unknown>>;
  header?: Partial<Record<keyof HeaderStyle, unknown>>;
  footer?: Partial<Record<keyof FooterStyle, unknown>>;
  font?: Partial<Record<keyof FontStyle, unknown>>;
  [key: string]: unknown;
}

export type FrontNumbering = 'continue' | 'roman' | 'none';
export type ImageSort = 'pointAsc' | 'pointDesc' | 'nameAsc' | 'nameDesc';

export interface Structure {
  cover: boolean;
  toc: boolean;
  source: boolean;
  notesIndex: boolean;
}

export interface OrientationLayout {
  autoFollow?: false;
  landscapeDefault?: false;
  portraitDefault?: false;
  landscapeRows?: number;
  landscapeCols?: number;
  portraitRows?: number;
  portraitCols?: number;
}

export interface SummaryOptions {
  fill: number;
  fontSize?: number;
  showVideoTrust: boolean;
  showVideoSha: boolean;
  showDuration: boolean;
  showImageTrust: boolean;
  showImageSha: boolean;
  showDimension: boolean;
  actualPages?: number;
}

export interface DocOptions {
  showOriginal: boolean;
  showAnnotations: boolean;
  frontNumbering: FrontNumbering;
  imageSort: ImageSort;
  gridFillPct: number;
  mixedLayout: boolean;
  structure: Structure;
  orientationLayout?: OrientationLayout;
  featureDefaults: { showMeta: boolean; showPurpose: boolean };
  summary: SummaryOptions;
}

export interface ShotRef {
  shotId: number;
  fileId: number;
  featured?: true;
  purpose?: string;
  note?: string;
  showMeta?: boolean;
}

interface BlockBase {
  id: string;
}

export interface HeadingBlock extends BlockBase {
  kind: 'heading';
  text: string;
  level: 1 | 2;
  inToc: boolean;
}

export type TextAlign = 'left' | 'center' | 'right';

export interface TextBlock extends BlockBase {
  kind: 'text';
  text: string;
  size?: number;
  lineHeight?: number;
  align: TextAlign;
  indentFirst: boolean;
}

export interface GridBlock extends BlockBase {
  kind: 'grid';
  autoLayout?: true;
  manualLayout?: true;
  newPageBefore?: true;
  manualFill?: true;
  cols: number;
  rows: number;
  fillPct: number;
  gap: number;
  showCaption: boolean;
  captionSource: 'name' | 'caption-or-name';
  shotRefs: ShotRef[];
}

export interface DividerBlock extends BlockBase {
  kind: 'divider';
  style: 'page' | 'line';
}

export interface CoverBlock extends BlockBase {
  kind: 'cover';
  title: string;
  subtitle: string;
  org: string;
  author: string;
  date: string;
}

export interface TocBlock extends BlockBase {
  kind: 'toc';
  title: string;
  levels: number[];
  showPageNo: boolean;
  leader: boolean;
}

export interface SourceBlock extends BlockBase {
  kind: 'source';
  title: string;
  showVideos: boolean;
  showImages: boolean;
  summary?: Record<string, unknown>;
}

export interface BlankBlock extends BlockBase {
  kind: 'blank';
  pages: number;
  note: string;
}

export interface FeatureBlock extends BlockBase {
  kind: 'feature';
  title: string;
  refs: ShotRef[];
  breakBefore: boolean;
  showMeta: boolean;
  showPurpose: boolean;
}

export interface NotesIndexBlock extends BlockBase {
  kind: 'notesIndex';
  title: string;
  includeCaptions: boolean;
  includeNotes: boolean;
}

export interface PageSetup {
  size?: PaperSize;
  landscape?: boolean;
  margin?: Partial<Record<keyof Margins, unknown>>;
}

export interface PageSetupBlock extends BlockBase {
  kind: 'pageSetup';
  setup: PageSetup;
}

export type DocBlock =
  | HeadingBlock
  | TextBlock
  | GridBlock
  | DividerBlock
  | CoverBlock
  | TocBlock
  | SourceBlock
  | BlankBlock
  | FeatureBlock
  | NotesIndexBlock
  | PageSetupBlock;

export type BlockKind = DocBlock['kind'];

export interface DocSection {
  id: string;
  key?: string;
  exportEnabled?: false;
  page?: PartialPageStyle;
  breakBefore: boolean;
  blocks: DocBlock[];
}

export interface DocModel {
  v: 2;
  page: PageStyle;
  options: DocOptions;
  sectionSettings?: Record<string, PartialPageStyle>;
  sections: DocSection[];
}

/** The section key of the front matter. */
export const FRONT_KEY = 'front';
/** The section key of the chapter of all shots. */
export const FALLBACK_KEY = 'cat:fallback';
