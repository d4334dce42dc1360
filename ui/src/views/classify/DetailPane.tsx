// The detail pane: a hint without a selection, the count with several, and for one shot its name,
// (in list view) a preview with the key-image star, and the shared shot detail editor (the video's
// presets locked).
import { Star } from 'lucide-react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { Shot, Tag } from '../../api/records';
import type { AnnotationItem } from '../../annotations/items';
import { useI18n } from '../../i18n/useI18n';
import type { ProjectView } from '../../stores/projectView';
import { AnnotatedThumb } from '../shots/AnnotatedThumb';
import { openShotViewer } from '../shots/shotActions';
import { ShotDetailEditor } from '../shots/ShotDetailEditor';
import type { ViewMode } from './classifyPrefs';
import { useDelayedFocus } from './FocusEditor';
import { shotPicture } from './ShotBrowser';
import detailStyles from '../shots/detail.module.css';
import styles from './classify.module.css';

interface Props {
  width: number;
  shots: Shot[];
  mode: ViewMode;
  project: ProjectView;
  caseDir: string;
  items: Map<number, AnnotationItem[]>;
  tags: Tag[];
  tagsOf: (id: number) => readonly number[];
  presets: Map<string, number[]>;
  presenting: boolean;
  onPatch: (id: number, patch: Partial<Shot>) => void;
  onError: (text: string) => void;
}

const PREVIEW_STAR = {
  position: 'absolute',
  right: 6,
  top: 6,
  padding: 4,
  borderRadius: '50%',
  background: 'rgba(0,0,0,0.45)',
} as const;

function OneShot({ shot, ...p }: Omit<Props, 'shots' | 'width'> & { shot: Shot }) {
  const { t } = useI18n();
  const presets = p.presets.get(shot.videoId) ?? [];
  const src = shotPicture(shot, p.caseDir);
  const focus = useDelayedFocus(shot, p.onPatch, p.onError);

  const setFeatured = async (featured: boolean) => {
    try {
      await api.shotSetFeatured(shot.id, featured);
      p.onPatch(shot.id, { featured: featured ? 1 : 0 });
    } catch (e) {
      p.onError(errorMessage(e));
    }
  };

  return (
    <div className={styles.detailBody} data-testid="classify-detail">
      <h3 className={styles.detailName} title={shot.name}>
        {shot.name}
      </h3>
      {p.mode === 'list' && src && (
        <div
          className={styles.preview}
          style={{ position: 'relative' }}
          onDoubleClick={() => void openShotViewer(p.project.id, shot.id, shot).catch((e) => p.onError(String(e)))}
        >
          <AnnotatedThumb src={src} items={p.items.get(shot.id) ?? []} className={styles.fill} />
          <button
            type="button"
            className={`${detailStyles.star} ${shot.featured ? detailStyles.starOn : ''}`}
            title={t(shot.featured ? 'player.markbar.unfeatured' : 'player.markbar.featured')}
            aria-pressed={!!shot.featured}
            style={{ ...PREVIEW_STAR, color: shot.featured ? '#f59e0b' : '#fff' }}
            disabled={p.presenting}
            onClick={() => void setFeatured(!shot.featured)}
          >
            <Star size={15} fill={shot.featured ? 'currentColor' : 'none'} />
          </button>
        </div>
      )}
      <ShotDetailEditor
        shotId={shot.id}
        lockedTagIds={presets}
        featured={!!shot.featured}
        onFeaturedChange={(on) => void setFeatured(on)}
        focusPurpose={focus.purpose}
        focusNote={focus.note}
        onFocusChange={focus.change}
      />
      <p className={styles.hint}>{t('cls.detail.one.selected')}</p>
    </div>
  );
}

export function DetailPane(p: Props) {
  const { t } = useI18n();
  let body;
  if (p.shots.length === 0) body = <p className={styles.detailHint}>{t('cls.detail.hint')}</p>;
  else if (p.shots.length > 1) {
    body = (
      <div className={styles.detailBody}>
        <h3 className={styles.detailName}>{t('cls.batch.selected', { count: p.shots.length })}</h3>
        <p className={styles.hint}>{t('cls.detail.multi')}</p>
      </div>
    );
  } else body = <OneShot key={p.shots[0].id} shot={p.shots[0]} {...p} />;
  return (
    <aside className={styles.detail} style={{ width: p.width }}>
      {body}
    </aside>
  );
}
