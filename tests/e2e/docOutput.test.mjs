// End-to-end walk through the visual editor of the document output tab on a material of 12 shots
// from two videos in two categories, one shot's picture missing: the outline shows the default
// book (front matter and one chapter per category), hiding every section and pressing the header
// eye shows them again, a heading added after a chapter's grid is level 2, an edit is stored once
// after the save delay and is there after the page loads again, and scrolling to the exhibit-source
// page selects its block. Screenshots of both page arrangements in both languages at both sizes; in
// the spread view of a 900x600 window page 1 lies inside the page area.
import assert from 'node:assert/strict';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { ok, setWindowSize, switchLocale, waitFor, withApp } from './harness.mjs';
import { makeDocCase, openDocTab } from './docFixtures.mjs';

describe('document output: visual editor', () => {
  const session = withApp();
  let driver;
  let fixture;
  const { present, text, click, waitShown, openTab, screenshot: shot } = session;

  const outline = () =>
    driver.executeScript(() =>
      [...document.querySelectorAll('[data-testid=doc-outline-section]')].map((s) => ({
        head: s.querySelector('[data-testid=doc-section-head] span').innerText,
        off: s.dataset.off === '1',
        blocks: [...s.querySelectorAll('[data-testid=doc-outline-block]')].map((b) => ({
          id: b.dataset.blockId,
          kind: b.dataset.kind,
          summary: b.querySelector('[data-testid=doc-block-summary]').innerText,
          selected: b.dataset.selected === '1',
        })),
      })),
    );
  const draft = async () => {
    const reply = await ok(driver, 'doc_draft_get', { project_id: fixture.project.id });
    return reply ? { book: JSON.parse(reply[0]), revision: reply[1] } : { book: null, revision: 0 };
  };
  const saved = () => waitShown('[data-testid=doc-save-state][data-state=saved]');
  // Page 1 lies across the page area's visible width (scrollbar excluded), its top in view.
  const pageOneInArea = () =>
    waitFor(
      () =>
        driver.executeScript(() => {
          const area = document.querySelector('[data-testid=doc-pages-scroll]');
          const page = area?.querySelector('[data-page-index="0"]');
          if (!page) return false;
          const a = area.getBoundingClientRect();
          const p = page.getBoundingClientRect();
          const left = a.left + area.clientLeft;
          return p.left >= left && p.right <= left + area.clientWidth && p.top >= a.top && p.top < a.bottom;
        }),
      'page 1 inside the page area',
    );
  const setSize = (width, height) => setWindowSize(driver, width, height);
  const setLocale = (locale, title) =>
    switchLocale(driver, locale, async () => (await text('[data-testid=doc-outline] h3')) === title);

  before(async () => {
    ({ driver } = session);
    await setSize(1280, 820);
    const caseDir = path.join(session.sandbox.home, 'Evidence-Library', 'Doc case');
    fixture = await makeDocCase(driver, caseDir);
    await openDocTab(session, caseDir);
  });

  test('the outline shows the default book: front matter and one chapter per category; the banner counts the missing shot', async () => {
    await waitShown('[data-testid=missing-shots][data-count="1"]');
    const sections = await outline();
    assert.deepEqual(
      sections.map((s) => s.head),
      ['Front matter', 'Chapter 1', 'Chapter 2'],
    );
    assert.deepEqual(
      sections[0].blocks.map((b) => b.kind),
      ['cover', 'toc', 'source', 'notesIndex'],
    );
    assert.deepEqual(
      sections.slice(1).map((s) => s.blocks.map((b) => `${b.kind}:${b.summary}`)),
      [
        ['heading:Vehicles at the gate', 'grid:2×3 · 6'],
        ['heading:People in the lobby', 'grid:2×3 · 6'],
      ],
    );
    assert.equal(await text('[data-testid=doc-mode-doc]'), 'Visual export');
    assert.equal(await (await session.$('[data-testid=doc-mode-doc]')).getAttribute('aria-pressed'), 'true');
    assert.match(await text('[data-testid=doc-page-count]'), /^\d+ pages?$/);
    await shot('doc-editor-en');
    // The spread view at half size, where two pages fit beside each other.
    await click('[data-testid=doc-zoom-50]');
    await click('[data-testid=doc-view-spread]');
    await waitShown('[data-testid=doc-pages][data-arrangement=spread]');
    await shot('doc-editor-spread-en');
    await setSize(900, 600);
    await pageOneInArea();
    await shot('doc-editor-spread-en-900x600');
    await click('[data-testid=doc-view-continuous]');
    await shot('doc-editor-en-900x600');
    await setLocale('zh-CN', '文书结构');
    await shot('doc-editor-zh-900x600');
    await click('[data-testid=doc-view-spread]');
    await waitShown('[data-testid=doc-pages][data-arrangement=spread]');
    await pageOneInArea();
    await shot('doc-editor-spread-zh-900x600');
    await setSize(1280, 820);
    await shot('doc-editor-spread-zh');
    await click('[data-testid=doc-view-continuous]');
    await click('[data-testid=doc-zoom-100]');
    await shot('doc-editor-zh');
    await setLocale('en-US', 'Document structure');
  });

  test('with the sidebar opened by hand, the editor fits a 900x600 window in Chinese and German', async () => {
    // Opened by hand, the sidebar stays open (auto-hide no longer folds it) where there is room.
    if (await present('.sidebar.collapsed')) await click('.tb-expand');
    await waitShown('.sidebar:not(.collapsed)');
    await setSize(900, 600);
    // Too narrow for it beside the editor: it folds, and opens over the editor.
    await waitShown('.sidebar.collapsed');
    // What fits: the outline's title on at most two lines, every inspector tab label whole, the
    // generate button on the top bar's first row, and a whole page width in the page area.
    const fit = () =>
      driver.executeScript(() => {
        const box = (css) => document.querySelector(css).getBoundingClientRect();
        const title = document.querySelector('[data-testid=doc-outline] h3');
        const line = parseFloat(getComputedStyle(title).lineHeight) || 20;
        const tabs = [...document.querySelectorAll('[data-testid^=insp-tab-]')];
        const scroll = document.querySelector('[data-testid=doc-pages-scroll]');
        const page = scroll.querySelector('[data-page-index="0"]');
        return {
          titleLines: Math.round(title.getBoundingClientRect().height / line),
          cutTabs: tabs.filter((t) => t.scrollWidth > t.clientWidth + 1).map((t) => t.innerText),
          generateRow: Math.round(box('[data-testid=doc-generate]').top - box('[data-testid=doc-featured-count]').top),
          pageFits: page.getBoundingClientRect().width <= scroll.clientWidth,
          sideways: document.documentElement.scrollWidth > window.innerWidth,
        };
      });
    for (const [locale, title] of [
      ['zh-CN', '文书结构'],
      ['de-DE', 'Dokument\u00adstruktur'],
    ]) {
      await setLocale(locale, title);
      await click('[data-testid=doc-zoom-50]');
      const shown = await fit();
      assert.ok(shown.titleLines <= 2, `${locale}: the outline title on ${shown.titleLines} lines`);
      assert.deepEqual(shown.cutTabs, [], `${locale}: inspector tabs cut`);
      assert.ok(Math.abs(shown.generateRow) < 12, `${locale}: the generate button on a row of its own`);
      assert.equal(shown.pageFits, true, `${locale}: a page wider than the page area`);
      assert.equal(shown.sideways, false, `${locale}: the window scrolls sideways`);
      await click('[data-testid=doc-zoom-100]');
      await shot(`doc-editor-sidebar-${locale}-900x600`);
    }
    await click('.tb-expand');
    await waitShown('.sidebar.over');
    await waitFor(
      () => driver.executeScript(() => document.querySelector('.sidebar').getBoundingClientRect().width >= 200),
      'the sidebar opened whole',
    );
    await shot('doc-editor-sidebar-over-de-DE-900x600');
    await click('.sidebar .side-fold');
    await waitShown('.sidebar.collapsed');
    await setLocale('en-US', 'Document structure');
    await setSize(1280, 820);
    await waitShown('.sidebar:not(.collapsed)');
  });

  test('hiding every section, then the header eye shows them all again', async () => {
    const heads = (await outline()).length;
    assert.ok(heads >= 2, `the outline shows ${heads} sections`);
    // Every one of the sections, not an empty outline (for which every() holds).
    const eachSection = async (holds) => {
      const sections = await outline();
      return sections.length === heads && sections.every(holds);
    };
    for (let i = 1; i <= heads; i += 1)
      await click(`[data-testid=doc-outline-section]:nth-child(${i}) [data-testid=doc-section-eye]`);
    await waitFor(() => eachSection((s) => s.off), 'every section hidden');
    await click('[data-testid=doc-eye-all]');
    await waitFor(() => eachSection((s) => !s.off), 'every section shown');
  });

  test('a heading added to a chapter with a level-1 heading is level 2, after the selected block, stored once', async () => {
    await saved();
    const before = await draft();
    const grid = (await outline())[1].blocks[1];
    await click(`[data-testid=doc-outline-block][data-block-id="${grid.id}"]`);
    await waitFor(async () => (await outline())[1].blocks[1].selected, 'the grid selected');
    await click('[data-testid=doc-add]');
    await click('[data-testid=doc-add-heading]');
    await waitFor(async () => (await outline())[1].blocks.length === 3, 'the new heading');
    const added = (await outline())[1].blocks[2];
    assert.deepEqual([added.kind, added.summary, added.selected], ['heading', 'Chapter heading', true]);
    // The draft is written once, after the save delay.
    await waitFor(async () => (await draft()).revision > before.revision, 'the stored draft');
    await saved();
    const after = await draft();
    assert.equal(after.revision, before.revision + 1);
    const chapter = after.book.sections[1].blocks;
    assert.deepEqual(
      chapter.map((b) => b.kind),
      ['heading', 'grid', 'heading'],
    );
    assert.deepEqual([chapter[2].level, chapter[2].text], [2, 'Chapter heading']);
  });

  test('the edit is there after the page loads again', async () => {
    await driver.navigate().refresh();
    // The page comes back with the case open: its workspace is one click away.
    await click('[data-page=workspace]');
    await openTab('doc');
    await waitFor(async () => (await outline())[1]?.blocks.length === 3, 'the stored book');
    assert.equal((await outline())[1].blocks[2].summary, 'Chapter heading');
  });

  test('scrolling to the exhibit-source page selects the source block', async () => {
    await waitShown('[data-testid=doc-pages] .doc-page-slot');
    const source = (await outline())[0].blocks.find((b) => b.kind === 'source');
    // The pane is scrolled to the top of that page (again while the outline's last press is recent).
    await waitFor(async () => {
      await driver.executeScript((id) => {
        const pane = document.querySelector('[data-testid=doc-pages-scroll]');
        const slot = [...pane.querySelectorAll('.doc-page-slot')].find((s) =>
          s.querySelector(`[data-block-id="${id}"]`),
        );
        // Pages far below are not drawn yet: move on until the page is.
        if (!slot) {
          pane.scrollTop += pane.clientHeight;
          return;
        }
        const top = slot.getBoundingClientRect().top - pane.getBoundingClientRect().top + pane.scrollTop;
        pane.scrollTop = pane.scrollTop === top ? top - 1 : top;
      }, source.id);
      return (await outline())[0].blocks.find((b) => b.id === source.id).selected;
    }, 'the source block selected');
    assert.equal(await present('[data-testid=doc-outline-block][data-selected="1"][data-kind=source]'), true);
  });
});
