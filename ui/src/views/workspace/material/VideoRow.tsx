// One video of the table: number (with its check box and drag handle), name with its marks and
// rename, preset categories, trust, files, duration, shots, playable copies and remove; a click
// expands its files.
import { useSortable } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { ChevronDown, ChevronRight, GripVertical, Pencil, Trash2 } from 'lucide-react';
import { useState, type CSSProperties } from 'react';
import { errorMessage } from '../../../api/appError';
import type { Tag } from '../../../api/records';
import { useI18n } from '../../../i18n/useI18n';
import { renameVideo, type VideoView } from '../../../stores/caseStore';
import ui from '../../common/ui.module.css';
import { formatDuration, LENGTH } from '../../../format/time';
import { FileDetails } from './FileDetails';
import { InlineEdit } from './InlineEdit';
import { PresetCell } from './PresetCell';
import { TrustCell, type TrustContext } from './TrustCell';
import { totalDuration, transcodedCount, videoLabel } from './videoFacts';
import css from './material.module.css';

export interface RowContext {
  projectId: string;
  tags: Tag[];
  presets: Map<string, number[]>;
  shotCounts: Map<string, number>;
  missing: Set<string>;
  trust: TrustContext;
  presenting: boolean;
  manual: boolean;
  gridColumns: string;
  onPresets: (videoId: string, ids: number[]) => void;
  onRemove: (video: VideoView) => void;
  onRelocate: (video: VideoView, path: string) => void;
  onTrustDialog: (video: VideoView, path: string) => void;
  onError: (text: string) => void;
}

export const rowKey = (v: VideoView) => v.id || v.path;

interface Props {
  video: VideoView;
  index: number;
  ctx: RowContext;
  selected: boolean;
  onSelect: (on: boolean) => void;
}

export function VideoRow({ video, index, ctx, selected, onSelect }: Props) {
  const { t } = useI18n();
  const [open, setOpen] = useState(false);
  const [renaming, setRenaming] = useState(false);
  const [shownName, setShownName] = useState<string | null>(null);
  const sortable = useSortable({ id: rowKey(video), disabled: ctx.presenting });
  const style: CSSProperties = {
    transform: CSS.Translate.toString(sortable.transform),
    transition: sortable.transition,
    zIndex: sortable.isDragging ? 2 : undefined,
  };
  const label = shownName ?? videoLabel(video);
  const missingCount = video.files.filter((f) => ctx.missing.has(f)).length;
  const duration = totalDuration(video);
  const copies = transcodedCount(video);

  const rename = async (value: string) => {
    setRenaming(false);
    const name = value.trim();
    if (!name || name === videoLabel(video)) return;
    setShownName(name);
    try {
      await renameVideo(video.path, name);
    } catch (e) {
      setShownName(null);
      ctx.onError(t('project_settings.rename.failed', { detail: errorMessage(e) }));
    }
  };

  return (
    <div
      ref={sortable.setNodeRef}
      style={style}
      className={`${css.rowWrap} ${sortable.isDragging ? css.dragging : ''}`}
      data-testid="video-row"
      data-name={label}
      data-video-id={video.id}
    >
      <div
        className={`${css.row} ${open ? css.rowOpen : ''}`}
        style={{ gridTemplateColumns: ctx.gridColumns }}
        onClick={() => !renaming && setOpen(!open)}
        onKeyDown={(e) =>
          e.target === e.currentTarget && (e.key === 'Enter' || e.key === ' ') && (e.preventDefault(), setOpen(!open))
        }
        tabIndex={0}
        aria-expanded={open}
      >
        <div className={css.cellIndex} onClick={(e) => e.stopPropagation()}>
          {!ctx.presenting && (
            <span
              className={css.grip}
              {...sortable.attributes}
              {...sortable.listeners}
              aria-label={t('project_settings.row.drag')}
              title={t('project_settings.row.drag')}
            >
              <GripVertical size={14} />
            </span>
          )}
          {ctx.manual && !ctx.presenting ? (
            <label className={css.check}>
              <input
                type="checkbox"
                checked={selected}
                onChange={(e) => onSelect(e.target.checked)}
                aria-label={t('project_settings.row.select', { name: label })}
                data-testid="video-select"
              />
              <span>{index + 1}</span>
            </label>
          ) : (
            <span className={css.num}>{index + 1}</span>
          )}
        </div>
        <div className={css.cellName}>
          {open ? <ChevronDown size={14} className={css.chev} /> : <ChevronRight size={14} className={css.chev} />}
          {renaming ? (
            <InlineEdit
              className={`${ui.input} ${css.cellInput}`}
              initial={label}
              onSave={(v) => void rename(v)}
              onCancel={() => setRenaming(false)}
              testId="rename-input"
            />
          ) : (
            <>
              <span className={`${ui.ellipsis} ${css.videoName}`} title={video.path} data-testid="video-name">
                {label}
              </span>
              {video.kind === 'images' ? (
                <span className={`${ui.chip} ${ui.chipMuted}`}>{t('project_settings.row.images.tag')}</span>
              ) : video.files.length > 1 ? (
                <span className={ui.chip}>{t('project_settings.row.seq.tag')}</span>
              ) : null}
              {missingCount > 0 && (
                <span className={`${ui.chip} ${css.chipDanger}`} data-testid="row-missing">
                  {t('project_settings.row.missing.count', { count: missingCount })}
                </span>
              )}
              {!ctx.presenting && (
                <button
                  type="button"
                  className={css.rowEdit}
                  aria-label={t('project_settings.rename.title')}
                  title={t('project_settings.rename.title')}
                  onClick={(e) => {
                    e.stopPropagation();
                    setRenaming(true);
                  }}
                >
                  <Pencil size={12} />
                </button>
              )}
            </>
          )}
        </div>
        <div className={css.cell}>
          <PresetCell
            video={video}
            projectId={ctx.projectId}
            tags={ctx.tags}
            presetIds={ctx.presets.get(video.id) ?? []}
            presenting={ctx.presenting}
            onPresets={(ids) => ctx.onPresets(video.id, ids)}
            onError={ctx.onError}
          />
        </div>
        <div className={css.cell}>
          <TrustCell video={video} ctx={ctx.trust} onOpenFile={(p) => ctx.onTrustDialog(video, p)} />
        </div>
        <div className={css.cellNum} data-testid="video-files-count">
          {video.files.length}
        </div>
        <div
          className={css.cellNum}
          title={t('project_settings.row.position', { position: video.position.toFixed(1) })}
        >
          {duration > 0 ? formatDuration(duration, LENGTH) : '—'}
        </div>
        <div className={css.cellNum} data-testid="video-shots">
          {ctx.shotCounts.get(video.id) ?? 0}
        </div>
        <div className={css.cellNum}>
          {copies.done === 0
            ? '—'
            : copies.done === copies.total
              ? t('project_settings.row.transcoded')
              : t('project_settings.row.transcoded.partial', { done: copies.done, total: copies.total })}
        </div>
        <div className={css.cellActions}>
          <button
            type="button"
            className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
            disabled={ctx.presenting}
            aria-label={t('project_settings.remove.title')}
            title={t('project_settings.remove.title')}
            onClick={(e) => {
              e.stopPropagation();
              ctx.onRemove(video);
            }}
            data-testid="video-remove"
          >
            <Trash2 size={14} />
          </button>
        </div>
      </div>
      {open && (
        <FileDetails
          video={video}
          missing={ctx.missing}
          trust={ctx.trust}
          onRelocate={(p) => ctx.onRelocate(video, p)}
          onTrustDialog={(p) => ctx.onTrustDialog(video, p)}
        />
      )}
    </div>
  );
}
