// @vitest-environment node
import { PDFDocument } from 'pdf-lib';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { LayoutPage } from '../../layout/types';
import type { PageDrawRequest } from './drawPage';
import { exportPdf } from './exportPdf';

/** A JPEG header pdf-lib accepts (it does not decode), told apart by a comment of its own. */
function jpegOf(tag: string): Uint8Array {
  const text = [...tag].map((c) => c.charCodeAt(0));
  const sof = [0xff, 0xc0, 0x00, 0x11, 8, 0, 1, 0, 1, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1];
  return Uint8Array.from([0xff, 0xd8, 0xff, 0xfe, 0, text.length + 2, ...text, ...sof, 0xff, 0xd9]);
}

/** A worker that answers only when told to, and remembers what it was given. */
class HeldWorker {
  static all: HeldWorker[] = [];
  onmessage: ((e: MessageEvent) => void) | null = null;
  onerror: ((e: Event) => void) | null = null;
  requests: PageDrawRequest[] = [];
  terminated = false;
  constructor() {
    HeldWorker.all.push(this);
  }
  postMessage(request: PageDrawRequest) {
    this.requests.push(request);
  }
  answer(jpeg: Uint8Array | null = null) {
    const { index } = this.requests.at(-1)!;
    this.onmessage?.({ data: { index, jpeg: jpeg ?? jpegOf(`page-${index}`) } } as MessageEvent);
  }
  terminate() {
    this.terminated = true;
  }
}

const page = (i: number, pictures: string[] = []): LayoutPage =>
  ({
    w: 500 + i,
    h: 700,
    items: pictures.map((src, k) => ({ kind: 'image', blockId: 'g', shotId: k, x: 0, y: 0, w: 10, h: 10, src })),
  }) as unknown as LayoutPage;

const tick = () => new Promise((r) => setTimeout(r, 0));
async function until(ready: () => boolean) {
  for (let i = 0; i < 100 && !ready(); i += 1) await tick();
}
const run = (pages: LayoutPage[], onPage?: (done: number, total: number) => void) =>
  exportPdf(pages, { workers: 2, createWorker: () => new HeldWorker() as unknown as Worker, onPage });

afterEach(() => {
  HeldWorker.all = [];
  vi.unstubAllGlobals();
});

describe('the PDF drawn in workers', () => {
  it('places pages in their order whatever order the workers answer in, with their pictures read once', async () => {
    vi.stubGlobal('Worker', HeldWorker);
    const fetched: string[] = [];
    vi.stubGlobal('fetch', async (src: string) => {
      fetched.push(src);
      return new Response(src === 'gone' ? null : new Uint8Array([1, 2, 3]), { status: src === 'gone' ? 404 : 200 });
    });
    const progress: number[] = [];
    const done = run([page(0, ['a', 'a', 'gone']), page(1), page(2, ['b'])], (n) => progress.push(n));
    const holder = (index: number) => () => HeldWorker.all.find((w) => w.requests.at(-1)?.index === index);
    await until(() => Boolean(holder(0)() && holder(1)()));
    // Page 1 is answered before page 0: nothing is placed until page 0 is.
    holder(1)()!.answer();
    await tick();
    expect(progress).toEqual([]);
    holder(0)()!.answer();
    await until(() => Boolean(holder(2)()) && progress.length === 2);
    expect(progress).toEqual([1, 2]);
    holder(2)()!.answer();
    const bytes = await done;

    expect(progress).toEqual([1, 2, 3]);
    expect(fetched.sort()).toEqual(['a', 'b', 'gone']);
    const files = HeldWorker.all.flatMap((w) => w.requests).find((r) => r.index === 0)!.files;
    expect(files.map((f) => [f.src, f.bytes?.length ?? null])).toEqual([
      ['a', 3],
      ['gone', null],
    ]);
    // Each page holds its own drawing: the pictures are stored in page order.
    const text = new TextDecoder('latin1').decode(bytes);
    const order = [0, 1, 2].map((i) => text.indexOf(`page-${i}`));
    expect(order.every((at, k) => at > 0 && (k === 0 || at > order[k - 1]!))).toBe(true);
    const pdf = await PDFDocument.load(bytes);
    expect(pdf.getPages().map((p) => p.getWidth())).toEqual([500, 501, 502]);
    expect(HeldWorker.all.every((w) => w.terminated)).toBe(true);
  });

  it.each([
    ['a page no worker could draw', 'canvas 导出失败', null],
    ['a stop heard between pages', 'stopped', 'stop'],
  ])('fails on %s and stops the workers', async (_, message, how) => {
    vi.stubGlobal('Worker', HeldWorker);
    const onPage = () => {
      if (how === 'stop') throw new Error('stopped');
    };
    const done = run([page(0), page(1), page(2)], onPage);
    await tick();
    const worker = HeldWorker.all[0]!;
    if (how === 'stop') worker.answer();
    else worker.onmessage?.({ data: { index: 0, jpeg: null } } as MessageEvent);
    await expect(done).rejects.toThrow(message);
    expect(HeldWorker.all.every((w) => w.terminated)).toBe(true);
  });
});
