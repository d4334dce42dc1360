// The laid-out book: pages of absolutely positioned items in points from the top-left corner of
// the page, and what a layout is computed from.
import type { AnnotationItem } from '../../annotations/items';
import type { Terms } from '../../profiles/profiles';
import type { NumberStyle, SizeUnit } from '../../settings/settings';

/** The picture of a shot: its pixel size and the address to draw. */
export interface ImageInfo {
  w: number;
  h: number;
  src: string;
}

export interface LayoutNote {
  shotId: number;
  shotName: string;
  kind: string;
  purpose: string;
  body: string;
}

export interface FocusTexts {
  purpose?: string;
  note?: string;
}

export interface TrustEntry {
  name: string;
  value: string;
}

export interface VideoSourceFile {
  name: string;
  sizeBytes?: number | null;
  durationSec?: number | null;
  hash?: string | null;
  trust?: TrustEntry[];
}

export interface VideoSourceRow {
  name: string;
  files: VideoSourceFile[];
  durationSec?: number | null;
}

export interface ImageSourceRow {
  name: string;
  width?: number | null;
  height?: number | null;
  sizeBytes?: number | null;
  sha256?: string | null;
  trust?: TrustEntry[];
}

/** Width in points of a text at a size. */
export type Measure = (text: string, size: number) => number;

type ByShot<T> = Readonly<Record<number, T>>;

export type { AnnotationItem };

export interface LayoutContext {
  images: ByShot<ImageInfo>;
  captions: ByShot<string>;
  names: ByShot<string>;
  notes: readonly LayoutNote[];
  focus: ByShot<FocusTexts>;
  annotations: ByShot<readonly AnnotationItem[]>;
  videos: readonly VideoSourceRow[];
  images2: readonly ImageSourceRow[];
  language: string;
  terms?: Partial<Terms>;
  dateFormat?: string;
  numberStyle?: NumberStyle;
  sizeUnit?: SizeUnit;
  measure?: Measure;
}

export type FontKind = 'serif' | 'sans' | 'bold';
export type ItemAlign = 'left' | 'center' | 'right';

interface ItemBase {
  /** The block that made the item, or "__header", "__footnote", "__footer". */
  blockId: string;
}

export interface TextItem extends ItemBase {
  kind: 'text';
  x: number;
  /** The top of the line. */
  y: number;
  w: number;
  size: number;
  font: FontKind;
  color: string;
  text: string;
  align: ItemAlign;
}

export interface ImageItem extends ItemBase {
  kind: 'image';
  x: number;
  y: number;
  w: number;
  h: number;
  src: string;
  shotId: number;
}

export interface PendingItem extends ItemBase {
  kind: 'pending';
  x: number;
  y: number;
  w: number;
  h: number;
  shotId: number;
}

export interface RectItem extends ItemBase {
  kind: 'rect';
  x: number;
  y: number;
  w: number;
  h: number;
  color: string;
  fill: 'none' | 'solid';
  opacity: number;
  lineWidth: number;
  shotId?: number;
}

export interface MosaicItem extends ItemBase {
  kind: 'mosaic';
  x: number;
  y: number;
  w: number;
  h: number;
  block: number;
  shotId?: number;
}

export interface LineItem extends ItemBase {
  kind: 'line';
  x1: number;
  y1: number;
  x2: number;
  y2: number;
  color: string;
  lineWidth: number;
  shotId?: number;
}

export interface PathItem extends ItemBase {
  kind: 'path';
  points: { x: number; y: number }[];
  color: string;
  lineWidth: number;
  shotId?: number;
}

export interface LabelItem extends ItemBase {
  kind: 'label';
  x: number;
  y: number;
  size: number;
  color: string;
  text: string;
  shotId?: number;
}

export type PageItem = TextItem | ImageItem | PendingItem | RectItem | MosaicItem | LineItem | PathItem | LabelItem;

export interface LayoutPage {
  index: number;
  w: number;
  h: number;
  sectionId: string;
  items: PageItem[];
  /** A cover page carries neither header nor footer. */
  cover?: true;
}

export interface LayoutHeading {
  text: string;
  level: number;
  /** The page number the contents show (see the page labels). */
  page: number;
  /** "2" or "2.1" for numbered chapter headings. */
  chapter?: string;
  label: string;
  blockId: string;
}

export interface LayoutSection {
  id: string;
  /** 1-based. */
  firstPage: number;
  pageCount: number;
}

export interface DocLayout {
  pages: LayoutPage[];
  sections: LayoutSection[];
  headings: LayoutHeading[];
  /** Shot id → 1-based number of the first page that shows its picture. */
  shotPages: Readonly<Record<number, number>>;
}

export const HEADER_ID = '__header';
export const FOOTNOTE_ID = '__footnote';
export const FOOTER_ID = '__footer';
