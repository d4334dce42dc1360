// Reading a stored book back: every field is checked against its kind and falls back to its
// default; unknown block kinds, refs without a usable shot id and sections that are not objects
// are dropped. A value that is not a book of version 1 or 2, or keeps no section, is no book.
import { isPlainObject } from '../../platform/localStore';
import { newId } from './ids';
import { clamp, clampOr, isPaperSize, normalizePageStyle } from './pageStyle';
import type {
  DocBlock,
  DocModel,
  DocOptions,
  DocSection,
  ImageSort,
  OrientationLayout,
  PartialPageStyle,
  ShotRef,
  SummaryOptions,
  TextAlign,
} from './types';

type Raw = Record<string, unknown>;

const objectOf = (v: unknown): Raw => (isPlainObject(v) ? v : {});
const textOr = (v: unknown, fallback = ''): string => (typeof v === 'string' ? v : fallback);
const nonEmptyText = (v: unknown): string | undefined => (typeof v === 'string' && v !== '' ? v : undefined);
const isFiniteNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
/** A rounded count clamped to lo..hi, else the fallback. */
const countOr = (v: unknown, lo: number, hi: number, fallback: number): number =>
  isFiniteNumber(v) ? clamp(Math.round(v), lo, hi) : fallback;
const trueOrAbsent = (v: unknown): true | undefined => (v === true ? true : undefined);
const isBlank = (v: unknown): boolean => typeof v !== 'string' || v.trim() === '';

/** Drops keys whose value is undefined, so that absent fields stay absent in the JSON. */
function compact<T extends object>(o: T): T {
  for (const k of Object.keys(o) as (keyof T)[]) if (o[k] === undefined) delete o[k];
  return o;
}

const IMAGE_SORTS: readonly ImageSort[] = ['pointAsc', 'pointDesc', 'nameAsc', 'nameDesc'];

export function normalizeSummary(value: unknown): SummaryOptions {
  const raw = objectOf(value);
  const trust = raw.showTrust !== false;
  const sha = raw.showSha !== false;
  return compact({
    fill: clampOr(raw.fill, 80, 100, 100),
    fontSize:
      typeof raw.fontSize === 'number' ? (Number.isFinite(raw.fontSize) ? clamp(raw.fontSize, 5, 12) : 7) : undefined,
    showVideoTrust: raw.showVideoTrust !== false && trust,
    showVideoSha: raw.showVideoSha !== false && sha,
    showDuration: raw.showDuration !== false,
    showImageTrust: raw.showImageTrust !== false && trust,
    showImageSha: raw.showImageSha !== false && sha,
    showDimension: raw.showDimension === true,
    actualPages:
      isFiniteNumber(raw.actualPages) && raw.actualPages > 0 ? clamp(Math.round(raw.actualPages), 1, 20) : undefined,
  });
}

function normalizeOrientationLayout(value: unknown): OrientationLayout | undefined {
  const raw = objectOf(value);
  const count = (v: unknown) => (isFiniteNumber(v) ? clamp(Math.round(v), 1, 10) : undefined);
  const out: OrientationLayout = compact({
    autoFollow: raw.autoFollow === false ? (false as const) : undefined,
    landscapeDefault: raw.landscapeDefault === false ? (false as const) : undefined,
    portraitDefault: raw.portraitDefault === false ? (false as const) : undefined,
    landscapeRows: count(raw.landscapeRows),
    landscapeCols: count(raw.landscapeCols),
    portraitRows: count(raw.portraitRows),
    portraitCols: count(raw.portraitCols),
  });
  return Object.keys(out).length > 0 ? out : undefined;
}

export function normalizeOptions(value: unknown): DocOptions {
  const raw = objectOf(value);
  const structure = objectOf(raw.structure);
  const feature = objectOf(raw.featureDefaults);
  return compact({
    showOriginal: raw.showOriginal !== false,
    showAnnotations: raw.showAnnotations !== false,
    frontNumbering: raw.frontNumbering === 'roman' || raw.frontNumbering === 'none' ? raw.frontNumbering : 'continue',
    imageSort: IMAGE_SORTS.includes(raw.imageSort as ImageSort) ? (raw.imageSort as ImageSort) : 'pointAsc',
    gridFillPct: clampOr(raw.gridFillPct, 50, 100, 95),
    mixedLayout: raw.mixedLayout === true,
    structure: {
      cover: structure.cover !== false,
      toc: structure.toc !== false,
      source: structure.source !== false,
      notesIndex: structure.notesIndex !== false,
    },
    orientationLayout: normalizeOrientationLayout(raw.orientationLayout),
    featureDefaults: { showMeta: feature.showMeta !== false, showPurpose: feature.showPurpose !== false },
    summary: normalizeSummary(raw.summary),
  });
}

export function normalizeRef(value: unknown): ShotRef | null {
  const raw = objectOf(value);
  const shotId = Number(raw.shotId ?? raw.id);
  if (!Number.isFinite(shotId) || shotId <= 0) return null;
  const fileId = Number(raw.fileId);
  return compact({
    shotId,
    fileId: Number.isFinite(fileId) ? fileId : 0,
    featured: trueOrAbsent(raw.featured),
    purpose: isBlank(raw.purpose) ? undefined : (raw.purpose as string),
    note: isBlank(raw.note) ? undefined : (raw.note as string),
    showMeta: typeof raw.showMeta === 'boolean' ? raw.showMeta : undefined,
  });
}

const refsOf = (v: unknown): ShotRef[] =>
  (Array.isArray(v) ? v : []).map(normalizeRef).filter((r): r is ShotRef => r !== null);

function tocLevels(v: unknown): number[] {
  if (!Array.isArray(v)) return [1, 2];
  return v.includes(2) ? [1, 2] : v.filter((x) => x === 1);
}

export function normalizeBlock(value: unknown): DocBlock | null {
  if (!isPlainObject(value)) return null;
  const raw = value;
  const id = nonEmptyText(raw.id) ?? newId('b');
  switch (raw.kind) {
    case 'heading':
      return {
        id,
        kind: 'heading',
        text: textOr(raw.text),
        level: raw.level === 2 ? 2 : 1,
        inToc: raw.inToc !== false,
      };
    case 'text':
      return compact({
        id,
        kind: 'text' as const,
        text: textOr(raw.text),
        size: isFiniteNumber(raw.size) ? raw.size : undefined,
        lineHeight: isFiniteNumber(raw.lineHeight) ? raw.lineHeight : undefined,
        align: (raw.align === 'center' || raw.align === 'right' ? raw.align : 'left') as TextAlign,
        indentFirst: raw.indentFirst === true,
      });
    case 'grid':
      return compact({
        id,
        kind: 'grid' as const,
        autoLayout: trueOrAbsent(raw.autoLayout),
        manualLayout: trueOrAbsent(raw.manualLayout),
        newPageBefore: trueOrAbsent(raw.newPageBefore),
        manualFill: trueOrAbsent(raw.manualFill),
        cols: countOr(raw.cols, 1, 10, 2),
        rows: countOr(raw.rows, 1, 10, 2),
        fillPct: clampOr(raw.fillPct, 50, 100, 95),
        gap: clampOr(raw.gap, 0, 24, 4),
        showCaption: raw.showCaption !== false,
        captionSource: raw.captionSource === 'name' ? ('name' as const) : ('caption-or-name' as const),
        shotRefs: refsOf(raw.shotRefs),
      });
    case 'divider':
      return { id, kind: 'divider', style: raw.style === 'page' ? 'page' : 'line' };
    case 'cover':
      return {
        id,
        kind: 'cover',
        title: textOr(raw.title),
        subtitle: textOr(raw.subtitle),
        org: textOr(raw.org),
        author: textOr(raw.author),
        date: textOr(raw.date),
      };
    case 'toc':
      return {
        id,
        kind: 'toc',
        title: textOr(raw.title, '目录'),
        levels: tocLevels(raw.levels),
        showPageNo: raw.showPageNo !== false,
        leader: raw.leader !== false,
      };
    case 'source':
      return compact({
        id,
        kind: 'source' as const,
        title: textOr(raw.title, '材料来源'),
        showVideos: raw.showVideos !== false,
        showImages: raw.showImages !== false,
        summary: isPlainObject(raw.summary) ? raw.summary : undefined,
      });
    case 'blank':
      return { id, kind: 'blank', pages: countOr(raw.pages, 1, 100, 1), note: textOr(raw.note) };
    case 'feature':
      return {
        id,
        kind: 'feature',
        title: textOr(raw.title),
        refs: refsOf(raw.refs),
        breakBefore: raw.breakBefore !== false,
        showMeta: raw.showMeta !== false,
        showPurpose: raw.showPurpose !== false,
      };
    case 'notesIndex':
      return {
        id,
        kind: 'notesIndex',
        title: textOr(raw.title, '备注索引'),
        includeCaptions: raw.includeCaptions !== false,
        includeNotes: raw.includeNotes !== false,
      };
    case 'pageSetup': {
      const setup = objectOf(raw.setup);
      return {
        id,
        kind: 'pageSetup',
        setup: compact({
          size: isPaperSize(setup.size) ? setup.size : undefined,
          landscape: typeof setup.landscape === 'boolean' ? setup.landscape : undefined,
          margin: isPlainObject(setup.margin) ? setup.margin : undefined,
        }),
      };
    }
    default:
      return null;
  }
}

export function normalizeSection(value: unknown): DocSection | null {
  if (!isPlainObject(value)) return null;
  const raw = value;
  return compact({
    id: nonEmptyText(raw.id) ?? newId('s'),
    key: nonEmptyText(raw.key),
    exportEnabled: raw.exportEnabled === false ? (false as const) : undefined,
    page: isPlainObject(raw.page) ? (raw.page as PartialPageStyle) : undefined,
    breakBefore: raw.breakBefore !== false,
    blocks: (Array.isArray(raw.blocks) ? raw.blocks : []).map(normalizeBlock).filter((b): b is DocBlock => b !== null),
  });
}

/** The book of a stored value, or null when it is not one. */
export function normalizeDocModel(value: unknown): DocModel | null {
  if (!isPlainObject(value) || (value.v !== 1 && value.v !== 2)) return null;
  const sections = (Array.isArray(value.sections) ? value.sections : [])
    .map(normalizeSection)
    .filter((s): s is DocSection => s !== null);
  if (sections.length === 0) return null;
  const settings = Object.entries(objectOf(value.sectionSettings)).filter(([, v]) => isPlainObject(v));
  return compact({
    v: 2 as const,
    page: normalizePageStyle(value.page),
    options: normalizeOptions(value.options),
    sectionSettings:
      settings.length > 0 ? (Object.fromEntries(settings) as Record<string, PartialPageStyle>) : undefined,
    sections,
  });
}
