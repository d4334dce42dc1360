// The source file of a missing shot and the re-capture loop, against a fake core.
import { afterEach, describe, expect, it } from 'vitest';
import { setBridge } from '../../../platform/bridge';
import type { ProjectView, VideoView } from '../../../stores/caseStore';
import { emptyProjectView } from '../../../stores/projectView';
import { recaptureShots, recoverMessages, removeMissingShot } from './missingShots';
import { sourceFileOf } from './sourceFile';

const video = (id: string, kind: VideoView['kind'], files: Array<[string, number]>): VideoView => ({
  id,
  kind,
  path: files[0][0],
  name: '',
  files: files.map((f) => f[0]),
  filesMeta: {},
  fileIds: Object.fromEntries(files),
  position: 0,
  addedMs: 0,
  done: false,
});

const project: ProjectView = {
  ...emptyProjectView(),
  id: 'p1',
  screenshotDir: '/case/m/shots',
  videos: [
    video('v1', 'video', [
      ['/src/a/clip.mp4', 11],
      ['/src/a/part2.mp4', 12],
    ]),
    video('v2', 'video', [['/src/b/clip.mov', 21]]),
    video('v3', 'images', [['/case/m/shots/raw/pic.png', 31]]),
  ],
};

describe('source file of a shot', () => {
  it.each([
    ['its own file id wins over a shared stem', { fileId: 21, name: 'clip@1.00.png' }, '/src/b/clip.mov'],
    [
      'an unknown id falls back to the first file with the stem',
      { fileId: 99, name: 'clip@1.00.png' },
      '/src/a/clip.mp4',
    ],
    ['a later file of a sequence by stem', { fileId: null, name: 'part2@3.50.png' }, '/src/a/part2.mp4'],
    ['no match', { fileId: null, name: 'other@1.00.png' }, null],
  ])('%s', (_name, shot, path) => expect(sourceFileOf(shot, project)?.path ?? null).toBe(path));
});

describe('re-capture', () => {
  afterEach(() => setBridge(null));

  it('grabs and stores the frames it can and collects one failure per shot it cannot', async () => {
    const calls: Array<[string, Record<string, unknown>]> = [];
    setBridge({
      async invoke(cmd, args) {
        calls.push([cmd, args]);
        if (cmd === 'video_frame_path') {
          if (args.video_path === '/src/a/part2.mp4')
            return { ok: false, error: { code: 'VIDEO.FRAME_FAILED', detail: 'boom' } };
          return { ok: true, value: `/tmp/frames/${String(args.time_secs)}.png` };
        }
        if (cmd === 'save_screenshot') return { ok: true, value: `${String(args.dir)}/${String(args.name)}` };
        return { ok: false, error: 'unexpected' };
      },
      async shell() {
        return { ok: true, value: null };
      },
    });
    const outcome = await recaptureShots(
      [
        { id: 1, fileId: 21, name: 'clip@2.50.png', timeSecs: 2.5 },
        { id: 2, fileId: 31, name: 'pic.png', timeSecs: 0 },
        { id: 3, fileId: 11, name: 'clip@1.00.png', timeSecs: null },
        { id: 4, fileId: 12, name: 'part2@4.00.png', timeSecs: 4 },
        { id: 5, fileId: null, name: 'gone@1.00.png', timeSecs: 1 },
      ],
      project,
    );
    expect(outcome.ok).toBe(1);
    expect(outcome.failures).toHaveLength(4);
    expect(calls.filter(([c]) => c === 'save_screenshot').map(([, a]) => a)).toEqual([
      { dir: '/case/m/shots/raw', name: 'clip@2.50.png', src_path: '/tmp/frames/2.5.png' },
    ]);
    const { message, notice } = recoverMessages(outcome);
    expect(message).toBe('Re-captured 1 screenshot');
    expect(notice).toContain('clip@1.00.png: screenshot timestamp missing');
    expect(notice.split('；')).toHaveLength(4);
  });
});

describe('removing a missing shot', () => {
  afterEach(() => setBridge(null));

  it.each([
    ['an image-set shot is removed by its set', true, ['shot_remove_image_set']],
    ['another shot falls back to the plain removal', false, ['shot_remove_image_set', 'shot_remove']],
  ])('%s', async (_name, imageSet, expected) => {
    const calls: Array<[string, unknown]> = [];
    setBridge({
      async invoke(cmd, args) {
        calls.push([cmd, args.rel_path]);
        return { ok: true, value: cmd === 'shot_remove_image_set' ? imageSet : null };
      },
      async shell() {
        return { ok: true, value: null };
      },
    });
    await removeMissingShot({ id: 1, fileId: 21, name: 'clip@2.50.png', timeSecs: 2.5 }, project);
    expect(calls.map((c) => c[0])).toEqual(expected);
    expect(new Set(calls.map((c) => c[1]))).toEqual(new Set(['/case/m/shots/raw/clip@2.50.png']));
  });
});
