import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../platform/bridge';
import { setPresenting } from '../shell/presentation';
import { fail, installFakeBridge, ok, type FakeBridge } from '../testing/fakeBridge';
import { AppError } from './appError';
import { api, removeOwnTemporary, SHOTS_META_WAIT_MS, tidyShellPath } from './commands';
import { COMMAND_KEYS } from './generated/commands.gen';

const REFUSED =
  `caseSaveInfo caseSaveProject caseDeleteProject caseSaveNote caseDeleteNote caseSaveWatermarks docDraftSave
videoAdd videoRemove videoReorder videoRename videoSetName videoSetPosition videoSetDone videoRenameShots videoFileSet
videoFileRelocate videoFileSetTranscoded videoCategoriesSet videoTrustSet removeTranscodeCaches shotUpsert shotRemove
shotRemoveImageSet shotSetThumb shotSetVoice shotSetWatermarks shotSetFocus shotSetFeatured shotCaptionSet shotNoteUpsert
shotNoteDelete shotAnnotationSave shotsRemoveVideo imageSetCreateShots tagCreate tagUpdate tagDelete tagReorder shotTagsSet
shotTagsApply shotTagsPrimary shotTagsClear saveBytes saveScreenshot createDir removeDir removeFile copyFileToDir
copyDirRecursive copyVideoIntoCase docxTempPath docxAppend docxFinish docxAbort saveRebuildHistory saveMergeHistory
saveCompressHistory saveGenDocxHistory saveExtractHistory`.split(/\s+/);

const wrappers = Object.entries(api) as Array<[string, (...a: unknown[]) => Promise<unknown>]>;
const flush = () => new Promise((r) => setTimeout(r, 0));

let fake: FakeBridge;
beforeEach(() => {
  localStorage.clear();
  fake = installFakeBridge();
});
afterEach(() => {
  setBridge(null);
  vi.useRealTimers();
});

describe('api', () => {
  it('has one wrapper per command: 163 distinct commands', async () => {
    for (const [, fn] of wrappers) void fn('x').catch(() => {});
    await flush();
    expect(new Set(fake.namesCalled()).size).toBe(163);
  });

  it('sends only the keys the routing table lists, and reaches every command of the table', async () => {
    for (const [, fn] of wrappers) void fn('x').catch(() => {});
    await flush();
    for (const { cmd, args } of fake.calls) {
      const declared: readonly string[] = COMMAND_KEYS[cmd as keyof typeof COMMAND_KEYS] ?? [];
      expect([cmd, Object.keys(args).filter((key) => !declared.includes(key))]).toEqual([cmd, []]);
    }
    expect(new Set(fake.namesCalled())).toEqual(new Set(Object.keys(COMMAND_KEYS)));
  });

  it('types every argument from the routing table', () => {
    const rejected = [
      // @ts-expect-error a missing argument
      () => api.caseOpen(),
      // @ts-expect-error an argument of the wrong type
      () => api.caseMetaSet('key', 5),
      // @ts-expect-error an argument the command does not take
      () => api.tagList('x'),
      // @ts-expect-error a patch field tag_update does not take
      () => api.tagUpdate(1, { nme: 'A' }),
    ];
    expect(rejected).toHaveLength(4);
  });

  it('refuses exactly the changing wrappers in presentation mode, without calling the core', async () => {
    setPresenting(true);
    const announced = vi.fn();
    window.addEventListener('qorvex:demo-blocked', announced);
    for (const [name, fn] of wrappers) {
      fake.calls.length = 0;
      const result = fn('x').then(
        () => 'ran',
        (e: Error) => e.message,
      );
      await flush();
      if (REFUSED.includes(name)) {
        expect([name, await result, fake.calls.length]).toEqual([name, 'DEMO_BLOCKED', 0]);
      } else {
        expect([name, fake.calls.length]).toEqual([name, 1]);
      }
    }
    expect(announced).toHaveBeenCalledTimes(REFUSED.length);
    window.removeEventListener('qorvex:demo-blocked', announced);
  });

  it("removing the page's own temporary document is not refused in presentation mode", async () => {
    setPresenting(true);
    try {
      fake.calls.length = 0;
      await expect(api.removeFile('/tmp/合并文档_1.docx')).rejects.toThrow('DEMO_BLOCKED');
      await removeOwnTemporary('/tmp/合并文档_1.docx');
      expect(fake.calls).toEqual([{ cmd: 'remove_file', args: { path: '/tmp/合并文档_1.docx' } }]);
    } finally {
      setPresenting(false);
    }
  });

  it('the refused wrappers run once presentation mode is off', async () => {
    setPresenting(false);
    await api.shotUpsert({ relPath: 'a.png' });
    expect(fake.calls).toEqual([{ cmd: 'shot_upsert', args: { shot: { relPath: 'a.png' } } }]);
  });

  it.each([
    [
      'positional keys',
      () => api.videoFileRelocate('v', 0, '/n', 'h', 5, 1, 2),
      'video_file_relocate',
      {
        video_id: 'v',
        seq_index: 0,
        new_path: '/n',
        new_hash: 'h',
        new_size_bytes: 5,
        new_created_ms: 1,
        new_modified_ms: 2,
      },
    ],
    ['missing argument sent as null', () => api.probeFfmpeg(), 'probe_ffmpeg', { override_path: null }],
    [
      'force defaults to true',
      () => api.caseFixVideoPaths('/c'),
      'case_fix_video_paths',
      { case_dir: '/c', force: true },
    ],
    [
      'merge defaults',
      () => api.mergeDocx(['/a'], '/o'),
      'merge_docx',
      { paths: ['/a'], out_path: '/o', use_first_header: true, restart_page_num: false },
    ],
    [
      'playback defaults',
      () => api.prepareVideoPlayback('/v', null, undefined, ''),
      'prepare_video_playback',
      { video_path: '/v', ffmpeg_path: null, cache_dir: null, resource: 'auto', webview_hevc: false },
    ],
    [
      'playback resource kept',
      () => api.prepareVideoPlayback('/v', '/f', '/c', 'low', true),
      'prepare_video_playback',
      { video_path: '/v', ffmpeg_path: '/f', cache_dir: '/c', resource: 'low', webview_hevc: true },
    ],
    [
      'tag patch spread in snake case',
      () => api.tagUpdate(3, { name: 'A', nameLong: 'Alpha', sortOrder: 2 }),
      'tag_update',
      { id: 3, name: 'A', name_long: 'Alpha', sort_order: 2 },
    ],
    ['output folder memory', () => api.rememberOutputDir('/out'), 'set_last_output_dir', { path: '/out' }],
    ['default output folder', () => api.getDefaultOutputDir(), 'default_output_dir', {}],
    ['open file tidied', () => api.openFile('/a/b/'), 'open_file', { path: '/a/b' }],
  ] as const)('%s', async (_n, call, cmd, args) => {
    await call();
    expect(fake.calls).toEqual([{ cmd, args }]);
  });

  it('turns every failure into an AppError', async () => {
    fake.commands.case_open = () => fail({ code: 'DB.OPEN_FAILED', detail: 'x', params: { path: '/c' } });
    fake.commands.case_scan = () => fail('Command case_scan not found');
    fake.commands.tag_list = () => Promise.reject(new Error('channel down'));
    const errors = await Promise.all(
      [api.caseOpen('/c'), api.caseScan('/r'), api.tagList()].map((p) => p.catch((e) => e)),
    );
    for (const e of errors) expect(e).toBeInstanceOf(AppError);
    expect(errors.map((e) => [(e as AppError).code, (e as AppError).detail])).toEqual([
      ['DB.OPEN_FAILED', 'x'],
      ['UNKNOWN', 'Command case_scan not found'],
      ['UNKNOWN', 'channel down'],
    ]);
  });

  it('diagConsentGet answers null for anything but a boolean, and on failure', async () => {
    fake.commands.diag_consent_get = () => ok(true);
    expect(await api.diagConsentGet()).toBe(true);
    fake.commands.diag_consent_get = () => ok(null);
    expect(await api.diagConsentGet()).toBe(null);
    fake.commands.diag_consent_get = () => fail({ code: 'X' });
    expect(await api.diagConsentGet()).toBe(null);
  });
});

describe('tidyShellPath', () => {
  it.each([
    ['/a/b/', '/a/b'],
    ['/a/b\\\\', '/a/b'],
    ['/', '/'],
    ['C:\\', 'C:\\'],
    ['/C:/x/', 'C:/x'],
    ['\\D:\\y', 'D:\\y'],
    ['rel/x', 'rel/x'],
  ])('%s -> %s', (input, output) => {
    expect(tidyShellPath(input)).toBe(output);
  });
});

describe('progress and streams', () => {
  const fire = (name: string, payload?: unknown) =>
    (window as unknown as { __vellicorEvent: (n: string, p: unknown) => void }).__vellicorEvent(name, payload);

  it('analyzeDir forwards progress only while it runs, also when it fails', async () => {
    const seen: unknown[] = [];
    fake.commands.analyze_dir = () => {
      fire('dedup-analyze-progress', { done: 1 });
      return fail({ code: 'DEDUP.CANCELLED' });
    };
    await expect(api.analyzeDir('/d', (p: unknown) => seen.push(p))).rejects.toBeInstanceOf(AppError);
    fire('dedup-analyze-progress', { done: 2 });
    expect(seen).toEqual([{ done: 1 }]);
  });

  it('shotsMetaStream collects batches until done', async () => {
    const counts: number[] = [];
    fake.commands.shots_meta_stream = () => {
      fire('shots-meta-data', [{ id: 1 }, { id: 2 }]);
      fire('shots-meta-data', [{ id: 3 }]);
      setTimeout(() => fire('shots-meta-done'), 5);
      return ok();
    };
    expect(await api.shotsMetaStream('p', (n: number) => counts.push(n))).toEqual([{ id: 1 }, { id: 2 }, { id: 3 }]);
    expect(counts).toEqual([2, 3]);
    fire('shots-meta-data', [{ id: 4 }]);
    expect(counts).toEqual([2, 3]);
  });

  it('shotsMetaStream resolves 30 s after the call when done never comes', async () => {
    vi.useFakeTimers();
    fake.commands.shots_meta_stream = () => {
      fire('shots-meta-data', [{ id: 1 }]);
      return ok();
    };
    const result = api.shotsMetaStream('p');
    await vi.advanceTimersByTimeAsync(SHOTS_META_WAIT_MS - 1);
    let settled = false;
    void result.then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(0);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await result).toEqual([{ id: 1 }]);
  });
});
