// The program maker's support service: release information and consented diagnostics reports.
// Its base address is a build setting (VITE_SUPPORT_BASE); without one the page never contacts it.

export function supportBase(): string {
  const configured = import.meta.env.VITE_SUPPORT_BASE;
  return typeof configured === 'string' ? configured.replace(/\/+$/, '') : '';
}
