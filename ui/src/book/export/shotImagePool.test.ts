import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInPool, type ShotRender, type ShotRenderRequest } from './shotImagePool';
import type { RenderedImage } from './shotPicture';

vi.mock('./shotPicture', () => ({
  // The page's own rendering, recognisable by its MIME type.
  renderShotImage: async (bytes: Uint8Array) => ({ bytes, mime: 'on/page', w: 1, h: 1 }),
}));

/** A worker that answers only when told to, and remembers what it was given. */
class HeldWorker {
  static all: HeldWorker[] = [];
  onmessage: ((e: MessageEvent) => void) | null = null;
  onerror: ((e: Event) => void) | null = null;
  requests: ShotRenderRequest[] = [];
  transfers: unknown[][] = [];
  terminated = false;
  constructor() {
    HeldWorker.all.push(this);
  }
  postMessage(request: ShotRenderRequest, transfer: unknown[] = []) {
    this.requests.push(request);
    this.transfers.push(transfer);
  }
  answer(k: number) {
    const { id, bytes } = this.requests[k]!;
    const image: RenderedImage = { bytes, mime: 'in/worker', w: id, h: id };
    this.onmessage?.({ data: { id, image } } as MessageEvent);
  }
  fail() {
    this.onerror?.({ preventDefault: () => {} } as Event);
  }
  terminate() {
    this.terminated = true;
  }
}

const tick = () => new Promise((r) => setTimeout(r, 0));
const job = (id: number, readable = true): ShotRender => ({
  id,
  read: async () => (readable ? new Uint8Array([id]) : null),
  maxWidth: 100,
  annotations: null,
  mime: 'image/jpeg',
});

afterEach(() => {
  HeldWorker.all = [];
  vi.unstubAllGlobals();
});

describe('shot image pool', () => {
  it('gives each worker one shot at a time, hands the bytes over and answers every shot by id', async () => {
    vi.stubGlobal('Worker', HeldWorker);
    const answers = new Map<number, string | null>();
    const done = renderInPool([job(1), job(2, false), job(3), job(4)], {
      workers: 2,
      createWorker: () => new HeldWorker() as unknown as Worker,
      onImage: (id, image) => answers.set(id, image ? `${image.mime} ${image.w}` : null),
    });
    await tick();
    const [a, b] = HeldWorker.all;
    // The unreadable shot 2 never reaches a worker; each worker holds one request, and shot 3 is
    // read ahead for the first.
    expect(HeldWorker.all.map((w) => w.requests.map((r) => r.id))).toEqual([[1], [4]]);
    expect(answers.get(2)).toBeNull();
    expect(a!.transfers[0]).toEqual([a!.requests[0]!.bytes.buffer]);
    b!.answer(0);
    a!.answer(0);
    await tick();
    expect(a!.requests.map((r) => r.id)).toEqual([1, 3]);
    a!.answer(1);
    await done;
    expect([...answers].sort()).toEqual([
      [1, 'in/worker 1'],
      [2, null],
      [3, 'in/worker 3'],
      [4, 'in/worker 4'],
    ]);
    expect(HeldWorker.all.every((w) => w.terminated)).toBe(true);
  });

  it('renders on the page where no worker starts, and the shots of a failed worker too', async () => {
    const answers = new Map<number, string | undefined>();
    const onImage = (id: number, image: RenderedImage | null) => answers.set(id, image?.mime);
    await renderInPool([job(1), job(2)], { workers: 2, onImage });
    expect([...answers.values()]).toEqual(['on/page', 'on/page']);

    vi.stubGlobal('Worker', HeldWorker);
    answers.clear();
    const done = renderInPool([job(1), job(2), job(3)], {
      workers: 1,
      createWorker: () => new HeldWorker() as unknown as Worker,
      onImage,
    });
    await tick();
    HeldWorker.all[0]!.fail();
    await done;
    expect([...answers]).toEqual([
      [1, 'on/page'],
      [2, 'on/page'],
      [3, 'on/page'],
    ]);
    expect(HeldWorker.all[0]!.requests.map((r) => r.id)).toEqual([1]);
  });
});
