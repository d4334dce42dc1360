// The detail pane: a hint without a selection, the count with several, and for one shot its name,
// (in list view) a preview, its categories (the video's presets locked) and the key-image mark with
// its purpose and note.
import { Lock, Star } from 'lucide-react';
import { useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { Shot, Tag } from '../../api/records';
import type { AnnotationItem } from '../../annotations/items';
import { useI18n } from '../../i18n/useI18n';
import { applyTags } from '../../stores/tagStore';
import type { ProjectView } from '../../stores/projectView';
import { AnnotatedThumb } from '../shots/AnnotatedThumb';
import { openShotViewer } from '../shots/shotActions';
import { TagGlyph } from '../shots/TagGlyph';
import type { ViewMode } from './classifyPrefs';
import { FocusEditor } from './FocusEditor';
import { shotPicture } from './ShotBrowser';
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

function OneShot({ shot, ...p }: Omit<Props, 'shots' | 'width'> & { shot: Shot }) {
  const { t } = useI18n();
  const [locked, setLocked] = useState(false);
  const linked = p.tagsOf(shot.id);
  const presets = p.presets.get(shot.videoId) ?? [];
  const src = shotPicture(shot, p.caseDir);

  const toggleTag = async (tag: Tag) => {
    if (presets.includes(tag.id)) {
      setLocked(true);
      setTimeout(() => setLocked(false), 3200);
      return;
    }
    const on = linked.includes(tag.id);
    await applyTags([shot.id], on ? [] : [tag.id], on ? [tag.id] : []).catch((e) => p.onError(errorMessage(e)));
  };
  const toggleFeatured = async () => {
    const featured = !shot.featured;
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
        <div className={styles.preview} onDoubleClick={() => void openShotViewer(p.project.id, shot.id).catch((e) => p.onError(String(e)))}>
          <AnnotatedThumb src={src} items={p.items.get(shot.id) ?? []} className={styles.fill} />
        </div>
      )}
      <section className={styles.detailSection}>
        <div className={styles.detailHead}>
          {t('tag.editor.tags')}
          <span className={styles.treeCount}>{t('tag.editor.count', { count: linked.length })}</span>
        </div>
        <div className={styles.tagChips}>
          {p.tags.length === 0 && <p className={styles.hint}>{t('tag.editor.empty')}</p>}
          {p.tags.map((tag) => (
            <button
              key={tag.id}
              type="button"
              className={`${styles.tagChip} ${linked.includes(tag.id) ? styles.tagChipOn : ''}`}
              aria-pressed={linked.includes(tag.id)}
              title={tag.nameLong || tag.name}
              onClick={() => void toggleTag(tag)}
            >
              <TagGlyph tag={tag} />
              {tag.name}
              {presets.includes(tag.id) && <Lock size={11} />}
            </button>
          ))}
        </div>
        {locked && <p className={styles.hint}>{t('player.tagbar.locked')}</p>}
      </section>
      <section className={styles.detailSection}>
        <div className={styles.detailHead}>
          <button
            type="button"
            className={`${styles.starButton} ${shot.featured ? styles.starOn : ''}`}
            title={t(shot.featured ? 'player.markbar.unfeatured' : 'player.markbar.featured')}
            aria-pressed={!!shot.featured}
            onClick={() => void toggleFeatured()}
            data-action="featured"
          >
            <Star size={15} fill={shot.featured ? 'currentColor' : 'none'} />
            {t('cls.detail.featured')}
          </button>
        </div>
        <p className={styles.hint}>{t('cls.detail.featured.hint')}</p>
        {shot.featured ? <FocusEditor shot={shot} presenting={p.presenting} onPatch={p.onPatch} onError={p.onError} /> : null}
      </section>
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
