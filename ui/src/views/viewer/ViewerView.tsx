// The screenshot viewer window: the shots of one material at full size with zoom and pan, their
// caption, notes and source facts, and the annotation editor. Edits are saved 1.2 s after the last
// change, before paging, before closing and as soon as the window loses the focus (so that a new
// target opened from the main window never drops a pending edit).
import { useCallback, useEffect, useMemo, useState } from 'react';
import { ignoreFailure } from '../../api/ignoreFailure';
import { assetUrl } from '../../api/media';
import type { AnnotationItem } from '../../annotations/items';
import { useI18n } from '../../i18n/useI18n';
import { shell } from '../../platform/shell';
import { onWindowClosing } from '../../platform/windowClosing';
import { isPresenting, presentationStore } from '../../shell/presentation';
import { useStore } from '../../stores/createStore';
import { createAnnotationSession } from './annotationSession';
import { BottomBar, type Switches } from './BottomBar';
import { DrawLayer } from './editor/DrawLayer';
import { SelectEditor } from './editor/SelectEditor';
import { INITIAL_PEN, penFor, type PenSettings, type Tool } from './editor/tools';
import { InfoPanel } from './InfoPanel';
import { Stage } from './Stage';
import { ToolColumn } from './ToolColumn';
import { useShotDetails } from './useShotDetails';
import { useViewerKeys } from './useViewerKeys';
import { useViewerShots } from './useViewerShots';
import { clampZoom, shotImagePath, type Pan } from './viewerModel';
import styles from './viewer.module.css';

const NO_PAN: Pan = { x: 0, y: 0 };

function markFirstImage(): void {
  if (performance.getEntriesByName('viewer:first-image').length === 0) {
    requestAnimationFrame(() => performance.mark('viewer:first-image'));
  }
}

export default function ViewerView({ projectId, shotId }: { projectId: string; shotId: number }) {
  const { t } = useI18n();
  const query = useMemo(() => ({ project: projectId, shot: shotId }), [projectId, shotId]);
  const session = useMemo(createAnnotationSession, []);
  useEffect(() => () => session.dispose(), [session]);
  const edit = useStore(session.store);
  const presenting = useStore(presentationStore);
  const save = useCallback(() => session.save(), [session]);
  const { list, step, retry } = useViewerShots(query, save);
  const shot = list.status === 'ready' ? list.shots[list.index] : null;

  const [tool, setTool] = useState<Tool>('none');
  const toNoTool = useCallback(() => setTool('none'), []);
  const details = useShotDetails(shot?.id ?? null, session, toNoTool);
  const [pen, setPen] = useState<PenSettings>(INITIAL_PEN);
  const [selected, setSelected] = useState<number | null>(null);
  const [zoom, setZoom] = useState(1);
  const [pan, setPan] = useState<Pan>(NO_PAN);
  const [switches, setSwitches] = useState<Switches>({ caption: true, annot: true, info: false });
  const [image, setImage] = useState<HTMLImageElement | null>(null);
  const [optionsOpen, setOptionsOpen] = useState(false);
  const items = edit.history.current;
  const locked = presenting || !details.annotationLoaded;

  useEffect(() => {
    setZoom(1);
    setPan(NO_PAN);
    setSelected(null);
  }, [shot?.id]);
  useEffect(() => {
    if (locked) setTool('none');
  }, [locked]);
  useEffect(() => {
    if (selected !== null && selected >= items.length) setSelected(null);
  }, [items, selected]);

  // Leaving the window saves at once; so does the page going away. A window closed from outside
  // (its title bar, or the core replacing it for a new target) waits for the save.
  useEffect(() => {
    const flush = () => {
      if (session.state().dirty) void session.save();
    };
    window.addEventListener('blur', flush);
    window.addEventListener('pagehide', flush);
    const stopClosing = onWindowClosing(() => (isPresenting() ? true : session.save()));
    return () => {
      window.removeEventListener('blur', flush);
      window.removeEventListener('pagehide', flush);
      stopClosing();
    };
  }, [session]);

  const close = useCallback(async () => {
    if (!presenting && !(await session.save())) return;
    await ignoreFailure(shell.close(), 'the window may already be closing');
  }, [presenting, session]);

  const deleteSelected = () => {
    if (tool !== 'select' || selected === null || locked) return false;
    session.change(items.filter((_, i) => i !== selected));
    setSelected(null);
    return true;
  };
  const setView = useCallback((z: number, p: Pan) => {
    setZoom(z);
    setPan(p);
  }, []);

  useViewerKeys({
    deleteSelected,
    save: () => void session.save(),
    undo: () => !locked && session.undo(),
    redo: () => !locked && session.redo(),
    close: () => void close(),
    prev: () => step(-1),
    next: () => step(1),
    zoomBy: (f) => setZoom((z) => clampZoom(z * f)),
  });

  if (list.status === 'noTarget') return <div className={styles.message}>{t('viewer.noTarget')}</div>;
  if (list.status === 'error') return <div className={`${styles.message} ${styles.error}`}>{list.error}</div>;
  if (!shot) {
    return (
      <div className={styles.message}>
        <p>{t('viewer.loading')}</p>
        <button type="button" className={styles.barButton} onClick={() => void retry()}>
          {t('viewer.retry')}
        </button>
      </div>
    );
  }

  const change = (next: AnnotationItem[]) => session.change(next);
  const layerFor = ({ W, H }: { W: number; H: number }) => {
    if (!switches.annot) return null;
    if (tool === 'select') {
      return (
        <SelectEditor
          W={W}
          H={H}
          zoom={zoom}
          items={items}
          selected={selected}
          onSelect={setSelected}
          onChange={change}
        />
      );
    }
    return (
      <DrawLayer
        W={W}
        H={H}
        zoom={zoom}
        items={items}
        tool={tool}
        pen={penFor(tool, pen)}
        image={image}
        onChange={change}
        onDrawStart={() => setOptionsOpen(false)}
      />
    );
  };

  return (
    <div className={styles.root} data-testid="viewer-view" data-shot-id={shot.id}>
      <header className={styles.top}>
        <span className={styles.name} title={shot.name}>
          {shot.name}
        </span>
        <span className={styles.position} data-testid="viewer-position">
          {list.complete ? `${list.index + 1} / ${list.shots.length}` : ''}
        </span>
      </header>
      <div className={styles.middle}>
        <Stage
          src={`${assetUrl(shotImagePath(shot.relPath, list.caseDir))}?v=${shot.updatedMs}`}
          zoom={zoom}
          pan={pan}
          panning={tool === 'none'}
          caption={switches.caption ? details.caption : null}
          onView={setView}
          onRightClick={toNoTool}
          onImage={(img) => {
            setImage(img);
            markFirstImage();
          }}
          layer={layerFor}
        />
        <ToolColumn
          tool={tool}
          locked={locked}
          pen={pen}
          canUndo={edit.history.undo.length > 0}
          canRedo={edit.history.redo.length > 0}
          hasSelection={tool === 'select' && selected !== null}
          hasItems={items.length > 0}
          dirty={edit.dirty}
          onTool={(next) => {
            setTool(next);
            setSelected(null);
          }}
          onPen={(patch) => setPen((p) => ({ ...p, ...patch }))}
          onUndo={() => session.undo()}
          onRedo={() => session.redo()}
          onDelete={deleteSelected}
          onDone={() => void session.save().finally(toNoTool)}
          onClear={() => session.clear()}
          optionsOpen={optionsOpen}
          onOptionsOpen={setOptionsOpen}
        />
        {switches.info && <InfoPanel caption={details.caption} notes={details.notes} source={details.source} />}
      </div>
      {(edit.saveError || details.annotationError) && (
        <div className={styles.saveError} role="alert" data-testid="viewer-save-error">
          {edit.saveError || details.annotationError}
        </div>
      )}
      <BottomBar
        atStart={list.index === 0}
        atEnd={list.index === list.shots.length - 1}
        switches={switches}
        zoom={zoom}
        onPrev={() => step(-1)}
        onNext={() => step(1)}
        onSwitch={(key) => setSwitches((s) => ({ ...s, [key]: !s[key] }))}
        onZoomStep={(d) => setZoom((z) => clampZoom(z + d))}
        onZoomReset={() => setView(1, NO_PAN)}
        onClose={() => void close()}
      />
    </div>
  );
}
