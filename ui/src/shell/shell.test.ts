import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setBridge } from '../platform/bridge';
import { fail, installFakeBridge, type FakeBridge } from '../testing/fakeBridge';
import * as nav from './navGuard';
import { INITIAL_NAVIGATION, toPage, toSettingsSection, toTab, toWorkspace, withoutCase } from './navigation';
import { editGuard, isPresenting, presentationStore, setPresenting } from './presentation';
import { autoCollapse } from './sidebarState';
import { compareVersions, knownUpdate, latestRelease } from './softwareInfo';
import { applyZoom, nearestZoomStep, normalizeZoom } from './zoom';

let fake: FakeBridge;
beforeEach(() => {
  localStorage.clear();
  fake = installFakeBridge();
});
afterEach(() => setBridge(null));

describe('zoom', () => {
  it.each([
    [2, 1.25],
    ['x', 1],
    [0.876, 0.88],
    [0.1, 0.6],
    [1.1, 1.1],
    [NaN, 1],
    [Infinity, 1],
    [undefined, 1],
    [0.9, 0.9],
  ])('%s -> %s', (stored, factor) => {
    expect(normalizeZoom(stored)).toBe(factor);
  });

  it.each([
    [0.88, 0.9],
    [0.6, 0.6],
    [0.7, 0.75],
    [0.675, 0.6],
    [1.04, 1],
    [1.2, 1.25],
    [1.25, 1.25],
    [0.85, 0.8],
  ])('%s is shown as %s', (factor, step) => {
    expect(nearestZoomStep(factor)).toBe(step);
  });

  it('sets the variable and the web view zoom, and survives a refusal', async () => {
    const root = document.documentElement;
    expect(await applyZoom(2)).toBe(1.25);
    expect(fake.shellCalls).toEqual([{ op: 'webview.setZoom', args: { scale: 1.25 } }]);
    expect([root.style.getPropertyValue('--ui-zoom'), root.style.getPropertyValue('zoom')]).toEqual(['1.25', '']);
    fake.shellOps['webview.setZoom'] = () => fail('shell operation webview.setZoom is not allowed in window viewer');
    expect(await applyZoom(0.8)).toBe(0.8);
    expect(root.style.getPropertyValue('--ui-zoom')).toBe('0.8');
  });
});

describe('navigation guard', () => {
  it('runs at once without tasks, and asks while a task runs', () => {
    const go = vi.fn();
    nav.guardedNavigate(go);
    expect(go).toHaveBeenCalledTimes(1);

    const release = nav.registerBackgroundTask();
    const first = vi.fn();
    const last = vi.fn();
    nav.guardedNavigate(first);
    nav.guardedNavigate(last);
    expect(nav.hasPendingNavigation()).toBe(true);
    nav.cancelNavigation();
    expect([nav.hasPendingNavigation(), first.mock.calls.length, last.mock.calls.length]).toEqual([false, 0, 0]);

    nav.guardedNavigate(first);
    nav.guardedNavigate(last);
    nav.confirmNavigation();
    expect([first.mock.calls.length, last.mock.calls.length]).toEqual([0, 1]);

    release();
    release();
    const after = vi.fn();
    nav.guardedNavigate(after);
    expect(after).toHaveBeenCalledTimes(1);
  });
});

describe('navigation', () => {
  const start = INITIAL_NAVIGATION;
  const inWorkspace = toWorkspace(start, 'player');
  it.each([
    ['a page leaves the workspace', toPage(inWorkspace, 'help'), { page: 'help', inWorkspace: false, tab: 'player' }],
    [
      'the workspace opens on the cases page and keeps its tab',
      toWorkspace(toPage(inWorkspace, 'toolbox')),
      { page: 'cases', inWorkspace: true, tab: 'player' },
    ],
    ['a tab changes only the tab', toTab(start, 'doc'), { page: 'cases', inWorkspace: false, tab: 'doc' }],
    [
      'closing the case leaves the workspace',
      withoutCase(inWorkspace),
      { page: 'cases', inWorkspace: false, tab: 'player' },
    ],
  ])('%s', (_, n, expected) => {
    expect(n).toMatchObject(expected);
  });

  it('a settings section opens the settings page, each request told apart', () => {
    const once = toSettingsSection(inWorkspace, 'storage');
    expect(once).toMatchObject({ page: 'settings', inWorkspace: false, settingsSection: { id: 'storage', seq: 1 } });
    expect(toSettingsSection(once, 'storage').settingsSection).toEqual({ id: 'storage', seq: 2 });
    expect([toTab(start, 'settings'), withoutCase(start)]).toEqual([start, start]);
  });
});

describe('presentation mode', () => {
  it('stores the flag, announces changes and refusals', () => {
    const changed = vi.fn();
    const blocked = vi.fn();
    window.addEventListener('qorvex:demo', changed);
    window.addEventListener('qorvex:demo-blocked', blocked);
    expect([isPresenting(), editGuard()]).toEqual([false, 'ok']);
    setPresenting(true);
    expect([localStorage.getItem('qorvex.demo'), editGuard()]).toEqual(['1', 'blocked']);
    expect([changed.mock.calls.length, blocked.mock.calls.length]).toEqual([1, 1]);
    expect(presentationStore.get()).toBe(true);
    localStorage.setItem('qorvex.demo', 'yes');
    expect(isPresenting()).toBe(false);
    window.dispatchEvent(new StorageEvent('storage', { key: 'qorvex.demo' }));
    expect(presentationStore.get()).toBe(false);
    setPresenting(true);
    setPresenting(false);
    expect([presentationStore.get(), localStorage.getItem('qorvex.demo'), changed.mock.calls.length]).toEqual([
      false,
      '0',
      3,
    ]);
    window.removeEventListener('qorvex:demo', changed);
    window.removeEventListener('qorvex:demo-blocked', blocked);
  });
});

describe('sidebar auto-collapse', () => {
  it.each([
    [true, 'none', true, 'player', true],
    [true, 'none', true, 'classify', true],
    [true, 'none', true, 'doc', true],
    [true, 'none', true, 'case', false],
    [true, 'none', true, 'dedup', false],
    [true, 'none', false, 'player', null],
    [true, 'expanded', true, 'player', null],
    [false, 'none', true, 'player', null],
  ] as const)('autoHide %s override %s workspace %s tab %s', (autoHide, override, inWorkspace, tab, result) => {
    expect(autoCollapse({ autoHide, override, inWorkspace, tab })).toBe(result);
  });
});

describe('release information', () => {
  it.each([
    ['2.1.3', '2.1.3', 0],
    ['2.1.10', '2.1.9', 1],
    ['2.1', '2.1.0', 0],
    ['2.x.1', '2.0.1', 0],
    ['1.9', '2', -1],
  ])('compare %s %s', (a, b, r) => {
    expect(compareVersions(a, b)).toBe(r);
  });

  it.each([
    [
      { latest_version_mac: ' 2.2.0 ', download_url_mac: 'm', latest_version: '9' },
      true,
      { version: '2.2.0', url: 'm' },
    ],
    [
      { latest_version_mac: '2.2.0', latest_version_win: '2.3.0', download_url_win: 'w' },
      false,
      { version: '2.3.0', url: 'w' },
    ],
    [{ latest_version_win: 2, latest_version: '2.4.0', download_url: ' u ' }, false, { version: '2.4.0', url: 'u' }],
    [{}, false, { version: '', url: '' }],
  ])('latestRelease %#', (release, mac, expected) => {
    expect(latestRelease(release, mac)).toEqual(expected);
  });

  it.each([
    ['2.2.0', '2.1.9', { version: '2.2.0', url: 'u', notes: 'n' }],
    ['2.1.9', '2.1.9', null],
    ['2.1.0', '2.1.9', null],
    ['', '2.1.9', null],
  ])('latest %s over running %s', (latest, running, expected) => {
    expect(knownUpdate({ latest_version: latest, download_url: 'u', release_notes: 'n' }, running, false)).toEqual(
      expected,
    );
  });
});
