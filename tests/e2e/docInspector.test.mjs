// End-to-end walk through the inspector of the visual book editor on the material of 12 wide
// shots in two categories: a chapter's grid set to 3 × 3 by hand keeps that size when more wide
// pictures join its category, and its reset returns the automatic size; the global grid for wide
// images and a section's footer text change the laid-out pages; the tab labels and the paper
// choices show whole at both window sizes in English, Chinese, German and Russian. Screenshots of the block, section
// and global tabs (the global one also scrolled to its end) in both languages at both window sizes.
import assert from 'node:assert/strict';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { ok, setWindowSize, switchLocale, waitFor, withApp } from './harness.mjs';
import { LOBBY, makeDocCase, openDocTab } from './docFixtures.mjs';

describe('document output: inspector', () => {
  const session = withApp();
  let driver;
  let fixture;
  const { text, click, type, present, waitShown, screenshot: shot } = session;

  const blocksOf = async (i) =>
    driver.executeScript(
      (n) =>
        [
          ...([...document.querySelectorAll('[data-testid=doc-outline-section]')][n]?.querySelectorAll(
            '[data-testid=doc-outline-block]',
          ) ?? []),
        ].map((b) => ({
          id: b.dataset.blockId,
          kind: b.dataset.kind,
          summary: b.querySelector('[data-testid=doc-block-summary]').innerText,
        })),
      i,
    );
  const gridSummary = async () => (await blocksOf(1)).find((b) => b.kind === 'grid')?.summary;
  const value = (testId) =>
    driver.executeScript((id) => document.querySelector(`[data-testid="${id}"]`)?.value ?? null, testId);
  const shownGrid = async () => [await value('insp-block-grid-cols-input'), await value('insp-block-grid-rows-input')];
  /** Waits until the block inspector shows the grid's columns and rows (it follows the layout). */
  const showsGrid = (cols, rows) =>
    waitFor(async () => {
      const [c, r] = await shownGrid();
      return c === cols && r === rows;
    }, `the inspector showing ${cols} × ${rows}`);
  const disabled = (testId) =>
    driver.executeScript((id) => document.querySelector(`[data-testid="${id}"]`)?.disabled ?? null, testId);
  const setSize = (width, height) => setWindowSize(driver, width, height);
  const setLocale = (locale, title) =>
    // The title may hold a soft hyphen (where a narrow outline breaks a long word).
    switchLocale(
      driver,
      locale,
      async () => (await text('[data-testid=doc-outline] h3'))?.replace(/\u00ad/g, '') === title,
    );
  /** Selects a block in the outline until the block inspector shows it (a reload of the book may clear a selection). */
  const selectBlock = (id, inspectorField) =>
    waitFor(async () => {
      await click(`[data-testid=doc-outline-block][data-block-id="${id}"]`);
      return present(`[data-testid=${inspectorField}]`);
    }, `the block ${id} in the inspector`);
  const openInspectorTab = async (tab) => {
    await click(`[data-testid=insp-tab-${tab}]`);
    await waitShown(`[data-testid=insp-tab-${tab}][data-state=active]`);
  };

  before(async () => {
    ({ driver } = session);
    await setSize(1280, 820);
    const caseDir = path.join(session.sandbox.home, 'Evidence-Library', 'Inspector case');
    fixture = await makeDocCase(driver, caseDir);
    await openDocTab(session, caseDir);
  });

  test('a grid set to 3 × 3 by hand keeps it when wide pictures are added; its reset returns the automatic size', async () => {
    await waitFor(async () => (await gridSummary()) === '2×3 · 6', 'the first chapter grid');
    const grid = (await blocksOf(1)).find((b) => b.kind === 'grid');
    await selectBlock(grid.id, 'insp-block-grid-cols-input');
    await showsGrid('2', '3');
    await waitFor(async () => (await disabled('insp-block-reset')) === true, 'insp-block-reset disabled');
    await click('[data-testid=insp-block-grid-cols-up]');
    await type('[data-testid=insp-block-grid-rows-input]', '3\t');
    await waitFor(async () => (await gridSummary()) === '3×3 · 6', 'the grid at 3 × 3');

    // Three wide lobby pictures join the category of the first chapter.
    const vehicles = fixture.tags.Vehicles;
    await ok(driver, 'shot_tags_apply', {
      shot_ids: LOBBY.slice(0, 3).map((n) => fixture.shots[n].id),
      add_tag_ids: [vehicles],
      remove_tag_ids: [],
    });
    // The first refresh reads the tags again, the second brings the category's shots into its grid.
    await click('[data-testid=doc-refresh]');
    await waitShown('[data-testid=doc-note]');
    await click('[data-testid=doc-refresh]');
    await waitFor(async () => (await gridSummary()) === '3×3 · 9', 'nine pictures in the 3 × 3 grid');
    await selectBlock(grid.id, 'insp-block-grid-cols-input');
    await showsGrid('3', '3');
    await waitFor(async () => (await disabled('insp-block-reset')) === false, 'insp-block-reset enabled');

    await click('[data-testid=insp-block-reset]');
    await waitFor(async () => (await gridSummary()) === '2×3 · 9', 'the automatic size again');
    await showsGrid('2', '3');
    await waitFor(async () => (await disabled('insp-block-reset')) === true, 'insp-block-reset disabled');
  });

  test("the global grid for wide images and a section's footer text change the pages", async () => {
    await openInspectorTab('global');
    await click('[data-testid=insp-grid-landscape-cols-up]');
    await waitFor(async () => (await gridSummary()) === '3×3 · 9', 'the automatic grid at 3 columns');
    assert.equal(
      await driver.executeScript(() => document.querySelector('[data-testid=insp-grid-landscape-default]').checked),
      false,
    );
    await click('[data-testid=insp-layout-reset]');
    await waitFor(async () => (await gridSummary()) === '2×3 · 9', 'the layout reset');

    await openInspectorTab('section');
    await type('[data-testid=insp-section-footer]', 'Exhibit A – gate\t');
    await waitFor(
      async () => (await text('[data-testid=doc-pages]'))?.includes('Exhibit A – gate'),
      'the footer text on the pages',
    );
    await waitFor(async () => (await disabled('insp-section-reset')) === false, 'insp-section-reset enabled');
  });

  // The labels that do not show whole: the inspector's tab labels (their content wider than their
  // box) and the paper select's choices (each text, in the select's font, wider than the select
  // less its padding, which holds the arrow).
  const cutLabels = () =>
    driver.executeScript(() => {
      const cut = [];
      for (const tab of document.querySelectorAll('[data-testid^=insp-tab-]'))
        if (tab.scrollWidth > tab.clientWidth) cut.push(tab.innerText);
      const select = document.querySelector('[data-testid=insp-paper]');
      const style = getComputedStyle(select);
      const pen = document.createElement('canvas').getContext('2d');
      pen.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
      const room = select.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      for (const option of select.options) if (pen.measureText(option.text).width > room) cut.push(option.text);
      return cut;
    });

  test('the tab labels and the paper choices show whole at 900x600 and 1280x820 in four languages', async () => {
    await openInspectorTab('global');
    const languages = [
      ['en-US', 'Document structure'],
      ['zh-CN', '文书结构'],
      ['de-DE', 'Dokumentstruktur'],
      ['ru-RU', 'Структура документа'],
    ];
    for (const [width, height] of [
      [900, 600],
      [1280, 820],
    ]) {
      await setSize(width, height);
      for (const [locale, title] of languages) {
        await setLocale(locale, title);
        // The layout settles after the switch; what is still cut then is named in the failure.
        const where = `${locale} at ${width}x${height}`;
        await waitFor(async () => (await cutLabels()).length === 0, `whole labels in ${where}`).catch(
          () => 'named below',
        );
        assert.deepEqual(await cutLabels(), [], `cut labels in ${where}`);
        if (locale === 'de-DE' || locale === 'ru-RU') await shot(`doc-inspector-global-${locale}-${width}x${height}`);
      }
    }
    await setLocale('en-US', 'Document structure');
  });

  // What of the inspector does not fit: the page scrolling sideways, the inspector's body
  // scrolling sideways, and every control or label of the body reaching past its right edge.
  const overflow = () =>
    driver.executeScript(() => {
      const out = [];
      if (document.documentElement.scrollWidth > window.innerWidth) out.push('the page scrolls sideways');
      const body = document.querySelector('[data-testid=insp-body]');
      if (!body) return ['no inspector body'];
      if (body.scrollWidth > body.clientWidth) out.push('the inspector scrolls sideways');
      const right = body.getBoundingClientRect().right;
      for (const e of body.querySelectorAll('input, select, button, label, h3, h4'))
        if (e.getClientRects().length && e.getBoundingClientRect().right > right + 0.5)
          out.push(`${e.tagName.toLowerCase()} ${e.dataset.testid ?? e.textContent.trim().slice(0, 30)}`);
      return out;
    });

  test('every tab fits the inspector in both languages at both sizes, with screenshots', async () => {
    const tabs = ['block', 'section', 'global'];
    const all = async (suffix) => {
      for (const tab of tabs) {
        await openInspectorTab(tab);
        assert.deepEqual(await overflow(), [], `the ${tab} tab at ${suffix}`);
        if (tab === 'global') assert.deepEqual(await cutLabels(), [], `cut labels of the global tab at ${suffix}`);
        await shot(`doc-inspector-${tab}-${suffix}`);
      }
      // The global tab's content and header-and-footer groups, further down.
      await driver.executeScript(() => {
        const body = document.querySelector('[data-testid=insp-body]');
        body.scrollTop = body.scrollHeight;
      });
      assert.deepEqual(await overflow(), [], `the end of the global tab at ${suffix}`);
      await shot(`doc-inspector-global-end-${suffix}`);
      await driver.executeScript(() => {
        document.querySelector('[data-testid=insp-body]').scrollTop = 0;
      });
    };
    await all('en');
    await setSize(900, 600);
    await all('en-900x600');
    await setLocale('zh-CN', '文书结构');
    await all('zh-900x600');
    await setSize(1280, 820);
    await all('zh');
    await setLocale('en-US', 'Document structure');
  });
});
