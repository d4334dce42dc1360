// DOM events that the page's parts exchange on the window. Names begin with `qorvex:`;
// events from the core (see platform/coreEvents) carry no prefix.

export const PAGE_EVENTS = {
  project: 'qorvex:project',
  shots: 'qorvex:shots',
  tags: 'qorvex:tags',
  cases: 'qorvex:cases',
  settings: 'qorvex:settings',
  settingsSection: 'qorvex:settings-section',
  demo: 'qorvex:demo',
  demoBlocked: 'qorvex:demo-blocked',
  gotoPlayer: 'qorvex:goto-player',
  gotoSettings: 'qorvex:goto-settings',
  gotoAssemble: 'qorvex:goto-assemble',
  gotoAssembleFiles: 'qorvex:goto-assemble-files',
  gotoAppSettings: 'qorvex:goto-app-settings',
  openGuide: 'qorvex:open-guide',
  helpContact: 'qorvex:help-contact',
  helpVersion: 'qorvex:help-version',
  openAgreement: 'qorvex:open-agreement',
} as const;

export type PageEventName = (typeof PAGE_EVENTS)[keyof typeof PAGE_EVENTS];

/** Dispatches a CustomEvent with the detail, or a plain Event when no detail is given. */
export function emitPageEvent(name: PageEventName, detail?: unknown): void {
  window.dispatchEvent(detail === undefined ? new Event(name) : new CustomEvent(name, { detail }));
}

/** Listens to a page event; the listener receives the detail (undefined for plain events). */
export function onPageEvent(name: PageEventName, fn: (detail: unknown) => void): () => void {
  const listener = (e: Event) => fn(e instanceof CustomEvent ? e.detail : undefined);
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}
