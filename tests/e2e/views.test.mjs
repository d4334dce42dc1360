// End-to-end walk through the views in the real window: the first-run gate and setup, the case
// library (new, import refused, archive twice, a case folder deleted outside the app), the
// workspace dashboard (amount words, the profile saved when leaving), the settings page
// (transcode preset, language) and the help centre (search). Screenshots of every view in both
// languages go to tests/e2e/artifacts/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { Key } from 'selenium-webdriver';
import { invoke, setDialogAnswers, waitFor, watchFor, withApp } from './harness.mjs';

describe('views', () => {
  const session = withApp();
  let sandbox;
  let driver;
  let library;

  const { $, all, present, text, click, waitShown, waitGone, type: typeInto, screenshot: shot, goPage } = session;
  const setDialogs = (answers) => setDialogAnswers(sandbox, answers);
  const storedSettings = () => driver.executeScript(() => JSON.parse(localStorage.getItem('qorvex.settings') || '{}'));
  // Native selects are set as a user's choice arrives: the value, then a change event.
  const choose = (css, value) =>
    driver.executeScript(
      (sel, v) => {
        const el = document.querySelector(sel);
        el.value = v;
        el.dispatchEvent(new Event('change', { bubbles: true }));
      },
      css,
      value,
    );

  before(async () => {
    ({ sandbox, driver } = session);
    await driver.manage().window().setRect({ width: 1280, height: 820 });
    await waitShown('.frame');
    library = path.join(sandbox.home, 'Evidence-Library');
  });

  test('the agreement gate comes first and lets nothing start before the agreements are accepted', async () => {
    await waitShown('[data-testid=agreement-gate]');
    await shot('firstrun-en');
    assert.equal(await (await $('[data-testid=firstrun-start]')).isEnabled(), false);
    await click('[data-tab=privacy]');
    await waitFor(
      async () => (await text('[data-testid=agreement-gate] [data-testid=agreement-text]'))?.includes('Diagnostics'),
      'the privacy policy',
    );
    await click('[data-testid=firstrun-diag]');
    await click('[data-testid=firstrun-agree]');
    await click('[data-testid=firstrun-start]');
    await waitShown('[data-testid=setup-dialog]');
    assert.equal(await driver.executeScript(() => localStorage.getItem('qorvex.agreement.v4-en')), '1');
    // Start sends the consent without waiting for it: wait until the core holds it.
    await waitFor(
      async () => JSON.stringify(await invoke(driver, 'diag_consent_get')) === '{"ok":true,"value":true}',
      'the stored consent',
    );
  });

  test('setup with an empty library path stores caseRoot "" and the default library is used', async () => {
    await waitFor(
      async () => (await (await $('[data-testid=setup-root]')).getAttribute('value')) === library,
      'the suggested folder',
    );
    await shot('setup-en');
    // While the field holds the suggestion, it follows the chosen language.
    const field = async () => (await $('[data-testid=setup-root]')).getAttribute('value');
    await choose('[data-testid=setup-language]', 'zh-CN');
    await waitFor(async () => (await text('[data-testid=setup-dialog] h2')) === '首次设置', 'the setup in Chinese');
    await waitFor(
      async () => (await field()) === path.join(sandbox.home, 'Vellicor-案件仓库'),
      'the Chinese suggestion',
    );
    await shot('setup-zh');
    await choose('[data-testid=setup-language]', 'system');
    await waitFor(
      async () => (await text('[data-testid=setup-dialog] h2')) === 'First-time setup',
      'the setup in English',
    );
    await waitFor(async () => (await field()) === library, 'the English suggestion again');
    await typeInto('[data-testid=setup-root]', '');
    await click('[data-testid=setup-start]');
    await waitGone('[data-testid=setup-dialog]');
    const settings = await storedSettings();
    assert.equal(settings.caseRoot, '');
    assert.equal(settings.locale, 'system');
    assert.equal(await driver.executeScript(() => localStorage.getItem('qorvex.setup.done.v1')), '1');
    await waitFor(async () => (await text('[data-testid=library-root]')) === library, 'the default library');
    assert.ok(fs.statSync(library).isDirectory());
  });

  test('a new case "A/B" lands at {library}/A_B/_database/case.db and becomes the open case', async () => {
    await click('header [data-action=new]');
    await waitShown('[data-testid=new-case-dialog]');
    await typeInto('[data-testid=new-case-name]', 'A/B');
    await click('[data-testid=new-case-confirm]');
    await waitFor(() => fs.existsSync(path.join(library, 'A_B', '_database', 'case.db')), 'the case database');
    await waitFor(
      async () =>
        (await (await $('[data-testid=current-case]')).getAttribute('data-dir')) === path.join(library, 'A_B'),
      'the new case as the open case',
    );
    assert.equal(await text('[data-testid=current-case] h2'), 'A/B');
  });

  test('importing a folder whose name is already in the library is refused before anything is copied', async () => {
    const outside = path.join(sandbox.root, 'outside');
    const source = path.join(outside, 'A_B');
    fs.cpSync(path.join(library, 'A_B'), source, { recursive: true });
    fs.writeFileSync(path.join(source, 'marker.txt'), 'from outside');
    setDialogs([source]);
    await click('header [data-action=import]');
    await click('[data-testid=import-copy]');
    await waitShown('[data-testid=import-failed]');
    assert.match(await text('[data-testid=import-failed]'), /A case named “A_B” already exists in the repository/);
    assert.equal(fs.existsSync(path.join(library, 'A_B', 'marker.txt')), false);
    await click('[data-testid=import-failed-ok]');
    await waitGone('[data-testid=import-failed]');

    // The same folder under a free name is copied in.
    const renamed = path.join(outside, 'Imported');
    fs.renameSync(source, renamed);
    setDialogs([renamed]);
    await click('header [data-action=import]');
    await click('[data-testid=import-copy]');
    await waitShown(`[data-testid=case-card][data-dir="${path.join(library, 'Imported')}"]`);
    assert.equal(fs.readFileSync(path.join(library, 'Imported', 'marker.txt'), 'utf8'), 'from outside');
    assert.ok(fs.existsSync(renamed), 'a copy keeps the source');
  });

  test('a second archive of a case into the same folder gets "(1)"', async () => {
    const dest = path.join(sandbox.root, 'archive');
    fs.mkdirSync(dest);
    for (const folder of ['A_B', 'A_B(1)']) {
      setDialogs([dest]);
      await click('[data-testid=current-case] [data-action=archive]');
      await waitFor(
        async () => (await present('[data-testid=archive-dialog]')) || fs.existsSync(path.join(dest, folder)),
        'the archive choice',
      );
      if (await present('[data-testid=archive-dialog]')) await click('[data-testid=archive-files]');
      await waitFor(() => fs.existsSync(path.join(dest, folder, '_database', 'case.db')), `the archive ${folder}`);
    }
    assert.deepEqual(fs.readdirSync(dest).sort(), ['A_B', 'A_B(1)']);
  });

  test('an open case whose folder is deleted outside the app leaves the list and is unloaded', async () => {
    await click('header [data-action=new]');
    await typeInto('[data-testid=new-case-name]', 'Gone');
    await click('[data-testid=new-case-confirm]');
    const gone = path.join(library, 'Gone');
    await waitFor(
      async () => (await (await $('[data-testid=current-case]')).getAttribute('data-dir')) === gone,
      'the case to delete as the open case',
    );
    fs.rmSync(gone, { recursive: true, force: true });
    // The library looks every three seconds (a unit test holds the page to that); the checks,
    // the unloading and the rescan after it take what a busy machine gives them.
    await waitFor(async () => !(await present(`[data-dir="${gone}"]`)), 'the deleted case to leave the list');
    assert.equal((await invoke(driver, 'case_dir_get')).ok, false);
    assert.equal(await present('[data-page=workspace]'), false);
    assert.equal(await driver.executeScript(() => JSON.parse(localStorage.getItem('qorvex.current')).caseDir), '');
  });

  test('the dashboard previews the amount in capital numerals and saves an edit when left within 2 s', async () => {
    await click(`[data-testid=case-card][data-dir="${path.join(library, 'A_B')}"] [data-action=open]`);
    await waitShown('[data-testid=workspace]');
    await click('[data-ws-tab=case]');
    await waitShown('[data-testid=dashboard]');
    await click('[data-testid=note-add]');
    await typeInto('[data-testid=note-content]', 'Ask the property manager for the lobby camera footage of 3 May.');
    await click('[data-testid=note-save]');
    await waitFor(
      async () => (await all('[data-testid=note][data-note-type=todo]')).length === 1,
      'the new to-do note',
    );
    await click('[data-testid=profile-toggle]');
    await typeInto('[data-field=amount]', '100000001');
    await waitFor(
      async () => (await text('[data-testid=amount-words]')) === '人民币（大写）：壹亿零壹元整',
      'the amount in words',
    );
    await typeInto('[data-field=court]', 'Pudong People’s Court');
    await typeInto('[data-field=applicant]', 'Li Wei');
    await typeInto('[data-field=status]', '进行中');
    await shot('workspace-profile-en');
    await click('[data-testid=profile-save]');
    await waitFor(
      async () =>
        (await text('[data-testid=profile-save]')) === 'Save' &&
        !(await text('[data-testid=profile-form]')).includes('Unsaved'),
      'the profile saved',
    );
    await click('[data-testid=profile-toggle]');
    await waitGone('[data-testid=profile-form]');
    await shot('workspace-en');

    // What is tested is the save on leaving: the profile's 2 s save timer is held (a busy machine
    // could otherwise take the click past it), so only leaving the dashboard can save the edit.
    await driver.executeScript(() => {
      const original = window.setTimeout;
      window.__heldSetTimeout = original;
      window.setTimeout = (fn, delay, ...args) => (delay === 2000 ? 0 : original(fn, delay, ...args));
    });
    await click('[data-testid=profile-toggle]');
    await typeInto('[data-field=name]', 'A/B renamed');
    await click('[data-page=cases]');
    await waitFor(async () => {
      const scan = await invoke(driver, 'case_scan', { root: library });
      return scan.value.find((c) => c.dir === path.join(library, 'A_B'))?.name === 'A/B renamed';
    }, 'the renamed case in the library database');
    await driver.executeScript(() => {
      window.setTimeout = window.__heldSetTimeout;
    });
    await waitFor(
      async () => (await text('[data-testid=current-case] h2')) === 'A/B renamed',
      'the new name on the card',
    );
    await shot('library-en');
  });

  test('"High" on a medium machine stores "high" and "Medium" stores "auto"', async () => {
    await goPage('settings');
    await waitShown('[data-testid=settings-page]');
    assert.deepEqual(await invoke(driver, 'transcode_default_preset'), { ok: true, value: 'medium' });
    assert.match(await text('#settings-transcode option[value=medium]'), /\(default\)$/);
    await choose('#settings-transcode', 'high');
    await waitFor(async () => (await storedSettings()).transcodePreset === 'high', '"high" stored');
    // The "Saved" notice shows for 1.4 s, less than a busy machine may take between driver calls.
    const savedNotice = await watchFor(driver, '[data-testid=settings-saved]');
    await choose('#settings-transcode', 'medium');
    await waitFor(async () => (await storedSettings()).transcodePreset === 'auto', '"auto" stored');
    await savedNotice('the "Saved" notice');
    await shot('settings-en');
  });

  test('choosing the library folder in settings probes and stores it, and closes the open case', async () => {
    setDialogs([`${library}/`]);
    await click('[data-testid=root-pick]');
    await waitFor(
      async () => (await storedSettings()).caseRoot === library,
      'the chosen folder stored without its trailing slash',
    );
    await waitFor(async () => (await text('[data-testid=settings-root]')) === library, 'the chosen folder shown');
    await waitFor(async () => (await invoke(driver, 'case_dir_get')).ok === false, 'the open case closed');
  });

  test('a help search finds a feature', async () => {
    await goPage('help');
    await waitShown('[data-testid=help-center]');
    await shot('help-en');
    await (await $('[data-testid=help-search]')).sendKeys('hash');
    await waitFor(async () => (await all('[data-feature]')).length === 1, 'one feature found');
    assert.equal(await (await $('[data-feature]')).getAttribute('data-feature'), 'trust');
    assert.match(await text('[data-feature=trust] summary'), /Trust credentials/);
    await typeInto('[data-testid=help-search]', 'zzqx');
    await waitShown('[data-testid=help-empty]');
    await typeInto('[data-testid=help-search]', '');
    await click('[data-entry=guide]');
    await waitShown('[data-testid=quick-guide]');
    await shot('guide-en');
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    await waitGone('[data-testid=quick-guide]');
  });

  test('switching the language re-renders every view', async () => {
    await goPage('settings');
    await choose('#settings-locale', 'zh-CN');
    await waitFor(
      async () => (await text('[data-testid=settings-page] h1')) === '设置',
      'the settings page in Chinese',
    );
    assert.equal((await storedSettings()).locale, 'zh-CN');
    await shot('settings-zh');
    await goPage('cases');
    await waitFor(
      async () => (await text('[data-testid=case-library] h1')) === '案件管理',
      'the case library in Chinese',
    );
    await click(`[data-testid=case-card][data-dir="${path.join(library, 'A_B')}"] [data-action=open]`);
    await waitFor(
      async () => (await text('[data-testid=profile-toggle]')) === '编辑案件信息',
      'the dashboard in Chinese',
    );
    // The case was closed and opened again since the note was written: it is still a to-do.
    await waitShown('[data-testid=note][data-note-type=todo]');
    await shot('workspace-zh');
    await click('[data-testid=profile-toggle]');
    await waitShown('[data-testid=profile-form]');
    await shot('workspace-profile-zh');
    await goPage('cases');
    await waitShown('[data-testid=current-case]');
    await shot('library-zh');
    await goPage('help');
    await waitFor(
      async () => (await text('[data-testid=help-center] h1')) === '帮助中心',
      'the help centre in Chinese',
    );
    await shot('help-zh');
    await click('[data-entry=guide]');
    await waitShown('[data-testid=quick-guide]');
    await shot('guide-zh');
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    await waitGone('[data-testid=quick-guide]');
  });

  test('at the minimum window size no view scrolls sideways', async () => {
    await driver.manage().window().setRect({ width: 900, height: 600 });
    await waitFor(() => driver.executeScript(() => window.innerWidth <= 900), 'the small window');
    const overflow = () =>
      driver.executeScript(() =>
        [...document.querySelectorAll('main, main *')]
          .filter(
            (el) =>
              el.scrollWidth > el.clientWidth + 1 &&
              getComputedStyle(el).overflowX !== 'hidden' &&
              getComputedStyle(el).overflowX !== 'auto',
          )
          .map((el) => el.className)
          .slice(0, 5),
      );
    for (const [page, ready] of [
      ['cases', '[data-testid=current-case]'],
      ['settings', '[data-testid=settings-page]'],
      ['help', '[data-testid=help-center]'],
    ]) {
      await goPage(page);
      await waitShown(ready);
      assert.equal(
        await driver.executeScript(() => document.documentElement.scrollWidth <= window.innerWidth),
        true,
        `${page}: the page scrolls sideways`,
      );
      assert.deepEqual(await overflow(), [], `${page}: clipped content`);
      await shot(`${page === 'cases' ? 'library' : page}-zh-900x600`);
    }
    await click('[data-page=workspace]');
    await waitShown('[data-testid=dashboard]');
    assert.deepEqual(await overflow(), [], 'workspace: clipped content');
    await shot('workspace-zh-900x600');
    await driver.manage().window().setRect({ width: 1280, height: 820 });
  });

  test('the window carries the application icon', () => {
    const ids = execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Vellicor$'], { encoding: 'utf8' })
      .trim()
      .split('\n');
    const icons = ids.map((id) => execFileSync('xprop', ['-id', id, '_NET_WM_ICON'], { encoding: 'utf8' }));
    assert.ok(
      icons.some((p) => p.includes('Icon (32 x 32)')),
      icons.join('\n'),
    );
  });

  test('the first run speaks the stored language', async () => {
    await driver.executeScript(() => {
      localStorage.removeItem('qorvex.agreement.v4-en');
      localStorage.removeItem('qorvex.setup.done.v1');
      location.reload();
    });
    await waitShown('[data-testid=agreement-gate]');
    await waitFor(
      async () => (await text('[data-testid=agreement-gate] h2'))?.includes('欢迎使用'),
      'the gate in Chinese',
    );
    await shot('firstrun-zh');
  });
});
