// Failures collected by index.html before the interface ran, reported once at boot.
import { reportDiagnostic } from '../api/diagnostics';

export function bootErrors(): string[] {
  const list = (window as unknown as { __bootErrors?: unknown }).__bootErrors;
  return Array.isArray(list) ? list.map(String) : [];
}

/** Reports "BOOT_JS_ERROR" with the first five collected texts joined by " | ", when there are any. */
export function reportBootErrors(): void {
  const list = bootErrors();
  if (list.length > 0) void reportDiagnostic('BOOT_JS_ERROR', list.slice(0, 5).join(' | '));
}
