// The video list: every video that owns shots, with its shot count, in video order; clicking
// toggles the video in the filter.
import { useMemo } from 'react';
import type { Shot } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import type { ShotVideo } from './classifyModel';
import styles from './classify.module.css';

interface Props {
  shots: Shot[];
  video: (s: Shot) => ShotVideo;
  chosen: ReadonlySet<string>;
  onChoose: (videos: ReadonlySet<string>) => void;
}

export function VideoList({ shots, video, chosen, onChoose }: Props) {
  const { t } = useI18n();
  const rows = useMemo(() => {
    const byKey = new Map<string, ShotVideo & { count: number }>();
    for (const s of shots) {
      const v = video(s);
      const row = byKey.get(v.key) ?? { ...v, count: 0 };
      row.count += 1;
      byKey.set(v.key, row);
    }
    return [...byKey.values()].sort((a, b) => a.order - b.order);
  }, [shots, video]);

  const toggle = (key: string) => {
    const next = new Set(chosen);
    if (next.has(key)) next.delete(key);
    else next.add(key);
    onChoose(next);
  };

  return (
    <div className={styles.block} data-testid="classify-videos">
      <div className={styles.blockHead}>
        <span>{t('cls.videos.title')}</span>
        <button
          type="button"
          className={styles.linkButton}
          disabled={chosen.size === 0}
          onClick={() => onChoose(new Set())}
        >
          {t('cls.videos.clear')}
        </button>
      </div>
      <div className={styles.blockBody}>
        {rows.length === 0 && <p className={styles.hint}>{t('cls.videos.empty')}</p>}
        {rows.map((v) => (
          <button
            key={v.key}
            type="button"
            className={`${styles.treeItem} ${chosen.has(v.key) ? styles.chosen : ''}`}
            aria-pressed={chosen.has(v.key)}
            title={v.name}
            onClick={() => toggle(v.key)}
          >
            <span className={styles.treeName}>{v.name}</span>
            <span className={styles.treeCount}>{v.count}</span>
          </button>
        ))}
      </div>
    </div>
  );
}
