// The layout context of the editor's preview (and of the generate screen): picture information of
// the referenced shots, captions, names, notes, focus texts, annotations, trust entries, the rows
// of videos and image files, and the profile's language and texts.
import { useEffect, useMemo, useRef, useState } from 'react';
import { api } from '../../../api/commands';
import { reportDiagnostic } from '../../../api/diagnostics';
import { mediaBase } from '../../../api/media';
import type { PreviewSize } from '../../../api/records';
import type { AnnotationItem, DocModel, LayoutContext, LayoutNote } from '../../../book';
import { absoluteCasePath, type ProjectView } from '../../../stores/caseStore';
import type { EditorProfile } from './docProfileTexts';
import type { EditorShot } from './editorContract';
import { completeImageFiles, naturalSize } from './imageFacts';
import {
  annotationsOf,
  imageFilesOf,
  incomplete,
  imageInfoOf,
  namesAndFocus,
  previewPathOf,
  referencedShots,
  trustRowsOf,
  videoRowsOf,
  type ImageFacts,
  type TrustRow,
} from './layoutInputs';

export interface LayoutInputs {
  book: DocModel | null;
  project: ProjectView;
  shots: readonly EditorShot[];
  notes: readonly LayoutNote[];
  captions: Readonly<Record<number, string>>;
  profile: EditorProfile;
  /** Counts refreshes: annotations and trust entries are read again. */
  refreshes: number;
}

const NO_ANNOTATIONS: Record<number, AnnotationItem[]> = {};

/** Reads from the core for the project, again when `again` changes; keeps the last value on failure. */
function useProjectRead<T>(projectId: string, again: number, read: (id: string) => Promise<T>, empty: T): T {
  const [value, setValue] = useState<T>(empty);
  useEffect(() => {
    let live = true;
    if (!projectId) return;
    read(projectId).then(
      (v) => live && setValue(v),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [projectId, again, read]);
  return value;
}

const readDims = async (id: string) => new Map((await api.shotsPreviewDims(id)).map((d) => [d.shotId, d]));
const readAnnotations = async (id: string) => annotationsOf(await api.shotAnnotationsAll(id));
const readTrust = (id: string) => api.videoTrustList(id);

export function useLayoutContext(inputs: LayoutInputs): LayoutContext {
  const { book, project, shots, notes, captions, profile, refreshes } = inputs;
  const shotsKey = shots.length;
  const dims = useProjectRead(project.id, shotsKey + refreshes * 1e6, readDims, new Map<number, PreviewSize>());
  const annotations = useProjectRead(project.id, refreshes, readAnnotations, NO_ANNOTATIONS);
  const trustRaw = useProjectRead(project.id, refreshes, readTrust, []);
  const [base, setBase] = useState('');
  const [natural, setNatural] = useState(new Map<number, { w: number; h: number }>());
  const [measured, setMeasured] = useState(new Map<string, ImageFacts>());
  const asked = useRef(new Set<number>());
  const tried = useRef(new Set<string>());
  const latestProject = useRef(project.id);
  latestProject.current = project.id;

  useEffect(() => {
    void mediaBase().then(setBase, () => undefined);
  }, []);
  useEffect(() => {
    asked.current = new Set();
    tried.current = new Set();
    setNatural(new Map());
    setMeasured(new Map());
  }, [project.id]);

  const shotById = useMemo(() => new Map(shots.map((s) => [s.id, s])), [shots]);
  const showAnnotations = book?.options.showAnnotations ?? true;
  const { images, unsized } = useMemo(() => {
    const urlOf = (s: EditorShot) =>
      `${base}/stream?path=${encodeURIComponent(absoluteCasePath(previewPathOf(s)))}&v=${s.updatedMs}`;
    const ids = book ? referencedShots(book) : new Set<number>();
    return imageInfoOf(ids, shotById, dims, natural, urlOf);
    // Recomputed when the book, the shots, the annotations or the annotation option change.
  }, [book, shotById, dims, natural, base, annotations, showAnnotations]); // eslint-disable-line react-hooks/exhaustive-deps

  // Pictures without a stored size are measured once each and laid out again at their own size.
  useEffect(() => {
    if (!base) return;
    const todo = unsized.filter((s) => !asked.current.has(s.id));
    if (todo.length === 0) return;
    void reportDiagnostic('DOC_PREVIEW', `images=${Object.keys(images).length} unsized=${unsized.length}`);
    for (const shot of todo) {
      asked.current.add(shot.id);
      void naturalSize(images[shot.id]?.src ?? '').then((size) => {
        if (size) setNatural((m) => new Map(m).set(shot.id, size));
      });
    }
  }, [unsized, images, base]);

  const trust: TrustRow[] = useMemo(() => trustRowsOf(trustRaw, project), [trustRaw, project]);
  const videos = useMemo(() => videoRowsOf(project, trust), [project, trust]);
  const imageFiles = useMemo(() => imageFilesOf(project, trust, measured), [project, trust, measured]);

  // Image files lacking size, dimensions or hash are completed in the background, each tried once.
  const completing = useRef(false);
  const pending = imageFiles
    .filter((f) => incomplete(f.row) && !tried.current.has(f.path))
    .map((f) => f.path)
    .join('\n');
  useEffect(() => {
    if (completing.current || !pending) return;
    completing.current = true;
    const id = project.id;
    void completeImageFiles(
      imageFiles,
      tried.current,
      (path, facts) => setMeasured((m) => new Map(m).set(path, facts)),
      () => latestProject.current !== id,
    ).finally(() => (completing.current = false));
  }, [pending]); // eslint-disable-line react-hooks/exhaustive-deps

  const { names, focus } = useMemo(() => namesAndFocus(shots), [shots]);
  const images2 = useMemo(() => imageFiles.map((f) => f.row), [imageFiles]);

  return useMemo(
    () => ({
      images,
      captions,
      names,
      notes,
      focus,
      annotations,
      videos,
      images2,
      language: profile.language,
      terms: profile.terms,
      dateFormat: profile.dateFormat,
      numberStyle: profile.numberStyle,
      sizeUnit: profile.sizeUnit,
    }),
    [images, captions, names, notes, focus, annotations, videos, images2, profile],
  );
}
