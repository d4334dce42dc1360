// The images tool's own failures: the run's text ("Error: " and the message), the tag of a missing
// temporary file, and the tool's text for a worker that stops without a message.
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { resetMediaBase } from '../../../api/media';
import { buildPictureDocx } from '../../../documents/docxExport';
import { FakeWorker, createWorker, picture, until } from '../../../documents/pipelineFixtures';
import { setBridge } from '../../../platform/bridge';
import { fail, installFakeBridge, ok, type FakeBridge } from '../../../testing/fakeBridge';
import { runFailureText } from './useGeneration';

let fake: FakeBridge;
beforeEach(() => {
  FakeWorker.all = [];
  resetMediaBase();
  fake = installFakeBridge();
  fake.commands.media_server_base = () => ok('http://127.0.0.1:9/tok');
  fake.commands.docx_temp_path = () => ok('/tmp/vellicor-docx/docx-1.tmp');
  vi.stubGlobal(
    'fetch',
    vi.fn(async () => new Response('no', { status: 500 })),
  );
});
afterEach(() => {
  setBridge(null);
  vi.unstubAllGlobals();
});

const build = () =>
  buildPictureDocx(
    [picture('a')],
    { cols: 1, rows: 1, marginPt: 36 },
    {
      createWorker,
      packFailure: 'Failed to package the docx',
      tempFailureTag: '[docxTempPath] ',
    },
  ).then(
    () => 'built',
    (e: unknown) => runFailureText(e),
  );

it('no temporary file: "Error: [docxTempPath] " and the failure', async () => {
  fake.commands.docx_temp_path = () =>
    fail({ code: 'FILE.WRITE_FAILED', detail: 'disk full', params: { path: '/tmp/d' } });
  expect(await build()).toBe('Error: [docxTempPath] Could not write /tmp/d: disk full');
});

it.each([
  ['a worker that stops without a message', (w: FakeWorker) => w.crash(), 'Error: Failed to package the docx'],
  ['a worker error', (w: FakeWorker) => w.answer({ type: 'error', error: 'RangeError: x' }), 'Error: RangeError: x'],
  [
    'a chunk that cannot be written',
    (w: FakeWorker) => w.answer({ type: 'chunk', data: new Uint8Array(3) }),
    'Error: [writeBytesHttp] Write failed (HTTP 500)',
  ],
])('%s', async (_what, act, text) => {
  const shown = build();
  await until(() => FakeWorker.all[0]?.posted.length === 1);
  act(FakeWorker.all[0]!);
  expect(await shown).toBe(text);
  expect(fake.namesCalled().filter((c) => c.startsWith('docx_'))).toEqual(['docx_temp_path', 'docx_abort']);
});
