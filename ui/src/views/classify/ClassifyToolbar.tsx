// The classify toolbar: search (names and note bodies), key-image and annotated filters, the two
// sort keys with their directions, grid or list, and selecting all shown shots.
import {
  ArrowDown,
  ArrowUp,
  CheckSquare,
  ImageMinus,
  ImagePlus,
  LayoutGrid,
  List,
  PenLine,
  Search,
  Square,
  Star,
  ZoomIn,
  ZoomOut,
} from 'lucide-react';
import { useI18n } from '../../i18n/useI18n';
import { clickSort, type FilterState, type SortKey, type SortState } from './classifyModel';
import { COL_MAX, COL_MIN, COL_STEP, THUMB_MAX, THUMB_MIN, THUMB_STEP, type ViewMode } from './classifyPrefs';
import type { BrowserLayout } from './useBrowserLayout';
import styles from './classify.module.css';

interface Props {
  filter: FilterState;
  sort: SortState;
  mode: ViewMode;
  layout: BrowserLayout;
  shownCount: number;
  total: number;
  allSelected: boolean;
  onFilter: (patch: Partial<FilterState>) => void;
  onSort: (s: SortState) => void;
  onMode: (m: ViewMode) => void;
  onSelectAll: () => void;
}

export function ClassifyToolbar(p: Props) {
  const { t } = useI18n();
  const sortButton = (key: SortKey) => {
    const Arrow = p.sort.dir[key] === 1 ? ArrowUp : ArrowDown;
    const active = p.sort.key === key;
    return (
      <button
        type="button"
        className={`${styles.segment} ${active ? styles.segmentOn : ''}`}
        aria-pressed={active}
        data-sort={key}
        data-dir={p.sort.dir[key]}
        title={t(p.sort.dir[key] === 1 ? 'cls.sort.asc' : 'cls.sort.desc')}
        onClick={() => p.onSort(clickSort(p.sort, key))}
      >
        {t(`cls.sort.${key}`)}
        <Arrow size={13} />
      </button>
    );
  };
  const sizeButton = (label: string, Icon: typeof ZoomIn, disabled: boolean, onClick: () => void) => (
    <button
      type="button"
      className={styles.iconButton}
      aria-label={t(label)}
      title={t(label)}
      disabled={disabled}
      onClick={onClick}
    >
      <Icon size={15} />
    </button>
  );
  const { layout } = p;
  const sizes =
    p.mode === 'grid' ? (
      <>
        {sizeButton('cls.zoom.out', ZoomOut, layout.shownCardWidth <= COL_MIN, () => layout.zoomCards(-COL_STEP))}
        {sizeButton('cls.zoom.in', ZoomIn, layout.shownCardWidth >= COL_MAX, () => layout.zoomCards(COL_STEP))}
      </>
    ) : (
      <>
        {sizeButton('cls.thumb.smaller', ImageMinus, layout.thumb <= THUMB_MIN, () => layout.resizeThumb(-THUMB_STEP))}
        {sizeButton('cls.thumb.bigger', ImagePlus, layout.thumb >= THUMB_MAX, () => layout.resizeThumb(THUMB_STEP))}
      </>
    );
  const toggle = (key: 'featuredOnly' | 'annotatedOnly', label: string, Icon: typeof Star) => (
    <button
      type="button"
      className={`${styles.chip} ${p.filter[key] ? styles.chipOn : ''}`}
      aria-pressed={p.filter[key]}
      data-filter={key}
      onClick={() => p.onFilter({ [key]: !p.filter[key] })}
    >
      <Icon size={13} />
      {label}
    </button>
  );

  return (
    <div className={styles.toolbar}>
      <label className={styles.search}>
        <Search size={14} />
        <input
          type="search"
          value={p.filter.search}
          placeholder={t('cls.search.ph')}
          aria-label={t('cls.search.ph')}
          data-testid="classify-search"
          onChange={(e) => p.onFilter({ search: e.target.value })}
        />
      </label>
      {toggle('featuredOnly', t('cls.filter.featured'), Star)}
      {toggle('annotatedOnly', t('cls.filter.annotated'), PenLine)}
      <div className={styles.segments} role="group" aria-label={t('cls.sort.label')}>
        {sortButton('video')}
        {sortButton('time')}
      </div>
      <div className={styles.segments} role="group" aria-label={t('cls.view.label')}>
        <button
          type="button"
          className={`${styles.segment} ${p.mode === 'grid' ? styles.segmentOn : ''}`}
          aria-pressed={p.mode === 'grid'}
          title={t('cls.view.grid')}
          aria-label={t('cls.view.grid')}
          data-mode="grid"
          onClick={() => p.onMode('grid')}
        >
          <LayoutGrid size={14} />
        </button>
        <button
          type="button"
          className={`${styles.segment} ${p.mode === 'list' ? styles.segmentOn : ''}`}
          aria-pressed={p.mode === 'list'}
          title={t('cls.view.list')}
          aria-label={t('cls.view.list')}
          data-mode="list"
          onClick={() => p.onMode('list')}
        >
          <List size={14} />
        </button>
      </div>
      <div className={styles.sizes}>{sizes}</div>
      <span className={styles.spacer} />
      <span className={styles.count} data-testid="classify-count">
        {t('cls.count', { shown: p.shownCount, total: p.total })}
      </span>
      <button type="button" className={styles.chip} onClick={p.onSelectAll} disabled={p.shownCount === 0}>
        {p.allSelected ? <Square size={13} /> : <CheckSquare size={13} />}
        {t(p.allSelected ? 'cls.select.none' : 'cls.select.all')}
      </button>
    </div>
  );
}
