import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../i18n/translate';
import { setBridge } from '../platform/bridge';
import * as store from '../stores/caseStore';
import { installFakeBridge, ok, type FakeBridge } from '../testing/fakeBridge';
import { AppFrame } from './AppFrame';
import { registerBackgroundTask } from './navGuard';
import { setPresenting } from './presentation';
import { INITIAL_NAVIGATION, navigationStore, setWorkspaceTab } from './navigation';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let fake: FakeBridge;
let root: Root;
let host: HTMLDivElement;

// Dialogs render into the document's body, outside the host.
const $ = (sel: string) => document.querySelector(sel) as HTMLElement | null;
const click = async (sel: string) => act(async () => $(sel)!.click());
const emit = async (name: string, detail?: unknown) =>
  act(async () => window.dispatchEvent(detail === undefined ? new Event(name) : new CustomEvent(name, { detail })));

async function mount() {
  host = document.createElement('div');
  document.body.appendChild(host);
  root = createRoot(host);
  await act(async () => root.render(<AppFrame />));
}

async function openCase() {
  fake.commands.case_open = () =>
    ok({
      case: { id: 'c1', name: 'Smith v Jones', copyVideosToCase: false },
      projects: [],
      watermarks: [],
      projectWatermarks: [],
      watermarkTemplates: [],
    });
  await act(async () => void (await store.openCase('/cases/S')));
}

// The settings store takes what storage holds on `qorvex:settings`.
const storeSettings = (value: object) => {
  localStorage.setItem('qorvex.settings', JSON.stringify(value));
  window.dispatchEvent(new Event('qorvex:settings'));
};

beforeEach(() => {
  localStorage.clear();
  window.dispatchEvent(new Event('qorvex:settings'));
  setLanguage('en-US');
  fake = installFakeBridge();
  fake.shellOps['app.version'] = () => ok('2.1.3');
});
afterEach(async () => {
  await act(async () => root.unmount());
  host.remove();
  await store.closeCase();
  setPresenting(false);
  navigationStore.set(INITIAL_NAVIGATION);
  setBridge(null);
});

describe('application frame', () => {
  it('starts on the cases page with the view slot and switches pages', async () => {
    localStorage.setItem('qorvex.trust.title.', 'old');
    await mount();
    expect(localStorage.getItem('qorvex.trust.title.')).toBeNull();
    expect($('.tb-title')!.textContent).toBe('Cases');
    expect($('[data-testid=view-unavailable]')!.textContent).toBe('This view is not available yet.');
    await click('[data-page=toolbox]');
    expect([$('.tb-title')!.textContent, $('main')!.dataset.page]).toEqual(['Toolbox', 'toolbox']);
    await click('[data-page=help]');
    expect($('.tb-title')!.textContent).toBe('Help center');
  });

  it('re-renders in a new language', async () => {
    await mount();
    await act(async () => void setLanguage('zh-CN'));
    expect($('[data-page=settings]')!.textContent).toBe('设置');
  });

  it('applies a stored zoom and stores a chosen one', async () => {
    storeSettings({ uiZoom: 2 });
    await mount();
    expect(fake.shellCalls).toContainEqual({ op: 'webview.setZoom', args: { scale: 1.25 } });
    const select = $('.tb-zoom select') as HTMLSelectElement;
    await act(async () => {
      select.value = '0.9';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(JSON.parse(localStorage.getItem('qorvex.settings')!).uiZoom).toBe(0.9);
  });

  it('shows a stored zoom between the steps as its nearest step, and applies that step when chosen', async () => {
    storeSettings({ uiZoom: 0.876 });
    await mount();
    expect(fake.shellCalls).toContainEqual({ op: 'webview.setZoom', args: { scale: 0.88 } });
    const select = $('.tb-zoom select') as HTMLSelectElement;
    expect(select.selectedOptions[0].textContent).toBe('90%');
    expect([...select.options].filter((o) => !o.hidden).map((o) => o.textContent)).toEqual([
      '60%',
      '75%',
      '80%',
      '90%',
      '100%',
      '110%',
      '125%',
    ]);
    await act(async () => {
      select.value = '0.9';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    expect(fake.shellCalls.at(-1)).toEqual({ op: 'webview.setZoom', args: { scale: 0.9 } });
    expect(JSON.parse(localStorage.getItem('qorvex.settings')!).uiZoom).toBe(0.9);
    expect([select.selectedOptions[0].textContent, select.options.length]).toEqual(['90%', 7]);
  });

  it('moves the window once the pointer travels from the bar, and maximises on a double click', async () => {
    await mount();
    const ops = () => fake.shellCalls.map((c) => c.op);
    const drags = () => ops().filter((op) => op === 'window.startDragging').length;
    const mouse = (type: string, el: Element, init: MouseEventInit = {}) =>
      act(async () => void el.dispatchEvent(new MouseEvent(type, { bubbles: true, button: 0, buttons: 1, ...init })));
    const bar = $('.tb-drag')!;
    await mouse('mousedown', bar, { screenX: 100, screenY: 10 });
    await mouse('mousemove', bar, { screenX: 103, screenY: 13 });
    expect(drags()).toBe(0);
    await mouse('mousemove', bar, { screenX: 104, screenY: 10 });
    await mouse('mousemove', bar, { screenX: 140, screenY: 10 });
    expect(drags()).toBe(1);
    // A press released where it began, or one on the bar's controls, never moves the window.
    await mouse('mousedown', bar, { screenX: 100, screenY: 10 });
    await mouse('mouseup', bar, { screenX: 100, screenY: 10, buttons: 0 });
    await mouse('mousemove', bar, { screenX: 160, screenY: 10 });
    await mouse('mousedown', $('.tb-zoom select')!, { screenX: 100, screenY: 10 });
    await mouse('mousemove', bar, { screenX: 160, screenY: 10 });
    expect(drags()).toBe(1);

    fake.shellOps['window.isMaximized'] = () => ok(true);
    await mouse('dblclick', $('.tb-window button')!, { detail: 2 });
    expect(ops()).not.toContain('window.toggleMaximize');
    await mouse('dblclick', bar, { detail: 2 });
    expect(ops().filter((op) => op === 'window.toggleMaximize')).toHaveLength(1);
    expect($('.tb-window button:nth-child(2)')!.textContent).toBe('❐');
  });

  it('shows the workspace with the case name, and refuses the duplicates tab while presenting', async () => {
    await mount();
    await openCase();
    await click('[data-tab=player]');
    expect($('main')!.dataset.level).toBe('workspace');
    expect($('.tb-case')!.textContent).toBe('Smith v Jones');
    expect($('.sidebar')!.className).toContain('collapsed');

    await click('[data-testid=presentation]');
    expect($('.tb-badge')!.textContent).toBe('PRESENTING');
    await click('[data-tab=dedup]');
    expect($('[data-testid=notice]')!.textContent).toBe('Presentation mode: editing is off');
    expect($('[data-tab=player]')!.className).toContain('active');
  });

  it('expanding by hand turns auto-hide off so tabs no longer move the sidebar', async () => {
    await mount();
    await openCase();
    await click('[data-tab=doc]');
    expect($('.sidebar')!.className).toContain('collapsed');
    await click('.tb-expand');
    expect(localStorage.getItem('qorvex.side.autohide')).toBe('0');
    await act(async () => setWorkspaceTab('classify'));
    expect($('.sidebar')!.className).not.toContain('collapsed');
  });

  it('in a narrow window the document tab folds an open sidebar, and opening it lays it over the view', async () => {
    localStorage.setItem('qorvex.side.autohide', '0');
    localStorage.setItem('qorvex.side.collapsed', '0');
    const width = window.innerWidth;
    try {
      await mount();
      await openCase();
      await click('[data-tab=doc]');
      expect($('.sidebar')!.className).not.toContain('collapsed');
      window.innerWidth = 900;
      await act(async () => window.dispatchEvent(new Event('resize')));
      expect($('.sidebar')!.className).toContain('collapsed');
      await click('.tb-expand');
      expect($('.sidebar')!.className).toBe('sidebar over');
      expect($('.side-spacer')).not.toBeNull();
      expect(localStorage.getItem('qorvex.side.collapsed')).toBe('0');
      // Another tab has room for it beside the view again.
      await act(async () => setWorkspaceTab('classify'));
      expect($('.sidebar')!.className).toBe('sidebar');
      expect($('.side-spacer')).toBeNull();
    } finally {
      window.innerWidth = width;
    }
  });

  it('asks before leaving while a background task runs', async () => {
    await mount();
    const release = registerBackgroundTask();
    await click('[data-page=toolbox]');
    expect($('.dialog-title')!.textContent).toBe('Background task in progress');
    await click('.dialog-buttons button:first-child');
    expect([$('[role=dialog]'), $('main')!.dataset.page]).toEqual([null, 'cases']);
    await click('[data-page=toolbox]');
    await click('[data-page=settings]');
    await click('.dialog-buttons button:last-child');
    expect($('main')!.dataset.page).toBe('settings');
    release();
  });

  it('opens the version and contact panels on their events, one at a time', async () => {
    await mount();
    await emit('qorvex:help-version');
    expect($('.about')!.textContent).toContain('Version 2.1.3');
    await emit('qorvex:help-contact');
    expect($('.about')).toBeNull();
    expect($('.contact')!.textContent).toContain('@');
    await click('[role=dialog] .dialog-buttons button');
    expect($('[role=dialog]')).toBeNull();
  });

  it("leads the help centre's capture and export actions to the open case's tab, or to the case list", async () => {
    await mount();
    await click('[data-page=help]');
    await emit('qorvex:goto-player');
    expect([$('main')!.dataset.page, $('main')!.dataset.level]).toEqual(['cases', 'cases']);
    await openCase();
    await click('[data-page=help]');
    await emit('qorvex:goto-assemble');
    expect([$('main')!.dataset.level, $('[data-tab=doc]')!.className.includes('active')]).toEqual(['workspace', true]);
  });

  it('opens the settings page on request and names the section', async () => {
    const sections: unknown[] = [];
    const listener = (e: Event) => sections.push((e as CustomEvent).detail);
    window.addEventListener('qorvex:settings-section', listener);
    await mount();
    await emit('qorvex:goto-app-settings', {});
    expect($('main')!.dataset.page).toBe('settings');
    await emit('qorvex:goto-app-settings', { section: 'storage' });
    expect(sections).toEqual([{ section: 'lang' }, { section: 'storage' }]);
    expect(navigationStore.get().settingsSection).toEqual({ id: 'storage', seq: 2 });
    window.removeEventListener('qorvex:settings-section', listener);
  });
});
