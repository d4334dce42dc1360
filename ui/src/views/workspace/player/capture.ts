// Taking a shot: the frame the player shows is drawn (or grabbed by ffmpeg), written with its
// thumbnail into the project's screenshot folders through the media server, shown at once as a
// placeholder in the strip, then recorded with shot_upsert and tagged by the commit, which runs
// without being awaited. Every step's timing goes to the diagnostics log.
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import { ignoreFailure } from '../../../api/ignoreFailure';
import { assetUrl } from '../../../api/media';
import type { Shot } from '../../../api/records';
import { newShotRecord } from '../../../api/shotRecord';
import { t } from '../../../i18n/translate';
import { caseRelativePath, currentProject, rawDir, thumbsDir, type VideoView } from '../../../stores/caseStore';
import { applyCaptureTags, report, timer } from './captureTiming';
import { drawVideo, ffmpegFrame, readDrawn, warmFrameGrab, type Drawn } from './frameGrab';
import { pushNewCapture } from './handover';
import { logicalOf, type PlayerController } from './playerController';
import { FileIdLookup } from './fileIdLookup';
import { shotFileName } from './shotNaming';
import type { StripStore } from './strip';
import type { PlayerSnapshot } from './playerState';
import type { Painted } from './videoElement';

export interface CaptureDeps {
  player: PlayerController;
  strip: StripStore;
  notify: (text: string) => void;
  /** Single mode after a shot: open the detail panel (the view knows whether it may). */
  openDetail: () => void;
  flash: () => void;
}

/**
 * The time to ask ffmpeg for: it answers the first frame starting at or after the time it is
 * given, so asking just before the painted frame's start (the core rounds to milliseconds) gets the
 * frame that was seen. Without a known frame start the element's time is asked.
 */
export function grabTime(painted: Painted): number {
  return painted.exact ? Math.max(0, painted.mediaTime - 0.0005) : painted.mediaTime;
}

const nextFrame = () => new Promise<void>((r) => requestAnimationFrame(() => r()));

/** How long a capture waits for a running seek to end and its frame to show. */
export const SETTLE_MS = 8000;

interface Written {
  name: string;
  time: number;
  target: string;
  relPath: string;
  thumbRel: string | null;
  /** The file the rule export takes over: the thumbnail, else the picture. */
  handedPath: string;
  filePath: string;
  video: VideoView | null;
  logical: number;
  tempId: number;
}

export class Capturer {
  private lastName = '';
  private readonly fileIds = new FileIdLookup();
  private running: Promise<void> = Promise.resolve();

  constructor(private readonly deps: CaptureDeps) {
    // The drawing and read-back are warmed once, on the first paused picture that has settled (no
    // seek running, so the drawing does not meet the web view's decoding of a new position).
    const stop = deps.player.video.onSettled((el) => {
      stop();
      setTimeout(() => warmFrameGrab(el), 0);
    });
  }

  /** Captures run one after another, so that each sees the name the one before it took. */
  capture(): Promise<void> {
    this.running = this.running.then(() => this.captureOnce()).catch((e: unknown) => console.error('[capture]', e));
    return this.running;
  }

  private async captureOnce(): Promise<void> {
    const { player, notify } = this.deps;
    const el = player.element;
    const s = player.state;
    if (!el || !s.src || !s.currentPath) {
      notify(t('player.notice.open.first'));
      return;
    }
    const clock = timer();
    // A playing video is paused for the capture (continuous mode plays on after it): the frame a
    // playing web view reports and the picture it draws can be a frame apart. The web view may move
    // to the paused position with a seek of its own: waiting two animation frames lets it start,
    // and the capture then waits for it to settle.
    const resume = s.captureMode === 'continuous' && !el.paused;
    if (!el.paused) {
      el.pause();
      await nextFrame();
      await nextFrame();
    }
    clock.mark('paused');
    const shown = await this.shownFrame(el, clock.mark);
    if (resume) void ignoreFailure(el.play(), 'the browser may refuse to play; the play button stays');
    if (!shown) {
      notify(t('player.notice.frame.unsettled'));
      return;
    }
    const { painted, state } = shown;
    const filePath = state.currentPath;
    const time = painted.mediaTime;
    const name = shotFileName(filePath, time);
    if (name === this.lastName) {
      notify(t('player.notice.shot.duplicate'));
      return;
    }
    const project = currentProject();
    const raw = rawDir(project);
    if (!raw) {
      notify(t('player.notice.no.work.dir'));
      return;
    }
    // The files' targets are asked for while the frame's pixels are read.
    const thumbs = thumbsDir(project);
    const imageTarget = api.shotWriteTarget(raw, name).then(String);
    const thumbTarget = thumbs ? api.shotWriteTarget(thumbs, name).then(String, () => null) : Promise.resolve(null);
    imageTarget.catch(() => undefined);
    let frame = shown.drawn ? readDrawn(shown.drawn, clock.mark) : null;
    const src = frame ? 'canvas' : 'ffmpeg';
    if (!frame) {
      if (!state.ffmpeg) {
        notify(t('player.notice.shot.blocked.no.ffmpeg'));
        return;
      }
      try {
        frame = await ffmpegFrame(filePath, grabTime(painted), state.ffmpeg);
      } catch (e) {
        notify(t('player.notice.shot.failed', { detail: errorMessage(e) }));
        return;
      }
    }
    const image = frame;
    // The picture and its thumbnail are written (the core encodes a drawn frame's pixels) side by
    // side; a thumbnail that cannot be made or written leaves the shot without one.
    const writeImage = imageTarget.then(async (target) => {
      clock.mark('target');
      await image.save(target);
      clock.mark('written');
      return target;
    });
    const writeThumb = thumbTarget.then(async (target) => {
      try {
        const written = target !== null && (await image.saveThumb(target));
        clock.mark('thumb');
        return written ? target : null;
      } catch {
        return null;
      }
    });
    let target: string;
    let thumbPath: string | null;
    try {
      [target, thumbPath] = await Promise.all([writeImage, writeThumb]);
    } catch (e) {
      notify(t('player.notice.shot.save.failed', { detail: errorMessage(e) }));
      return;
    }
    clock.mark('saved');
    // The name counts as taken once its files are written: a second Enter at the same moment
    // while the record is still being stored is the duplicate.
    this.lastName = name;
    const now = Date.now();
    const logical = logicalOf({ ...state, time });
    // The strip shows the thumbnail while the shot is stored: decoding the whole picture for a
    // cell of the strip cost the web view as much as the capture's own work.
    const tempId = this.deps.strip.addPlaceholder(
      name,
      `${assetUrl(target)}?v=${now}`,
      logical,
      thumbPath && `${assetUrl(thumbPath)}?v=${now}`,
    );
    report('SHOT_TIMING', {
      ...clock.marks,
      w: image.width,
      h: image.height,
      ready: shown.el.readyState,
      ...(image.bytes ? { pngKB: Math.round(image.bytes.length / 1024) } : {}),
      src,
    });
    void this.commit({
      name,
      time,
      target,
      relPath: caseRelativePath(target),
      thumbRel: thumbPath && caseRelativePath(thumbPath),
      handedPath: thumbPath ?? target,
      filePath,
      video: state.video,
      logical,
      tempId,
    });
  }

  /**
   * The frame on screen and, when the web view draws it, its picture drawn on a canvas: a running
   * seek is waited for (at most SETTLE_MS) and the settled picture is drawn. Null when no picture
   * settled in time.
   */
  private async shownFrame(
    el: HTMLVideoElement,
    mark: (label: string) => void,
  ): Promise<{ painted: Painted; drawn: Drawn | null; state: PlayerSnapshot; el: HTMLVideoElement } | null> {
    const { player } = this.deps;
    // The shot is named by the start of the painted frame, which needs the file's own rate.
    await player.rateSettled(player.state.currentPath, SETTLE_MS);
    mark('rate');
    const painted = await player.video.settle(SETTLE_MS);
    mark('settled');
    // A step may have moved into another file meanwhile: its element is the one on screen.
    const now = player.video.el ?? el;
    if (!painted) return null;
    const drawn = drawVideo(now);
    mark('draw');
    return { painted, drawn, state: player.state, el: now };
  }

  private async commit(w: Written): Promise<void> {
    const { player, strip, notify } = this.deps;
    const clock = timer();
    setTimeout(() => report('SHOT_MAINBLOCK', { after: Math.round(clock.since()) }), 0);
    const fileId = await this.fileIds.of(w.video, w.filePath);
    clock.mark('fileid');
    if (!fileId) {
      const keys =
        Object.keys(w.video?.fileIds ?? {})
          .slice(0, 3)
          .join(' | ') || t('player.notice.no.file.ids');
      notify(t('player.notice.shot.no.file', { path: w.filePath, cur: w.video?.id || '-', keys }));
      console.warn('shot_upsert 跳过：找不到物理文件 id', w.filePath);
      void strip.resolvePlaceholder(w.tempId, null);
      return;
    }
    const queued = performance.now();
    setTimeout(() => report('UPSERT_BLOCK', { delay: Math.round(performance.now() - queued) }), 0);
    const beat = { beats: 0, gap: 0, last: performance.now() };
    const ticker = setInterval(() => {
      const now = performance.now();
      beat.gap = Math.max(beat.gap, now - beat.last);
      beat.last = now;
      beat.beats += 1;
    }, 100);
    const record = newShotRecord({
      fileId,
      relPath: w.relPath,
      thumbRelPath: w.thumbRel,
      name: w.name,
      timeSecs: w.time,
    });
    const tSend = Date.now();
    let stored: Shot;
    try {
      stored = (await api.shotUpsert(record)) as Shot;
    } catch (e) {
      console.error('shot_upsert 失败', e);
      notify(t('player.notice.shot.record.failed', { detail: errorMessage(e) }));
      void strip.resolvePlaceholder(w.tempId, null);
      return;
    } finally {
      clearInterval(ticker);
    }
    const ipc = Date.now() - tSend;
    clock.mark('db');
    const single = player.state.captureMode === 'single';
    if (single) player.pause();
    const tags = { ms: 0, gap: 0, err: '' };
    const tagIds = [...new Set(strip.captureTagIds())];
    if (tagIds.length > 0) applyCaptureTags(stored.id, tagIds, tags);
    clock.mark('tags');
    report('SHOT_PRESET', {
      vid: w.video?.id ?? '',
      cur: player.state.video?.id ?? '',
      proj: player.state.project.id,
      preset: tagIds,
      shot: stored.id,
      err: tags.err,
    });
    this.deps.flash();
    const handed = pushNewCapture({ name: w.name, path: w.handedPath });
    strip.select(stored.id);
    clock.mark('detail');
    if (single) this.deps.openDetail();
    else
      notify(t('player.notice.shot.continuous', { n: String(strip.get().entries.filter((e) => e.id > 0).length + 1) }));
    await strip.resolvePlaceholder(w.tempId, stored.id);
    clock.mark('end');
    report('SHOT_COMMIT', {
      ...clock.marks,
      ipc,
      gap: Math.round(beat.gap),
      beats: beat.beats,
      tagsIpc: tags.ms,
      tagsGap: tags.gap,
      assemble: handed,
      tSend,
      tRes: tSend + ipc,
    });
  }
}
