// Loading the book of a project into the editor: tags and tag links, the case's naming defaults,
// the shots, the stored draft (else the legacy value) settled against the shots and names, or the
// default book; then, without waiting, the notes and the captions.
import { api } from '../../../api/commands';
import { reportDiagnostic } from '../../../api/diagnostics';
import type { LayoutNote } from '../../../book';
import { readStoredBook, settleLoadedBook, type DocModel } from '../../../book';
import { t } from '../../../i18n/translate';
import type { ProjectView } from '../../../stores/caseStore';
import { caseNamingDefaults } from '../../../stores/caseNaming';
import { loadTagLinks, loadTags, tagStore } from '../../../stores/tagStore';
import type { EditorProfile } from './docProfileTexts';
import type { EditorShot } from './editorContract';
import { bookShotsOf, editorShotsOf, withoutExtension } from './layoutInputs';

export interface LoadedBook {
  model: DocModel;
  revision: number | null;
  shots: EditorShot[];
}

export async function readEditorShots(project: ProjectView): Promise<EditorShot[]> {
  return editorShotsOf(await api.shotsList(project.id), project);
}

/** The shots' tag ids from the tag store. */
export function tagsOfShots(): Map<number, number[]> {
  const links = tagStore.get().links;
  const out = new Map<number, number[]>();
  if (links) for (const [id, set] of links) out.set(id, [...set.tagIds]);
  return out;
}

export async function loadBook(
  project: ProjectView,
  caseKey: string,
  caseName: string,
  profile: EditorProfile,
  inMemory: DocModel | null,
): Promise<LoadedBook> {
  const [tags] = await Promise.all([loadTags(caseKey, true), loadTagLinks([project.id], true)]);
  const naming = await caseNamingDefaults();
  const bookTitle = naming.bookTitle.trim() || t('doc.bookSuffix');
  const shots = await readEditorShots(project);
  const stored = await readStoredBook(project.id, project.setting);
  const { model, diagnostics } = settleLoadedBook({
    stored: stored.model,
    inMemory,
    shots: bookShotsOf(shots),
    tags: tags.map((tag) => ({ id: tag.id, name: tag.name, nameLong: tag.nameLong })),
    tagsOfShot: tagsOfShots(),
    caseName: caseName.trim(),
    projectName: project.name.trim(),
    bookTitle,
    language: profile.language,
    paper: profile.paper,
    font: profile.font,
  });
  for (const d of diagnostics) void reportDiagnostic(d.code, d.detail);
  return { model, revision: stored.revision, shots };
}

/** The project's notes for the layout: shot name without extension, else "#" and the id. */
export async function readNotes(projectId: string, shots: readonly EditorShot[]): Promise<LayoutNote[]> {
  const names = new Map(shots.map((s) => [s.id, withoutExtension(s.name)]));
  const rows = await api.shotNotesAll(projectId);
  return rows.map((n) => ({
    shotId: n.shotId,
    shotName: names.get(n.shotId) ?? `#${n.shotId}`,
    kind: n.kind,
    purpose: n.purpose,
    body: n.body,
  }));
}

/** Every shot's caption, asked one shot after the other; stops when `stale` turns true. */
export async function readCaptions(
  shots: readonly EditorShot[],
  stale: () => boolean,
): Promise<Record<number, string>> {
  const out: Record<number, string> = {};
  for (const s of shots) {
    if (stale()) break;
    try {
      const note = await api.shotCaptionGet(s.id);
      if (note && note.body) out[s.id] = note.body;
    } catch {
      // a shot without a readable caption shows its name alone
    }
  }
  return out;
}
