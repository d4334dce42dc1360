// The shots of the classify tab as a grid or a list, with their empty states, and the actions on
// one shot: open it in the viewer or the player, and delete it after asking.
import { useState, type MouseEvent } from 'react';
import { assetUrl } from '../../api/media';
import type { NoteText, Shot } from '../../api/records';
import { emitPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { useI18n } from '../../i18n/useI18n';
import { ConfirmDialog } from '../common/ConfirmDialog';
import { absoluteCasePath } from '../../stores/casePaths';
import type { ProjectView } from '../../stores/projectView';
import { deleteShot, openShotViewer } from '../shots/shotActions';
import type { ClickMode } from './classifyModel';
import type { ViewMode } from './classifyPrefs';
import { ShotGrid } from './ShotGrid';
import { ShotList } from './ShotList';
import type { ShotSource } from './shotEntries';
import type { BrowserLayout } from './useBrowserLayout';
import styles from './classify.module.css';

export interface ShotActions {
  src: (shot: Shot) => string | null;
  click: (shot: Shot, e: MouseEvent) => void;
  check: (shot: Shot, e: MouseEvent) => void;
  open: (shot: Shot) => void;
  player: (shot: Shot) => void;
  remove: (shot: Shot) => void;
}

interface Props extends ShotSource {
  mode: ViewMode;
  loaded: boolean;
  total: number;
  project: ProjectView;
  caseDir: string;
  notes: NoteText[];
  presenting: boolean;
  onPick: (id: number, how: ClickMode) => void;
  onRemoved: (id: number) => void;
  onClearFilters: () => void;
  onError: (text: string) => void;
  layout: BrowserLayout;
}

const clickMode = (e: MouseEvent): ClickMode => (e.shiftKey ? 'range' : e.metaKey || e.ctrlKey ? 'toggle' : 'single');

/** The picture shown for a shot: its thumbnail, else its image; null when it has neither. */
export function shotPicture(shot: Shot, caseDir: string): string | null {
  const path = shot.thumbRelPath || shot.relPath;
  return path ? `${assetUrl(absoluteCasePath(path, caseDir))}?v=${shot.updatedMs}` : null;
}

export function ShotBrowser(p: Props) {
  const { t } = useI18n();
  const [deleting, setDeleting] = useState<Shot | null>(null);

  const actions: ShotActions = {
    src: (shot) => shotPicture(shot, p.caseDir),
    click: (shot, e) => p.onPick(shot.id, clickMode(e)),
    check: (shot, e) => p.onPick(shot.id, e.shiftKey ? 'range' : 'toggle'),
    open: (shot) => void openShotViewer(p.project.id, shot.id, shot).catch((e) => p.onError(String(e))),
    player: (shot) => emitPageEvent(PAGE_EVENTS.gotoPlayer, { videoId: shot.videoId, timeSecs: shot.timeSecs }),
    remove: setDeleting,
  };

  const confirmDelete = async () => {
    const shot = deleting;
    setDeleting(null);
    if (!shot) return;
    try {
      await deleteShot(absoluteCasePath(shot.relPath, p.caseDir), shot.relPath);
      p.onRemoved(shot.id);
    } catch (e) {
      p.onError(String(e));
    }
  };

  let body;
  if (p.loaded && p.total === 0) {
    body = <div className={styles.empty}>{t('cls.empty.none')}</div>;
  } else if (p.loaded && p.shots.length === 0) {
    body = (
      <div className={styles.empty}>
        <p>{t('cls.empty.filtered')}</p>
        <button type="button" className={styles.chip} onClick={p.onClearFilters}>
          {t('cls.empty.clear')}
        </button>
      </div>
    );
  } else if (p.mode === 'grid') {
    body = <ShotGrid {...p} actions={actions} cardWidth={p.layout.cardWidth} onCardWidth={p.layout.reportCardWidth} />;
  } else {
    body = <ShotList {...p} actions={actions} />;
  }

  return (
    <>
      {body}
      {deleting && (
        <ConfirmDialog
          title={t('cls.delete.title')}
          lead={deleting.name}
          message={t('cls.delete.message')}
          confirmText={t('cases.card.delete')}
          onConfirm={() => void confirmDelete()}
          onCancel={() => setDeleting(null)}
        />
      )}
    </>
  );
}
