// The classify tab: every shot of the current project as a grid of cards or an index list, with
// the category tree and the video list on the left, the toolbar, notices and batch bar above the
// shots, and the detail pane on the right.
import { useCallback, useMemo, useRef, useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { presentationStore } from '../../shell/presentation';
import { useStore } from '../../stores/createStore';
import { BatchBar } from './BatchBar';
import { ClassifyToolbar } from './ClassifyToolbar';
import {
  clickSelect,
  filterShots,
  INITIAL_SORT,
  NO_SELECTION,
  noteBodies,
  selectAll,
  sortShots,
  videoIndex,
  videoOfShot,
  type ClickMode,
  type FilterState,
  type Filtered,
  type Selection,
} from './classifyModel';
import { readPanes, readViewMode, storePanes, storeViewMode, clampPane, type ViewMode } from './classifyPrefs';
import { DetailPane } from './DetailPane';
import { ShotBrowser } from './ShotBrowser';
import { SidePane } from './SidePane';
import { Splitter } from './Splitter';
import { useBrowserLayout } from './useBrowserLayout';
import { useClassifyData } from './useClassifyData';
import { useCurrentProject, useOpenCaseDir } from '../../stores/caseHooks';
import { useNotices } from '../common/Notices';
import styles from './classify.module.css';

const NO_FILTER: FilterState = {
  tree: { kind: 'all' },
  videos: new Set(),
  search: '',
  featuredOnly: false,
  annotatedOnly: false,
};

export default function ClassifyView() {
  const { t } = useI18n();
  const project = useCurrentProject();
  const caseDir = useOpenCaseDir();
  const presenting = useStore(presentationStore);
  const { notify } = useNotices();
  const showError = useCallback((text: string) => notify('err', text), [notify]);
  const { data, tags, tagsOf, patchShot, dropShot } = useClassifyData(project.id, caseDir, showError);
  const [filter, setFilter] = useState<FilterState>(NO_FILTER);
  const [sort, setSort] = useState(INITIAL_SORT);
  const [sel, setSel] = useState<Selection>(NO_SELECTION);
  const [mode, setMode] = useState<ViewMode>(readViewMode);
  const [panes, setPanes] = useState(readPanes);
  const layout = useBrowserLayout();

  const index = useMemo(() => videoIndex(project.videos), [project.videos]);
  const video = useCallback((s: Parameters<typeof videoOfShot>[0]) => videoOfShot(s, index), [index]);
  const notes = useMemo(() => noteBodies(data.notes), [data.notes]);
  // Sorted once per change of the shots or the order; a keystroke in the search only filters.
  const sorted = useMemo(() => sortShots(data.shots, sort, video), [data.shots, sort, video]);
  const facts = useMemo(
    () => ({ tags: tagsOf, notes, itemCount: (id: number) => data.items.get(id)?.length ?? 0, video }),
    [tagsOf, notes, data.items, video],
  );
  // The last filtering, which a longer search narrows instead of testing every shot again.
  const filtered = useRef<Filtered | null>(null);
  const shown = useMemo(() => {
    filtered.current = filterShots(sorted, filter, facts, filtered.current);
    return filtered.current.shown;
  }, [sorted, filter, facts]);
  const shownIds = useMemo(() => shown.map((s) => s.id), [shown]);

  const pick = useCallback(
    (id: number, how: ClickMode) => setSel((s) => clickSelect(s, shownIds, id, how)),
    [shownIds],
  );
  const removed = useCallback(
    (id: number) => {
      dropShot(id);
      setSel((s) => ({ ids: s.ids.filter((x) => x !== id), anchor: s.anchor === id ? null : s.anchor }));
    },
    [dropShot],
  );
  const selected = data.shots.filter((s) => sel.ids.includes(s.id));
  const resize = (key: 'side' | 'detail', delta: number) =>
    setPanes((p) => ({ ...p, [key]: clampPane(p[key] + delta) }));

  return (
    <div className={`${styles.root} ${presenting ? 'demo-readonly' : ''}`} data-testid="classify-view">
      <SidePane
        width={panes.side}
        shots={data.shots}
        tags={tags}
        tagsOf={tagsOf}
        filter={filter}
        video={video}
        presenting={presenting}
        onFilter={(patch) => setFilter((f) => ({ ...f, ...patch }))}
        onError={showError}
      />
      <Splitter
        direction="row"
        label={t('cls.pane.resize')}
        onMove={(d) => resize('side', d)}
        onEnd={() => storePanes(panes)}
      />
      <section className={styles.centre}>
        <ClassifyToolbar
          filter={filter}
          sort={sort}
          mode={mode}
          layout={layout}
          shownCount={shown.length}
          total={data.shots.length}
          allSelected={shown.length > 0 && shownIds.every((id) => sel.ids.includes(id))}
          onFilter={(patch) => setFilter((f) => ({ ...f, ...patch }))}
          onSort={setSort}
          onMode={(m) => {
            setMode(m);
            storeViewMode(m);
          }}
          onSelectAll={() => setSel((s) => selectAll(s, shownIds))}
        />
        {sel.ids.length > 0 && (
          <BatchBar
            ids={sel.ids}
            projectId={project.id}
            tags={tags}
            presenting={presenting}
            notify={notify}
            onClear={() => setSel(NO_SELECTION)}
          />
        )}
        <ShotBrowser
          mode={mode}
          shots={shown}
          loaded={data.loaded}
          total={data.shots.length}
          project={project}
          caseDir={caseDir}
          items={data.items}
          notes={data.notes}
          tags={tags}
          tagsOf={tagsOf}
          video={video}
          selected={sel.ids}
          presenting={presenting}
          onPick={pick}
          onRemoved={removed}
          onClearFilters={() => setFilter(NO_FILTER)}
          onError={showError}
          layout={layout}
        />
      </section>
      <Splitter
        direction="row"
        label={t('cls.pane.resize')}
        onMove={(d) => resize('detail', -d)}
        onEnd={() => storePanes(panes)}
      />
      <DetailPane
        width={panes.detail}
        shots={selected}
        mode={mode}
        project={project}
        caseDir={caseDir}
        items={data.items}
        tags={tags}
        tagsOf={tagsOf}
        presets={data.presets}
        presenting={presenting}
        onPatch={patchShot}
        onError={showError}
      />
    </div>
  );
}
