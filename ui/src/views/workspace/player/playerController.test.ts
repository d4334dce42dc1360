// The player controller on the page's fake bridge: opening the current video from its position,
// choosing how a file plays, preparing copies, the dialogs and the position memory.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CaseSnapshot, Project, Video } from '../../../api/records';
import { setBridge } from '../../../platform/bridge';
import * as caseStore from '../../../stores/caseStore';
import { fail, installFakeBridge, ok, type FakeBridge } from '../../../testing/fakeBridge';
import { PlayerController } from './playerController';

const file = (id: number, videoId: string, origin: string) => ({
  id,
  videoId,
  seqIndex: 0,
  fileName: origin.split('/').pop()!,
  originFilepath: origin,
  inCaseFileName: '',
  hash: 'h' + id,
});
const video = (id: string, sortSeq: number, origin: string, position = 0): Video => ({
  id,
  projectId: 'p1',
  kind: 'video',
  sortSeq,
  name: id,
  position,
  done: false,
  addedMs: 10,
  files: [file(sortSeq + 1, id, origin)],
});
const snapshot = (videos: Video[]): CaseSnapshot => ({
  case: { id: 'c1', name: 'Case A', copyVideosToCase: false, updatedMs: 1 },
  projects: [
    {
      id: 'p1',
      caseId: 'c1',
      name: 'p1',
      currentVideoId: 'v1',
      workDir: '/cases/A/p1',
      screenshotDir: '/cases/A/p1/shots',
      outDir: '',
      videos,
    } as Project,
  ],
  watermarks: [],
  projectWatermarks: [],
  watermarkTemplates: [],
});

/** A stand-in for the video element: the fields the player reads and writes. */
const element = (over: Partial<Record<string, unknown>> = {}) =>
  ({
    currentTime: 0,
    duration: 20,
    paused: true,
    ended: false,
    playbackRate: 1,
    error: null,
    play: vi.fn(async () => {}),
    pause: vi.fn(),
    addEventListener: vi.fn(),
    removeEventListener: vi.fn(),
    getAttribute: vi.fn(() => null),
    ...over,
  }) as unknown as HTMLVideoElement;

let fake: FakeBridge;
let player: PlayerController;
let notices: string[];

async function openPlayer(videos: Video[], commands: FakeBridge['commands'] = {}): Promise<PlayerController> {
  fake.commands.case_open = () => ok(snapshot(videos));
  await caseStore.openCase('/cases/A');
  Object.assign(fake.commands, commands);
  fake.calls.length = 0;
  player = new PlayerController((text) => notices.push(text));
  await player.start();
  return player;
}

const argsOf = (cmd: string) => fake.calls.filter((c) => c.cmd === cmd).map((c) => c.args);

beforeEach(() => {
  localStorage.clear();
  notices = [];
  fake = installFakeBridge();
  Object.assign(fake.commands, {
    media_server_base: () => ok('http://m'),
    file_exists: () => ok(true),
    probe_ffmpeg: () => ok(null),
    transcode_default_preset: () => ok('medium'),
  });
});
afterEach(async () => {
  player?.dispose();
  await caseStore.closeCase();
  setBridge(null);
});

describe('player controller', () => {
  it('opens the current video at its stored position and plays it as it is without ffmpeg', async () => {
    await openPlayer([video('v1', 0, '/s/a.mp4', 3)]);
    expect(player.state).toMatchObject({
      currentPath: '/s/a.mp4',
      src: 'http://m/stream?path=%2Fs%2Fa.mp4',
      ffmpeg: null,
      dialog: null,
    });
    expect(fake.namesCalled()).not.toContain('probe_playback');
    const el = element();
    player.attach(el);
    player.events.onLoadedMetadata();
    expect(el.currentTime).toBe(3);
    expect(player.state.duration).toBe(20);
  });

  it('a file the web view cannot play is remuxed quietly and the copy recorded on it', async () => {
    await openPlayer([video('v1', 0, '/s/a.mp4')], {
      probe_ffmpeg: () => ok('/ff'),
      probe_playback: () => ok({ kind: 'remux' }),
      prepare_video_playback: () => ok('/cases/A/p1/cache/a.mp4'),
    });
    await vi.waitFor(() => expect(player.state.src).toBe('http://m/stream?path=%2Fcases%2FA%2Fp1%2Fcache%2Fa.mp4'));
    expect(argsOf('prepare_video_playback')).toEqual([
      {
        video_path: '/s/a.mp4',
        ffmpeg_path: '/ff',
        cache_dir: expect.any(String),
        resource: 'medium',
        webview_hevc: false,
      },
    ]);
    expect(caseStore.currentProject().videos[0].filesMeta['/s/a.mp4']).toMatchObject({
      transcodedPath: 'p1/cache/a.mp4',
      actualProcessing: 'remux',
    });
    expect(player.state).toMatchObject({ busy: false, busyPath: '' });
    expect(notices).toEqual([]);
  });

  it('asks before a transcode; a cancelled copy is silent, another failure is a notice', async () => {
    await openPlayer([video('v1', 0, '/s/a.mp4')], {
      probe_ffmpeg: () => ok('/ff'),
      probe_playback: () => ok({ kind: 'transcode' }),
      prepare_video_playback: () => fail({ code: 'VIDEO.CANCELLED', detail: '' }),
    });
    expect(player.state.dialog).toEqual({ kind: 'confirm', path: '/s/a.mp4' });
    player.confirmTranscode();
    expect(player.state.dialog).toBeNull();
    await vi.waitFor(() => expect(argsOf('prepare_video_playback')).toHaveLength(1));
    await vi.waitFor(() => expect(player.state.busy).toBe(false));
    expect(notices).toEqual([]);
    fake.commands.prepare_video_playback = () => fail({ code: 'VIDEO.TRANSCODE_FAILED', detail: 'broken' });
    player.fixBlackScreen('low', false);
    await vi.waitFor(() => expect(notices).toHaveLength(1));
    expect(argsOf('prepare_video_playback')[1]).toMatchObject({ resource: 'low', webview_hevc: false });
    expect(player.state.src).toBe('');
  });

  it('a missing file opens the missing dialog; deleting the record empties the player', async () => {
    await openPlayer([video('v1', 0, '/s/a.mp4'), video('v2', 1, '/s/b.mp4')], {
      file_exists: (a) => ok(a.path !== '/s/a.mp4'),
    });
    expect(player.state.dialog).toEqual({ kind: 'missing', path: '/s/a.mp4' });
    await vi.waitFor(() => expect([...player.state.missing]).toEqual(['/s/a.mp4']));
    player.deleteMissing();
    expect(player.state).toMatchObject({ dialog: null, video: null, currentPath: '', src: '' });
    expect(player.state.project.videos.map((v) => v.id)).toEqual(['v2']);
    await vi.waitFor(() => expect(argsOf('video_remove')).toEqual([{ video_id: 'v1' }]));
  });

  it('remembers the position on pause and at the end finishes the video and plays the next one', async () => {
    await openPlayer([video('v1', 0, '/s/a.mp4'), video('v2', 1, '/s/b.mp4', 4)]);
    const el = element({ currentTime: 7 });
    player.attach(el);
    player.events.onPlayState(false);
    await vi.waitFor(() => expect(argsOf('video_set_position')).toEqual([{ video_id: 'v1', position: 7 }]));
    player.events.onEnded();
    expect(player.state.dialog).toEqual({ kind: 'ended', name: 'v1', last: false });
    player.confirmEnded();
    await vi.waitFor(() => expect(player.state.src).toBe('http://m/stream?path=%2Fs%2Fb.mp4'));
    expect(argsOf('video_set_done')).toEqual([{ video_id: 'v1', done: true }]);
    // The next video starts from 0 (not its stored 4 s) and plays.
    player.events.onLoadedMetadata();
    expect(el.currentTime).toBe(0);
    expect(el.play).toHaveBeenCalled();
  });

  it("frame steps pressed before the probe names the rate wait for it and then move by the file's frames, in order", async () => {
    let answer: (rate: number) => void = () => {};
    const meta = new Promise<number>((r) => (answer = r));
    await openPlayer([video('v1', 0, '/s/a.mp4')], {
      video_meta: async () => ok({ fps: await meta, baseFps: await meta }),
    });
    const el = element();
    player.attach(el);
    player.events.onLoadedMetadata();
    expect(player.state.rateKnown).toBe(false);
    for (const dir of [1, -1, 1, 1] as const) player.moves.step(dir, true);
    expect(el.currentTime).toBe(0);
    answer(25);
    await vi.waitFor(() => expect(player.state.rateKnown).toBe(true));
    // On, back, on, on at 25 fps: the middle of frame 2 (first reached by the last step), not a
    // frame at the estimated 30.
    await vi.waitFor(() => expect(el.currentTime).toBeCloseTo(2.5 / 25, 6));
  });
});
