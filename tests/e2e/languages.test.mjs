// The interface in each of the sixteen languages: switched through the stored settings, each
// language's dictionary is fetched and the page then shows no bare text key on the frame, the case
// library, the six workspace tabs (on a case with one material) and the toolbox. Pictures of the
// library, the workspace and the toolbox at 900x600 in Japanese, Russian, Vietnamese and German.
import assert from 'node:assert/strict';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { Key } from 'selenium-webdriver';
import { setWindowSize, switchLocale, waitFor, withApp } from './harness.mjs';
import { makeDocCase, openDocTab } from './docFixtures.mjs';

const LANGUAGES = [
  'en-US',
  'en-GB',
  'en-IN',
  'de-DE',
  'fr-FR',
  'es-419',
  'it-IT',
  'nl-NL',
  'pt-BR',
  'zh-CN',
  'zh-Hant',
  'ja-JP',
  'ko-KR',
  'ru-RU',
  'id-ID',
  'vi-VN',
];
const PICTURED = ['ja-JP', 'ru-RU', 'vi-VN', 'de-DE'];
const TABS = ['case', 'settings', 'player', 'dedup', 'classify', 'doc'];

// The first components of the dictionaries' keys: a text shaped like `family.some.key` is a key
// shown in place of its text.
const FAMILIES = [
  'app',
  'workspace',
  'demo',
  'dialog',
  'apimsg',
  'projmsg',
  'doc',
  'project_settings',
  'tag',
  'error',
  'gen',
  'cls',
  'note',
  'player',
  'cases',
  'dedup',
  'prompt',
  'export',
  'assemble',
  'firstrun',
  'setup',
  'settings',
  'agreement',
  'help',
  'guide',
  'casemsg',
  'vidinfo',
  'projects',
  'recovery',
  'toolbox',
  'viewer',
  'case_dashboard',
  'case_settings',
];

describe('interface languages', () => {
  const session = withApp();
  const { click, present, text, waitShown, screenshot } = session;
  let driver;
  let caseDir;

  // Texts and the labelling attributes of the page shaped like a key of a known family.
  const rawKeys = () =>
    driver.executeScript((families) => {
      const shaped = new RegExp(`^(${families.join('|')})(\\.[A-Za-z0-9_]+)+$`);
      const found = new Set();
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let n = walker.nextNode(); n; n = walker.nextNode()) {
        const s = n.textContent.trim();
        if (shaped.test(s)) found.add(s);
      }
      for (const el of document.body.querySelectorAll('[title], [placeholder], [aria-label]'))
        for (const name of ['title', 'placeholder', 'aria-label']) {
          const s = (el.getAttribute(name) ?? '').trim();
          if (shaped.test(s)) found.add(`${name}=${s}`);
        }
      if (shaped.test(document.title)) found.add(`document.title=${document.title}`);
      return [...found];
    }, FAMILIES);
  const noRawKeys = async (where) => assert.deepEqual(await rawKeys(), [], where);

  // A dialog a tab opened by itself (a video of the fixture is not on disk) is checked with the
  // tab and then closed with Escape.
  const closeDialogs = async () => {
    if (!(await present('[role=dialog]'))) return;
    await noRawKeys('a dialog');
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    await waitFor(
      async () => !(await present('[role=dialog]')),
      `the dialog "${await text('[role=dialog]')}" to close on Escape`,
    );
  };
  // The sidebar folds away in the workspace; its button in the title bar brings it back.
  const sidebarClick = async (css) => {
    await closeDialogs();
    if (await present('.sidebar.collapsed')) await click('.tb-expand');
    await click(`.sidebar ${css}`);
  };
  const showLibrary = async () => {
    await sidebarClick('[data-page=cases]');
    await waitShown(`main[data-level=cases] [data-testid=current-case][data-dir="${caseDir}"]`);
  };
  const showWorkspace = async (tab) => {
    if (!(await present('main[data-level=workspace] [data-testid=workspace]'))) {
      await sidebarClick('[data-page=workspace]');
      await waitShown('main[data-level=workspace] [data-testid=workspace]');
    }
    // Leaving the player while it still reads a video asks first (the question is answered by
    // staying); the tab is asked for again until it shows.
    await waitFor(async () => {
      await closeDialogs();
      return driver.executeScript((id) => {
        if (document.querySelector('[data-testid=workspace]')?.dataset.tab === id) return true;
        document.querySelector(`[data-ws-tab=${id}]`)?.click();
        return false;
      }, tab);
    }, `the ${tab} tab`);
  };
  const showToolbox = async () => {
    await sidebarClick('[data-page=toolbox]');
    await waitShown('main[data-page=toolbox] [data-testid=toolbox]');
  };

  before(async () => {
    ({ driver } = session);
    await setWindowSize(driver, 1280, 820);
    caseDir = path.join(session.sandbox.home, 'Evidence-Library', 'Language case');
    await makeDocCase(driver, caseDir);
    // The library folder is set, so that it does not follow the language (the Chinese default
    // differs) and the case stays open throughout.
    await driver.executeScript((root) => {
      const s = JSON.parse(localStorage.getItem('qorvex.settings') || '{}');
      localStorage.setItem('qorvex.settings', JSON.stringify({ ...s, caseRoot: root }));
    }, path.dirname(caseDir));
    await openDocTab(session, caseDir);
  });

  for (const locale of LANGUAGES) {
    test(`${locale}: no bare key on the frame, the library, the workspace tabs and the toolbox`, async () => {
      const pictured = PICTURED.includes(locale);
      if (pictured) await setWindowSize(driver, 900, 600);
      await switchLocale(driver, locale, () =>
        driver.executeScript((l) => document.documentElement.lang === l, locale),
      );
      await showLibrary();
      await noRawKeys(`${locale} library`);
      if (pictured) await screenshot(`languages-${locale}-library-900x600`);
      for (const tab of TABS) {
        await showWorkspace(tab);
        await noRawKeys(`${locale} workspace ${tab}`);
        if (pictured && tab === 'case') await screenshot(`languages-${locale}-workspace-900x600`);
      }
      await showToolbox();
      await noRawKeys(`${locale} toolbox`);
      if (pictured) {
        await screenshot(`languages-${locale}-toolbox-900x600`);
        await setWindowSize(driver, 1280, 820);
      }
    });
  }

  test('a language set at the last session is in force from the first picture of the page', async () => {
    await switchLocale(driver, 'ko-KR', () => driver.executeScript(() => document.documentElement.lang === 'ko-KR'));
    const settled = await driver.executeScript(() => document.querySelector('.sidebar [data-page=cases]').innerText);
    await driver.executeScript(() => {
      window.__beforeReload = true;
      location.reload();
    });
    // The first time the reloaded page shows its frame, it already speaks the stored language.
    const first = await waitFor(
      () =>
        driver.executeScript(() =>
          window.__beforeReload ? null : document.querySelector('.frame .sidebar [data-page=cases]')?.innerText,
        ),
      'the reloaded frame',
    );
    assert.equal(first, settled);
    assert.equal(await driver.executeScript(() => document.documentElement.lang), 'ko-KR');
    await noRawKeys('ko-KR after reload');
  });
});
