// Stand-in workers and pictures shared by the document pipeline tests.
import { expect } from 'vitest';
import type { PictureImage } from '../workers/types';

/** A stand-in worker: the test answers the messages the page posts. */
export class FakeWorker {
  static all: FakeWorker[] = [];
  posted: unknown[] = [];
  transfers: unknown[][] = [];
  terminated = false;
  onmessage: ((e: MessageEvent) => void) | null = null;
  onerror: ((e: ErrorEvent) => void) | null = null;
  constructor() {
    FakeWorker.all.push(this);
  }
  postMessage(m: unknown, transfer: unknown[] = []) {
    this.posted.push(m);
    this.transfers.push(transfer);
  }
  terminate() {
    this.terminated = true;
  }
  answer(data: unknown) {
    this.onmessage?.({ data } as MessageEvent);
  }
  crash() {
    this.onerror?.({} as ErrorEvent);
  }
}
export const createWorker = () => new FakeWorker() as unknown as Worker;
export const tick = () => new Promise((r) => setTimeout(r, 0));
export const until = async (check: () => boolean) => {
  for (let i = 0; i < 200 && !check(); i += 1) await tick();
  expect(check()).toBe(true);
};

export const JPEG = [0xff, 0xd8, 0xff, 1];
export const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
export const picture = (name: string, width = 40, height = 30, signature = JPEG): PictureImage => ({
  name,
  bytes: new Uint8Array(signature),
  width,
  height,
  mime: signature === PNG ? 'image/png' : 'image/jpeg',
});
