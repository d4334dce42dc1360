// The index list: one row per shot with its number, thumbnail (key-image star, annotation mark),
// video, first two tags, time, notes and actions; virtualised. Column widths are dragged (at least
// 48 px) and stored; the thumbnail size steps by 20 within 36-260.
import { useMemo, useRef } from 'react';
import type { NoteText } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { LIST_COLUMN_MIN } from './classifyPrefs';
import type { ShotActions } from './ShotBrowser';
import { ShotListRow } from './ShotListRow';
import { useShotEntries, useShotRows, type ShotSource } from './shotEntries';
import { Splitter } from './Splitter';
import type { BrowserLayout } from './useBrowserLayout';
import styles from './classify.module.css';

interface Props extends ShotSource {
  notes: NoteText[];
  actions: ShotActions;
  layout: BrowserLayout;
}

const HEADS = [
  'cls.col.no',
  'cls.col.thumb',
  'cls.col.video',
  'cls.col.tags',
  'cls.col.time',
  'cls.col.notes',
  'cls.col.actions',
];
export function ShotList({ notes, actions, layout, ...source }: Props) {
  const { shots } = source;
  const { t } = useI18n();
  const scroller = useRef<HTMLDivElement>(null);
  const { widths, thumb } = layout;
  const rowHeight = Math.max(44, thumb + 12);
  const entry = useShotEntries(source, actions);
  const notesOf = useMemo(() => {
    const map = new Map<number, NoteText[]>();
    for (const n of notes) map.set(n.shotId, [...(map.get(n.shotId) ?? []), n]);
    return map;
  }, [notes]);
  const virtualizer = useShotRows(scroller, shots.length, rowHeight, 6);
  const template = widths.map((w) => `${w}px`).join(' ');

  return (
    <div className={styles.browser}>
      <div ref={scroller} className={styles.scroller} data-testid="classify-list">
        <div className={styles.listHead} style={{ gridTemplateColumns: template }}>
          {HEADS.map((key, i) => (
            <div key={key} className={styles.headCell}>
              <span>{t(key)}</span>
              <Splitter
                direction="row"
                label={t('cls.pane.resize')}
                onMove={(d) =>
                  layout.setWidths((w) => w.map((x, j) => (j === i ? Math.max(LIST_COLUMN_MIN, x + d) : x)))
                }
                onEnd={layout.storeWidths}
              />
            </div>
          ))}
        </div>
        <div style={{ height: virtualizer.getTotalSize(), position: 'relative' }}>
          {virtualizer.getVirtualItems().map((row) => {
            const shot = shots[row.index];
            return (
              <ShotListRow
                key={shot.id}
                {...entry(shot, 2)}
                number={row.index + 1}
                top={row.start}
                height={rowHeight}
                thumb={thumb}
                template={template}
                notes={notesOf.get(shot.id)}
              />
            );
          })}
        </div>
      </div>
    </div>
  );
}
