// What the viewer reads for the current shot: caption, notes, annotation and source facts, asked
// in parallel when the shot becomes current. An answer for a shot that is no longer current is
// dropped. When the annotation cannot be read, editing stays off for that shot, so that a new
// mark never replaces stored marks the window could not show.
import { useEffect, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import { ignoreFailure } from '../../api/ignoreFailure';
import type { ShotNote, ShotSourceInfo } from '../../api/records';
import { readItems } from '../../annotations/items';
import type { AnnotationSession } from './annotationSession';

export interface ShotDetails {
  caption: string;
  notes: ShotNote[];
  source: ShotSourceInfo | null;
  /** Empty when the annotation was read; else the failure shown instead of the tools. */
  annotationError: string;
  annotationLoaded: boolean;
}

const EMPTY: ShotDetails = { caption: '', notes: [], source: null, annotationError: '', annotationLoaded: false };

export function useShotDetails(
  shotId: number | null,
  session: AnnotationSession,
  onAnnotationLoaded: () => void,
): ShotDetails {
  const [details, setDetails] = useState<ShotDetails>(EMPTY);

  useEffect(() => {
    setDetails(EMPTY);
    session.load(shotId, []);
    if (shotId === null) return;
    let live = true;
    const patch = (p: Partial<ShotDetails>) => live && setDetails((d) => ({ ...d, ...p }));
    void ignoreFailure(
      api.shotCaptionGet(shotId).then((n) => patch({ caption: n?.body ?? '' })),
      'the caption stays empty',
    );
    void ignoreFailure(
      api.shotNotesList(shotId).then((notes) => patch({ notes })),
      'the notes stay empty',
    );
    void ignoreFailure(
      api.shotSourceInfo(shotId).then((source) => patch({ source })),
      'the source stays unknown',
    );
    void api.shotAnnotationGet(shotId).then(
      (rec) => {
        if (!live) return;
        session.load(shotId, readItems(rec?.items));
        patch({ annotationLoaded: true });
        onAnnotationLoaded();
      },
      (e) => patch({ annotationError: errorMessage(e) }),
    );
    return () => {
      live = false;
    };
  }, [shotId, session, onAnnotationLoaded]);

  return details;
}
