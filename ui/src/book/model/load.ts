// Settling the book of a project when it is opened or refreshed: the stored draft (or the
// project's legacy value) is read back, checked against the project's shots, adjusted to the
// case and project names, or replaced by the default book.
import { api } from '../../api/commands';
import type { CommandReplies } from '../../api/generated/commands.gen';
import { isPlainObject } from '../../platform/localStore';
import { buildDefaultBook, newDocModel } from './defaultBook';
import { localizeDocModel } from './localize';
import { normalizeDocModel } from './normalize';
import type { BookShot, BookTag, TagsOfShot } from './shots';
import { syncFeatured } from './sync';
import type { DocModel, DocSection, FontStyle, PaperSize, ShotRef } from './types';

export interface StoredDraft {
  model: DocModel | null;
  revision: number | null;
}

function parseModel(value: unknown): DocModel | null {
  if (typeof value !== 'string') return normalizeDocModel(value);
  try {
    return normalizeDocModel(JSON.parse(value));
  } catch {
    return null;
  }
}

/** The reply of `doc_draft_get` ([model text, revision] or null) read back. */
export function readDraftReply(reply: CommandReplies['doc_draft_get']): StoredDraft {
  if (!reply) return { model: null, revision: null };
  return { model: parseModel(reply[0]), revision: reply[1] };
}

/** The legacy book kept under `doc` in a project's settings (text or object). */
export function legacyDocOf(setting: unknown): DocModel | null {
  let value = setting;
  if (typeof value === 'string') {
    try {
      value = JSON.parse(value);
    } catch {
      return null;
    }
  }
  return isPlainObject(value) ? parseModel(value.doc) : null;
}

/**
 * The stored book of a project: its draft (`doc_draft_get`) with the draft's revision; a draft
 * that is missing, unreadable or no book falls back to the legacy value in the project's settings.
 */
export async function readStoredBook(projectId: string, projectSetting: unknown): Promise<StoredDraft> {
  const draft = readDraftReply(await api.docDraftGet(projectId).catch(() => null));
  return draft.model ? draft : { model: legacyDocOf(projectSetting), revision: draft.revision };
}

export interface BookLoadInput {
  /** The stored draft, else the legacy value, read back. */
  stored: DocModel | null;
  /** The book the editor holds already (on a refresh). */
  inMemory: DocModel | null;
  shots: BookShot[];
  tags: BookTag[];
  tagsOfShot: TagsOfShot;
  caseName: string;
  projectName: string;
  /** The case's default book title, else the interface's book suffix. */
  bookTitle: string;
  language: string;
  paper: PaperSize;
  font: Partial<FontStyle>;
}

export interface Diagnostic {
  code: string;
  detail: string;
}

const referencedShotCount = (doc: DocModel) =>
  doc.sections.reduce(
    (n, s) =>
      n +
      s.blocks.reduce(
        (m, b) => m + (b.kind === 'grid' ? b.shotRefs.length : b.kind === 'feature' ? b.refs.length : 0),
        0,
      ),
    0,
  );

const firstLevelOneHeading = (section: DocSection) => {
  const heading = section.blocks.find((b) => b.kind === 'heading' && b.level === 1);
  return heading?.kind === 'heading' ? heading.text : '';
};

/** The header, cover subtitles and chapter headers of a stored book adjusted to the current names. */
function adjustToNames(doc: DocModel, input: BookLoadInput): DocModel {
  const { caseName, projectName, bookTitle } = input;
  let page = doc.page;
  const headerText = page.header.text;
  if (
    (headerText === '' || (headerText === `${projectName} · ${bookTitle}` && caseName)) &&
    (caseName || projectName)
  ) {
    page = { ...page, header: { ...page.header, enabled: true, text: `${caseName || projectName} · ${bookTitle}` } };
  }
  const sections = doc.sections.map((section, i) => {
    let next = section;
    if (caseName && projectName) {
      const blocks = section.blocks.map((b) =>
        b.kind === 'cover' && b.subtitle === projectName ? { ...b, subtitle: caseName } : b,
      );
      next = { ...next, blocks };
    }
    const own = section.page?.header?.text;
    const heading = firstLevelOneHeading(section);
    if (i > 0 && !(typeof own === 'string' && own !== '') && heading !== '') {
      next = { ...next, page: { ...section.page, header: { ...section.page?.header, enabled: true, text: heading } } };
    }
    return next;
  });
  return { ...doc, page, sections };
}

const ALL_SHOTS_HEADINGS = ['全部截图', 'All screenshots'];

/** The book to edit, and the diagnostics the load reports. */
export function settleLoadedBook(input: BookLoadInput): { model: DocModel; diagnostics: Diagnostic[] } {
  const { shots, tags, tagsOfShot, projectName, caseName, language } = input;
  const diagnostics: Diagnostic[] = [];
  const byId = new Map(shots.map((s) => [s.id, s]));
  const refFor = (id: number): ShotRef => ({ shotId: id, fileId: byId.get(id)?.fileId ?? 0 });
  const featured = shots.filter((s) => s.featured).map((s) => s.id);
  const rebuild = (seed: DocModel) =>
    syncFeatured(buildDefaultBook(seed, shots, tags, tagsOfShot, projectName, caseName, language), featured, refFor);

  let kept = input.stored;
  if (kept && shots.length > 0 && referencedShotCount(kept) === 0) {
    const kinds = kept.sections.flatMap((s) => s.blocks.map((b) => b.kind)).slice(0, 20);
    diagnostics.push({
      code: 'DOC_PREVIEW_NOIMG',
      detail: `shots=${shots.length} sections=${kept.sections.length} kinds=${kinds.join(',')}`,
    });
    kept = null;
  }
  if (!kept) return { model: rebuild(newDocModel(input.paper, input.font)), diagnostics };

  const adjusted = syncFeatured(adjustToNames(kept, input), featured, refFor);
  const tagsCarried = new Set(shots.flatMap((s) => tagsOfShot.get(s.id) ?? []));
  const allShotsOnly =
    adjusted.sections.length === 2 &&
    adjusted.sections[1].blocks.some((b) => b.kind === 'heading' && ALL_SHOTS_HEADINGS.includes(b.text));
  if (allShotsOnly && tagsCarried.size > 1) {
    const sectionSettings = input.inMemory ? input.inMemory.sectionSettings : adjusted.sectionSettings;
    return { model: rebuild({ ...adjusted, sectionSettings }), diagnostics };
  }
  return { model: localizeDocModel(input.inMemory ?? adjusted, language), diagnostics };
}
