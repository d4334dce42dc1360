// What is typed on the dashboard survives the window's end: the profile's remarks (still unsaved,
// their autosave waits 2 s) and a new case note being written, closed at once by the title bar's
// close button and by the window manager (Alt+F4), are there at the next start. Then the Chinese
// title bar with a long case name at 1280 and 900 px: one line, the case name cut with an ellipsis
// and whole in its tooltip (screenshots titlebar-zh-CN-*.png).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { saveScreenshot, waitFor } from './harness.mjs';
import { closeSession } from './closeSession.mjs';

const CASE_NAME = '张三诉某某科技有限公司买卖合同纠纷及相关侵权损害赔偿一案（二审）';

describe('the dashboard across a close of the window', () => {
  const s = closeSession();
  const { click, type, text, present, waitShown } = s.q;

  const showProfile = async () => {
    await s.showWorkspaceTab('case');
    if (!(await present('[data-testid=profile-form]'))) await click('[data-testid=profile-toggle]');
    await waitShown('[data-testid=profile-form]');
  };
  const typeOnDashboard = async (words) => {
    await showProfile();
    await click('[data-testid=note-add]');
    await type('[data-testid=note-content]', `Note ${words}`);
    await type('[data-testid=profile-form] [data-field=remark]', `Remark ${words}`);
    assert.match(await text('[data-testid=profile-form]'), /Unsaved/);
  };
  const dashboardHolds = async (words) => {
    await showProfile();
    await waitFor(async () => (await s.value('[data-field=remark]')) === `Remark ${words}`, `the remark ${words}`);
    await waitFor(
      async () => (await text('[data-testid=notes]'))?.includes(`Note ${words}`),
      `the note ${words} in the list`,
    );
  };

  test('the remarks and a new note typed just before a close by the title bar or the window manager are there after a restart', () =>
    s.survivesCloses(typeOnDashboard, dashboardHolds));

  test('the Chinese title bar keeps the page title, the case name and its controls on one line at 1280 and 900 px', async () => {
    if (!s.app) await s.start();
    const driver = s.driver();
    await driver.executeScript(() => {
      const settings = JSON.parse(localStorage.getItem('qorvex.settings') || '{}');
      localStorage.setItem('qorvex.settings', JSON.stringify({ ...settings, locale: 'zh-CN' }));
    });
    await driver.navigate().refresh();
    await waitShown(`[data-testid=current-case][data-dir="${s.caseDir}"]`);
    await showProfile();
    await type('[data-field=name]', CASE_NAME);
    await click('[data-testid=profile-save]');
    await s.sidebarClick('[data-page=cases]');
    for (const width of [1280, 900]) {
      await driver
        .manage()
        .window()
        .setRect({ width, height: width === 900 ? 600 : 820 });
      await waitFor(() => driver.executeScript((w) => window.innerWidth <= w, width), `a window ${width} wide`);
      await waitFor(async () => (await text('.titlebar .tb-case'))?.includes(CASE_NAME), 'the case name');
      const parts = await driver.executeScript(() =>
        [...document.querySelectorAll('.titlebar :is(.tb-title, .tb-case, .tb-zoom, .tb-demo, .tb-badge, .tb-window)')]
          .filter((e) => e.getBoundingClientRect().width > 0)
          .map((e) => {
            const r = e.getBoundingClientRect();
            // One line of text: no taller than 1.5 lines (the window buttons fill the bar's height).
            const line = parseFloat(getComputedStyle(e).lineHeight) || 20;
            const oneLine = e.classList.contains('tb-window') || r.height <= line * 1.5;
            return [e.innerText.trim(), oneLine, r.right <= innerWidth + 0.5];
          }),
      );
      assert.ok(parts.some(([t]) => t === '案件管理'));
      for (const [t, oneLine, inside] of parts) assert.deepEqual([t, oneLine, inside], [t, true, true]);
      assert.equal(await driver.executeScript(() => document.querySelector('.tb-case').title), CASE_NAME);
      await saveScreenshot(driver, `titlebar-zh-CN-${width}`);
    }
  });
});
