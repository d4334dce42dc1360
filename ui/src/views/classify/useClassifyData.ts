// Everything the classify tab reads for its project: tags and tag links (tag store), the shots, the
// annotation items (a shot counts as annotated while it has any), the videos' preset categories and
// the notes. Notes are read
// again whenever the tag store reports a change; annotations whenever the window regains the focus
// (after the viewer window edited them). A reading that answers after the tab moved on to another
// project is dropped, so one project's shots or annotations never show in another's grid.
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { ignoreFailure } from '../../api/ignoreFailure';
import type { NoteText, Shot } from '../../api/records';
import type { CommandReplies } from '../../api/generated/commands.gen';
import { itemsByShot, type AnnotationItem } from '../../annotations/items';
import { useStore } from '../../stores/createStore';
import { loadTagLinks, loadTags, setTagProject, tagStore } from '../../stores/tagStore';
import { useTagState } from '../shots/useTagState';

export interface ClassifyData {
  shots: Shot[];
  loaded: boolean;
  items: Map<number, AnnotationItem[]>;
  presets: Map<string, number[]>;
  notes: NoteText[];
}

const EMPTY: ClassifyData = { shots: [], loaded: false, items: new Map(), presets: new Map(), notes: [] };

function presetsOf(pairs: CommandReplies['video_categories']): Map<string, number[]> {
  const map = new Map<string, number[]>();
  for (const [videoId, tagId] of pairs) map.set(videoId, [...(map.get(videoId) ?? []), tagId]);
  return map;
}

/** Resolves once the page has painted the frame after the current work. */
const afterNextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

export function useClassifyData(projectId: string, caseDir: string, onError: (message: string) => void) {
  const [data, setData] = useState<ClassifyData>(EMPTY);
  const tagState = useTagState();
  // The project whose data the tab holds now.
  const shown = useRef('');

  const readAnnotations = useCallback(async () => {
    if (!projectId) return;
    const rows = await api.shotAnnotationsAll(projectId).catch(() => null);
    if (rows && shown.current === projectId) setData((d) => ({ ...d, items: itemsByShot(rows) }));
  }, [projectId]);

  // Takes a reading of a project's shot list: the shots, or the error it failed with.
  const takeShots = useCallback(
    async (forProject: string, reading: Promise<Shot[]>) => {
      try {
        const shots = await reading;
        if (shown.current === forProject) setData((d) => ({ ...d, shots, loaded: true }));
      } catch (e) {
        if (shown.current !== forProject) return;
        setData((d) => ({ ...d, loaded: true }));
        onError(errorMessage(e));
      }
    },
    [onError],
  );

  const readShots = useCallback(async () => {
    if (!projectId) return;
    await takeShots(projectId, api.shotsList(projectId));
  }, [projectId, takeShots]);

  useEffect(() => {
    shown.current = projectId;
    setData(EMPTY);
    if (!projectId) return;
    setTagProject(projectId);
    // The shot list is read beside the tags (the longest reading of a large material) and shown
    // once the tags are there too.
    const reading = api.shotsList(projectId);
    reading.catch(() => undefined);
    // What the grid does not wait for is read once the grid is painted: the case's database answers
    // one reading at a time, so these would queue before the list, and their answers would redraw
    // the grid before its first frame.
    void Promise.all([loadTags(caseDir, true), loadTagLinks([projectId], true)])
      .catch((e) => onError(errorMessage(e)))
      .then(() => takeShots(projectId, reading))
      .then(afterNextPaint)
      .then(() => {
        if (shown.current !== projectId) return;
        void readAnnotations();
        void ignoreFailure(
          api
            .videoCategories(projectId)
            .then((pairs) => shown.current === projectId && setData((d) => ({ ...d, presets: presetsOf(pairs) }))),
          'without the presets the categories offer none',
        );
      });
  }, [projectId, caseDir, takeShots, readAnnotations, onError]);

  // The notes are read once the shots are shown (the tags' loading at the start changes the tag
  // store's version too, which would read them again before that).
  const loaded = data.loaded;
  useEffect(() => {
    if (!projectId || !loaded) return;
    let live = true;
    void ignoreFailure(
      api.shotNotesAll(projectId).then((notes) => live && setData((d) => ({ ...d, notes }))),
      'without the notes the search leaves them out',
    );
    return () => {
      live = false;
    };
  }, [projectId, loaded, tagState.version]);

  useEffect(() => {
    const onFocus = () => void readAnnotations();
    window.addEventListener('focus', onFocus);
    return () => window.removeEventListener('focus', onFocus);
  }, [readAnnotations]);

  const patchShot = useCallback((id: number, patch: Partial<Shot>) => {
    setData((d) => ({ ...d, shots: d.shots.map((s) => (s.id === id ? { ...s, ...patch } : s)) }));
  }, []);
  const dropShot = useCallback(
    (id: number) => setData((d) => ({ ...d, shots: d.shots.filter((s) => s.id !== id) })),
    [],
  );

  // Reads the tag links the store holds now; a new reader whenever they change, so that what is
  // computed from it follows them.
  const links = useStore(tagStore, (st) => st.links);
  const tagsOf = useCallback((shotId: number): readonly number[] => links?.get(shotId)?.tagIds ?? [], [links]);

  return { data, tags: tagState.tags, tagsOf, patchShot, dropShot, readShots };
}
