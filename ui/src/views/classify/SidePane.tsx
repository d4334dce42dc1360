// The left pane: the category tree above the video list, split by a handle (25-80 %, stored when
// released).
import { useRef, useState } from 'react';
import type { Shot, Tag } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { CategoryTree } from './CategoryTree';
import type { FilterState, ShotVideo } from './classifyModel';
import { clampSplit, readSideSplit, storeSideSplit } from './classifyPrefs';
import { Splitter } from './Splitter';
import { VideoList } from './VideoList';
import styles from './classify.module.css';

interface Props {
  width: number;
  shots: Shot[];
  tags: Tag[];
  tagsOf: (id: number) => readonly number[];
  filter: FilterState;
  video: (s: Shot) => ShotVideo;
  presenting: boolean;
  onFilter: (patch: Partial<FilterState>) => void;
  onError: (text: string) => void;
}

export function SidePane(p: Props) {
  const { t } = useI18n();
  const [split, setSplit] = useState(readSideSplit);
  const box = useRef<HTMLElement>(null);
  return (
    <aside ref={box} className={styles.side} style={{ width: p.width }}>
      <div className={styles.sideTop} style={{ flexBasis: `${split * 100}%` }}>
        <CategoryTree
          shots={p.shots}
          tags={p.tags}
          tagsOf={p.tagsOf}
          choice={p.filter.tree}
          presenting={p.presenting}
          onChoose={(tree) => p.onFilter({ tree })}
          onError={p.onError}
        />
      </div>
      <Splitter
        direction="column"
        label={t('cls.pane.resize')}
        onMove={(d) => setSplit((s) => clampSplit(s + d / Math.max(1, box.current?.clientHeight ?? 1)))}
        onEnd={() => storeSideSplit(split)}
      />
      <div className={styles.sideBottom}>
        <VideoList
          shots={p.shots}
          video={p.video}
          chosen={p.filter.videos}
          onChoose={(videos) => p.onFilter({ videos })}
        />
      </div>
    </aside>
  );
}
