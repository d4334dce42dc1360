// Automatic changes of the book that follow the project: refs re-sorted when the shots, the file
// order or the image order change; the book localised when the document language changes; the
// featured images synchronised once per new set of featured shots; and the default book in place
// of one that references no shot while the project has shots (once). The first three are edits.
import { useEffect, useRef } from 'react';
import { reportDiagnostic } from '../../../api/diagnostics';
import {
  buildDefaultBook,
  countUnplacedFeatured,
  localizeDocModel,
  resortRefs,
  syncFeatured,
  type BookSession,
  type DocModel,
} from '../../../book';
import { cachedTags } from '../../../stores/tagStore';
import { tagsOfShots } from './bookLoader';
import type { EditorShot } from './editorContract';
import { bookShotsOf, referencedShots } from './layoutInputs';

/** The book's featured synchronisation with the shots marked featured (an edit). */
export function syncFeaturedOf(book: DocModel, shots: readonly EditorShot[]): DocModel {
  const byId = new Map(shots.map((s) => [s.id, s]));
  return syncFeatured(
    book,
    shots.filter((s) => s.featured).map((s) => s.id),
    (id) => ({ shotId: id, fileId: byId.get(id)?.fileId ?? 0 }),
  );
}

export function useBookFollowUps(
  session: BookSession | null,
  book: DocModel | null,
  shots: readonly EditorShot[],
  language: string,
  names: { projectName: string; caseName: string },
): void {
  const order = shots.map((s) => `${s.id}:${s.seq}:${s.timeSecs}:${s.name}`).join(',');
  const imageSort = book?.options.imageSort;
  useEffect(() => {
    if (session && shots.length > 0) session.edit((b) => resortRefs(b, bookShotsOf(shots)));
  }, [session, order, imageSort]); // eslint-disable-line react-hooks/exhaustive-deps

  const lastLanguage = useRef<string | null>(null);
  useEffect(() => {
    if (!session) return;
    const before = lastLanguage.current;
    lastLanguage.current = language;
    if (before !== null && before !== language) session.edit((b) => localizeDocModel(b, language));
  }, [session, language]);

  const featuredKey = shots
    .filter((s) => s.featured)
    .map((s) => s.id)
    .sort((a, b) => a - b)
    .join(',');
  const syncedFor = useRef<string | null>(null);
  useEffect(() => {
    if (!session || !book || syncedFor.current === featuredKey) return;
    const ids = shots.filter((s) => s.featured).map((s) => s.id);
    if (countUnplacedFeatured(book, ids) === 0) return;
    syncedFor.current = featuredKey;
    session.edit((b) => syncFeaturedOf(b, shots));
  }, [session, book, featuredKey]); // eslint-disable-line react-hooks/exhaustive-deps

  const rebuilt = useRef<BookSession | null>(null);
  useEffect(() => {
    if (!session || !book || shots.length === 0 || rebuilt.current === session) return;
    if (referencedShots(book).size > 0) return;
    rebuilt.current = session;
    void reportDiagnostic('DOC_PREVIEW_REBUILD', `shots=${shots.length}`);
    const tags = cachedTags().map((t) => ({ id: t.id, name: t.name, nameLong: t.nameLong }));
    const list = bookShotsOf(shots);
    session.replace(
      syncFeaturedOf(
        buildDefaultBook(book, list, tags, tagsOfShots(), names.projectName, names.caseName, language),
        shots,
      ),
    );
  }, [session, book, shots, language, names.projectName, names.caseName]);
}
