import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../platform/bridge';
import { installFakeBridge, ok, type FakeBridge } from '../testing/fakeBridge';
import { reportDiagnostic } from './diagnostics';

let fake: FakeBridge;
let fetchMock: ReturnType<typeof vi.fn>;
beforeEach(() => {
  fake = installFakeBridge();
  fake.commands.diag_env = () => ok({ os: 'Debian 12', arch: 'x86_64', deviceModel: 'PC', cpu: 'cpu', memoryMb: 8000 });
  fake.shellOps['app.version'] = () => ok('2.1.3');
  fetchMock = vi.fn(async () => new Response('ok'));
  vi.stubGlobal('fetch', fetchMock);
  vi.stubEnv('VITE_SUPPORT_BASE', 'https://support.test/');
});
afterEach(() => {
  setBridge(null);
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

const sentRecords = () => fetchMock.mock.calls.map((c) => JSON.parse((c[1] as RequestInit).body as string));

describe('reportDiagnostic', () => {
  it('logs the first 300 characters locally', async () => {
    await reportDiagnostic('UI_RENDER_ERROR', 'x'.repeat(500));
    expect(fake.calls[0]).toEqual({ cmd: 'diag_report', args: { code: 'UI_RENDER_ERROR', detail: 'x'.repeat(300) } });
    await reportDiagnostic('SHOT_TIMING');
    expect(fake.calls.at(-1)).toEqual({ cmd: 'diag_report', args: { code: 'SHOT_TIMING', detail: null } });
  });

  it.each([
    ['consented start-up failure is sent', 'BOOT_JS_ERROR', true, 1],
    ['no consent: nothing sent', 'BOOT_JS_ERROR', false, 0],
    ['unknown consent: nothing sent', 'BOOT_DB_OPEN_FAILED', null, 0],
    ['other codes stay local', 'DOC_PREVIEW', true, 0],
  ])('%s', async (_n, code, consent, sent) => {
    fake.commands.diag_consent_get = () => ok(consent);
    await reportDiagnostic(code, '/cases/secret/path');
    expect(fetchMock).toHaveBeenCalledTimes(sent);
  });

  it('sends the code and the environment only', async () => {
    fake.commands.diag_consent_get = () => ok(true);
    await reportDiagnostic('BOOT_DB_OPEN_FAILED', 'failed at /cases/Smith v Jones');
    expect(fetchMock.mock.calls[0][0]).toBe('https://support.test/diagnostics/report');
    expect(sentRecords()[0]).toMatchObject({
      code: 'BOOT_DB_OPEN_FAILED',
      detail: null,
      app_version: '2.1.3',
      os: 'Debian 12',
      arch: 'x86_64',
      device_model: 'PC',
      cpu: 'cpu',
      memory_mb: 8000,
    });
    expect(JSON.stringify(sentRecords()[0])).not.toContain('Smith');
  });

  it('never contacts a service that is not configured, and never throws', async () => {
    vi.stubEnv('VITE_SUPPORT_BASE', '');
    fake.commands.diag_consent_get = () => ok(true);
    fake.commands.diag_report = () => Promise.reject(new Error('down'));
    await expect(reportDiagnostic('BOOT_JS_ERROR', 'x')).resolves.toBeUndefined();
    expect(fetchMock).not.toHaveBeenCalled();
  });
});
