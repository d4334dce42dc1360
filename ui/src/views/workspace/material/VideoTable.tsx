// The table of the project's videos: the order bar (sort choice, direction, moving the selected
// videos up or down), the header with the trust title and draggable column edges, and the rows,
// which can be dragged onto another row's place.
import {
  closestCenter,
  DndContext,
  KeyboardSensor,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
} from '@dnd-kit/core';
import { SortableContext, sortableKeyboardCoordinates, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { ArrowDown, ArrowDownWideNarrow, ArrowUp, ArrowUpNarrowWide } from 'lucide-react';
import { useState, type PointerEvent as ReactPointerEvent } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { currentProject, reorderVideos, type ProjectView } from '../../../stores/caseStore';
import ui from '../../common/ui.module.css';
import { fillCreationTimes } from './addMaterial';
import { COLUMN_NAMES, readWidths, resizeColumn, storeWidths } from './columnWidths';
import { TrustHeader } from './TrustCell';
import { moveSelected, moveTo, sameOrder, sortVideos, type SortBy } from './videoOrder';
import { rowKey, VideoRow, type RowContext } from './VideoRow';
import css from './material.module.css';

interface Props {
  project: ProjectView;
  ctx: Omit<RowContext, 'manual' | 'gridColumns'>;
  trustTitle: string;
  onTrustTitle: (title: string) => void;
}

const HEADER_KEYS: Record<(typeof COLUMN_NAMES)[number], string> = {
  index: 'project_settings.col.index',
  name: 'project_settings.col.name',
  categories: 'project_settings.col.categories',
  trust: '',
  clips: 'project_settings.col.clips',
  duration: 'project_settings.col.duration',
  shots: 'project_settings.col.shots',
  transcode: 'project_settings.col.transcode',
  actions: 'project_settings.col.actions',
};

export function VideoTable({ project, ctx, trustTitle, onTrustTitle }: Props) {
  const { t, lang } = useI18n();
  const [widths, setWidths] = useState(readWidths);
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const sort = {
    by: (['manual', 'created', 'name'].includes(project.videoSort.by) ? project.videoSort.by : 'manual') as SortBy,
    dir: project.videoSort.dir < 0 ? -1 : 1,
  };
  const manual = sort.by === 'manual';
  const gridColumns = widths.map((w, i) => (i === 1 ? `minmax(${w}px, 1fr)` : `${w}px`)).join(' ');
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 4 } }),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );

  const applySort = async (by: SortBy, dir: number) => {
    if (by !== 'manual') setSelected(new Set());
    if (by === 'created') await fillCreationTimes();
    reorderVideos(sortVideos(currentProject().videos, by, dir, lang), { ...project.videoSort, by, dir });
  };

  const move = (dir: 'up' | 'down') => {
    const ids = project.videos.map(rowKey);
    const next = moveSelected(ids, selected, dir);
    if (sameOrder(ids, next)) return;
    const byKey = new Map(project.videos.map((v) => [rowKey(v), v]));
    reorderVideos(next.map((k) => byKey.get(k)!));
  };

  const dragEnd = (e: DragEndEvent) => {
    if (!e.over || e.active.id === e.over.id) return;
    const ids = project.videos.map(rowKey);
    const next = moveTo(project.videos, ids.indexOf(String(e.active.id)), ids.indexOf(String(e.over.id)));
    reorderVideos(next, manual ? undefined : { ...project.videoSort, by: 'manual', dir: sort.dir });
  };

  const startResize = (index: number) => (e: ReactPointerEvent) => {
    e.preventDefault();
    e.stopPropagation();
    const x0 = e.clientX;
    const w0 = widths[index];
    let latest = widths;
    const onMove = (ev: PointerEvent) => {
      latest = resizeColumn(latest, index, w0 + ev.clientX - x0);
      setWidths(latest);
    };
    const onUp = () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
      storeWidths(latest);
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
  };

  const rowCtx: RowContext = { ...ctx, manual, gridColumns };
  return (
    <section className={`${ui.card} ${css.tableCard}`} data-testid="video-table">
      <div className={css.orderBar}>
        <label className={css.sortLabel}>
          <span>{t('project_settings.sort.label')}</span>
          <select
            className={`${ui.select} ${css.sortSelect}`}
            value={sort.by}
            disabled={ctx.presenting}
            onChange={(e) => void applySort(e.target.value as SortBy, sort.dir)}
            data-testid="video-sort"
          >
            <option value="manual">{t('project_settings.sort.manual')}</option>
            <option value="created">{t('project_settings.sort.created')}</option>
            <option value="name">{t('project_settings.sort.name')}</option>
          </select>
        </label>
        {!manual && (
          <button
            type="button"
            className={`${ui.btn} ${ui.small}`}
            disabled={ctx.presenting}
            onClick={() => void applySort(sort.by, -sort.dir)}
            data-testid="video-sort-dir"
          >
            {sort.dir > 0 ? <ArrowUpNarrowWide size={14} /> : <ArrowDownWideNarrow size={14} />}
            {t(sort.dir > 0 ? 'project_settings.sort.asc' : 'project_settings.sort.desc')}
          </button>
        )}
        <span className={ui.spacer} />
        {manual && !ctx.presenting && (
          <>
            <span className={ui.hint}>
              {selected.size > 0
                ? t('project_settings.selected', { n: selected.size })
                : t('project_settings.select.hint')}
            </span>
            <button
              type="button"
              className={`${ui.btn} ${ui.small}`}
              disabled={selected.size === 0}
              onClick={() => move('up')}
              data-testid="move-up"
            >
              <ArrowUp size={14} />
              {t('project_settings.move.up')}
            </button>
            <button
              type="button"
              className={`${ui.btn} ${ui.small}`}
              disabled={selected.size === 0}
              onClick={() => move('down')}
              data-testid="move-down"
            >
              <ArrowDown size={14} />
              {t('project_settings.move.down')}
            </button>
          </>
        )}
      </div>
      <div className={css.scroller}>
        <div className={css.head} style={{ gridTemplateColumns: gridColumns }}>
          {COLUMN_NAMES.map((name, i) => (
            <div key={name} className={`${css.headCell} ${i >= 4 && i <= 7 ? css.headNum : ''}`}>
              {name === 'trust' ? (
                <TrustHeader title={trustTitle} presenting={ctx.presenting} onSave={onTrustTitle} />
              ) : (
                <span className={name === 'actions' ? ui.srOnly : ui.ellipsis} title={t(HEADER_KEYS[name])}>
                  {t(HEADER_KEYS[name])}
                </span>
              )}
              {i < COLUMN_NAMES.length - 1 && (
                <span
                  className={css.resizer}
                  onPointerDown={startResize(i)}
                  role="separator"
                  aria-orientation="vertical"
                />
              )}
            </div>
          ))}
        </div>
        <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={dragEnd}>
          <SortableContext items={project.videos.map(rowKey)} strategy={verticalListSortingStrategy}>
            {project.videos.map((v, i) => (
              <VideoRow
                key={rowKey(v)}
                video={v}
                index={i}
                ctx={rowCtx}
                selected={selected.has(rowKey(v))}
                onSelect={(on) =>
                  setSelected((s) => {
                    const next = new Set(s);
                    if (on) next.add(rowKey(v));
                    else next.delete(rowKey(v));
                    return next;
                  })
                }
              />
            ))}
          </SortableContext>
        </DndContext>
      </div>
    </section>
  );
}
