// The player's captures handed to the rule export: read back from the files written for them.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetMediaBase } from '../../../api/media';
import { setBridge } from '../../../platform/bridge';
import { installFakeBridge, ok } from '../../../testing/fakeBridge';
import { pushNewCapture } from '../../workspace/player/handover';
import type { ShotMetaRow } from '../../../api/records';
import { shotPictureSource, takeHandedPictures } from './pictures';

/** The first bytes of a PNG of the given size (signature and IHDR), enough for its header. */
function pngHead(width: number, height: number): Uint8Array {
  const bytes = new Uint8Array(33);
  bytes.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]);
  const view = new DataView(bytes.buffer);
  view.setUint32(16, width);
  view.setUint32(20, height);
  return bytes;
}

beforeEach(() => {
  const fake = installFakeBridge();
  fake.commands.media_server_base = () => ok('http://127.0.0.1:9/tok');
  resetMediaBase();
});
afterEach(() => {
  vi.unstubAllGlobals();
  setBridge(null);
});

describe('the captures handed to the rule export', () => {
  it('reads each written file in order, reports one that cannot be read by name, and hands each over once', async () => {
    const fetchMock = vi.fn(async (url: string) =>
      url.includes('gone')
        ? new Response('not found', { status: 404 })
        : new Response(pngHead(480, 270) as BodyInit, { status: 200 }),
    );
    vi.stubGlobal('fetch', fetchMock);
    pushNewCapture({ name: 'cam@1.00.png', path: '/case/m/shots/.thumbs/cam@1.00.png' });
    pushNewCapture({ name: 'cam@2.00.png', path: '/case/m/shots/.thumbs/gone.png' });

    const { pictures, failures } = await takeHandedPictures();
    expect(pictures.map(({ name, mime, width, height }) => ({ name, mime, width, height }))).toEqual([
      { name: 'cam@1.00.png', mime: 'image/png', width: 480, height: 270 },
    ]);
    expect(failures.map((f) => f.name)).toEqual(['cam@2.00.png']);
    expect(fetchMock.mock.calls[0]?.[0]).toBe(
      'http://127.0.0.1:9/tok/stream?path=%2Fcase%2Fm%2Fshots%2F.thumbs%2Fcam%401.00.png',
    );
    expect(await takeHandedPictures()).toEqual({ pictures: [], failures: [] });
  });
});

describe('the shots of a rule export', () => {
  it('a shot of known size is named by its file and read only when loaded; one of unknown size is read at once', async () => {
    const fetchMock = vi.fn(async () => new Response(pngHead(480, 270) as BodyInit, { status: 200 }));
    vi.stubGlobal('fetch', fetchMock);
    const known = { name: 'cam@1.00.png', width: 1920, height: 1080 } as ShotMetaRow;
    const source = await shotPictureSource(known, '/case/raw');
    expect(fetchMock).not.toHaveBeenCalled();
    expect(source && 'path' in source && [source.name, source.path, source.width, source.height]).toEqual([
      'cam@1.00.png',
      '/case/raw/cam@1.00.png',
      1920,
      1080,
    ]);
    const loaded = source && 'load' in source ? await source.load() : null;
    expect(loaded && [loaded.name, loaded.mime, loaded.width, loaded.height]).toEqual([
      'cam@1.00.png',
      'image/png',
      1920,
      1080,
    ]);

    const unknown = await shotPictureSource({ name: 'cam@2.00.png' } as ShotMetaRow, '/case/raw');
    expect(unknown && !('path' in unknown) && [unknown.name, unknown.width, unknown.height]).toEqual([
      'cam@2.00.png',
      480,
      270,
    ]);
  });
});
