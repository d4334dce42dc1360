// The playlist: the project's videos with their badges, sequences folded out into their files;
// collapsible and resizable (150-480 px).
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import type { FileMeta, VideoView } from '../../../stores/caseStore';
import css from './player.module.css';
import type { PlayerController } from './playerController';
import { copyBadge, fileFacts, isImageSet, isSequence } from './playerModel';
import type { PlayerSnapshot } from './playerState';

const baseName = (p: string) => p.split(/[\\/]/).pop() ?? p;
export const LIST_MIN = 150;
export const LIST_MAX = 480;

function fileTitle(
  t: (k: string, p?: Record<string, string>) => string,
  path: string,
  meta: FileMeta | undefined,
): string {
  const f = fileFacts(meta);
  const lines = [baseName(path)];
  if (f.sizeMiB) lines.push(t('player.fileattr.size', { size: f.sizeMiB }));
  if (f.durationSecs) lines.push(t('player.fileattr.duration', { secs: f.durationSecs }));
  if (f.resolution) lines.push(t('player.fileattr.resolution', { resolution: f.resolution }));
  if (f.codec) lines.push(t('player.fileattr.codec', { codec: f.codec }));
  lines.push(f.hash ? `SHA-256：${f.hash}` : t('player.fileattr.none'));
  return lines.join('\n');
}

export function Playlist({ player, s }: { player: PlayerController; s: PlayerSnapshot }) {
  const { t } = useI18n();
  const [open, setOpen] = useState(true);
  const [width, setWidth] = useState(200);
  if (!open) {
    return (
      <div className={css.listFolded}>
        <button
          type="button"
          className={css.tb}
          onClick={() => setOpen(true)}
          aria-label={t('player.list.expand')}
          data-testid="player-list-open"
        >
          <ChevronRight size={16} />
        </button>
      </div>
    );
  }
  const startResize = (e: React.PointerEvent) => {
    const start = { x: e.clientX, w: width };
    const move = (ev: PointerEvent) => setWidth(Math.min(LIST_MAX, Math.max(LIST_MIN, start.w + ev.clientX - start.x)));
    const up = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
  };
  const current = (v: VideoView) => v === s.video || v.files.includes(s.currentPath);
  const clickVideo = (v: VideoView) => {
    const first = v.files[0] ?? v.path;
    void player.select(first, { force: !current(v) });
  };
  return (
    <aside className={css.list} style={{ width }} data-testid="player-list">
      <div className={css.listHead}>
        <span>{t('player.list.title')}</span>
        <button type="button" className={css.tb} onClick={() => setOpen(false)} aria-label={t('player.list.collapse')}>
          <ChevronLeft size={16} />
        </button>
      </div>
      <div className={css.listBody}>
        {s.project.videos.length === 0 && <div className={css.listEmpty}>{t('player.list.empty')}</div>}
        {s.project.videos.map((v, i) => {
          const badge = copyBadge(v);
          const missing = v.files.some((f) => s.missing.has(f));
          return (
            <div key={`${v.id}|${v.path}`}>
              <button
                type="button"
                className={css.item}
                data-current={current(v)}
                onClick={() => clickVideo(v)}
                title={v.name || baseName(v.path)}
                data-testid="player-list-video"
              >
                <span className={css.num}>{i + 1}</span>
                <span className={css.name}>{v.name || baseName(v.path)}</span>
                {isImageSet(v) && <span className={css.badge}>{t('player.list.images.tag')}</span>}
                {badge && (
                  <span className={css.badge}>
                    {t(badge === 'remux' ? 'player.list.remux.badge' : 'player.list.transcode.badge')}
                  </span>
                )}
                {missing && (
                  <span className={`${css.badge} ${css.badgeWarn}`} data-testid="player-list-missing">
                    {t('player.list.missing')}
                  </span>
                )}
                {v.done && <span className={css.done}>✓</span>}
              </button>
              {isSequence(v) &&
                v.files.map((f, j) => (
                  <button
                    key={f}
                    type="button"
                    className={`${css.item} ${css.fileItem}`}
                    data-current={f === s.currentPath}
                    onClick={() => void player.select(f)}
                    title={fileTitle(t, f, v.filesMeta[f])}
                    data-testid="player-list-file"
                  >
                    <span className={css.num}>{j + 1}</span>
                    <span className={css.name}>{baseName(f)}</span>
                    {s.missing.has(f) && (
                      <span className={`${css.badge} ${css.badgeWarn}`}>{t('player.list.missing')}</span>
                    )}
                    {v.filesMeta[f]?.transcodedPath && (
                      <span className={css.badge}>{t('player.list.transcode.badge')}</span>
                    )}
                  </button>
                ))}
            </div>
          );
        })}
      </div>
      <div className={css.resizer} onPointerDown={startResize} />
    </aside>
  );
}
