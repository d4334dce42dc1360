// The diagnostics reporter. Every report is appended to the core's local diagnostics log. When the
// user has consented, a report of a start-up failure is also sent to the support service, holding
// what the consent covers: the error code and the environment (no detail text, no case data).
// The reporter never throws.
import { shell } from '../platform/shell';
import { api } from './commands';
import { ignoreFailure } from './ignoreFailure';
import { supportBase } from './supportService';

export const DETAIL_LIMIT = 300;

/** Codes that mean the program failed to start: the only ones shared with the support service. */
export const STARTUP_CODES: readonly string[] = ['BOOT_JS_ERROR', 'BOOT_DB_OPEN_FAILED'];

export interface DiagnosticsRecord {
  code: string;
  detail: null;
  app_version: string;
  os: string | null;
  arch: string | null;
  device_model: string | null;
  cpu: string | null;
  memory_mb: number | null;
  webview_ua: string;
  hevc_supported: boolean;
}

function hevcSupported(): boolean {
  try {
    return document.createElement('video').canPlayType('video/mp4; codecs="hev1.1.6.L93.B0"') !== '';
  } catch {
    return false;
  }
}

async function buildRecord(code: string): Promise<DiagnosticsRecord> {
  const [env, version] = await Promise.all([api.diagEnv().catch(() => null), shell.appVersion().catch(() => '')]);
  return {
    code,
    detail: null,
    app_version: typeof version === 'string' ? version : '',
    os: env?.os ?? null,
    arch: env?.arch ?? null,
    device_model: env?.deviceModel ?? null,
    cpu: env?.cpu ?? null,
    memory_mb: env?.memoryMb ?? null,
    webview_ua: navigator.userAgent,
    hevc_supported: hevcSupported(),
  };
}

async function sendRemote(code: string): Promise<void> {
  const base = supportBase();
  if (!base || !STARTUP_CODES.includes(code)) return;
  if ((await api.diagConsentGet()) !== true) return;
  const record = await buildRecord(code);
  void ignoreFailure(
    fetch(`${base}/diagnostics/report`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify(record),
    }),
    'the remote report is best effort',
  );
}

export function reportDiagnostic(code: string, detail?: string | null): Promise<void> {
  const cut = typeof detail === 'string' ? detail.slice(0, DETAIL_LIMIT) : null;
  try {
    void ignoreFailure(api.diagReport(code, cut), 'the local log is best effort');
  } catch {
    // The local log is best effort.
  }
  return ignoreFailure(sendRemote(code), 'the remote report is best effort');
}
