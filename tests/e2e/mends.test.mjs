// What is typed survives the window's end: each editor holding text it has not stored yet (the
// profile's remarks before their autosave, a new case note, a shot's caption and note being edited,
// the default lawyer of the settings) is closed at once, by the title bar's close button and by the
// window manager (Alt+F4 under openbox); at the next start the text is there. Each close ends the
// application, so the suite starts it again through the harness. Also screenshots of the Chinese
// title bar with a long case name at 1280 and 900 px, which must stay on one line.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { invoke, makeSandbox, pageQueries, saveScreenshot, startApp, waitFor } from './harness.mjs';
import { addProject, addShot, addVideo, writeFrames } from './shotFixtures.mjs';

const CASE_NAME = '张三诉某某科技有限公司买卖合同纠纷及相关侵权损害赔偿一案（二审）';

// A process that has ended, or ended and waits to be reaped.
function processGone(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].startsWith('Z');
  } catch {
    return true;
  }
}

describe('typed text across a close of the window', () => {
  let app;
  let sandbox;
  let caseDir;
  let wm;
  let shotId;

  const q = pageQueries(() => app.driver);
  const { click, type, text, waitShown, openTab, goPage } = q;
  const value = (css) => app.driver.executeScript((sel) => document.querySelector(sel)?.value ?? null, css);

  // Starts the application and waits until the remembered case is open again.
  const start = async () => {
    app = await startApp({ sandbox });
    await waitShown(`[data-testid=current-case][data-dir="${caseDir}"]`);
  };

  // Ends the application by `how` right after the typing and waits until its process is gone.
  const closeBy = async (how) => {
    const pid = Number(
      fs.readFileSync(`/proc/${app.driverPid}/task/${app.driverPid}/children`, 'utf8').trim().split(/\s+/)[0],
    );
    assert.ok(pid > 0);
    if (how === 'title bar') {
      // The page's own button: the reply may never come, as the window goes.
      await app.driver
        .executeScript(() => document.querySelector('.tb-window .close').click())
        .catch(() => 'the window went');
    } else {
      const [id] = execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Vellicor$'], { encoding: 'utf8' })
        .trim()
        .split('\n');
      execFileSync('xdotool', ['windowactivate', '--sync', id, 'key', '--clearmodifiers', 'alt+F4']);
    }
    await waitFor(() => processGone(pid), `the application to end after a close by the ${how}`);
    await app.stop().catch(() => 'the session ended with the window');
    app = null;
  };

  before(async () => {
    // A window manager on the suite's display, for the Alt+F4 close.
    wm = spawn('openbox', [], { stdio: 'ignore' });
    sandbox = makeSandbox();
    caseDir = path.join(sandbox.home, 'Evidence-Library', 'Close test');
    app = await startApp({ sandbox });
    const { driver } = app;
    await click('[data-testid=firstrun-agree]');
    await click('[data-testid=firstrun-start]');
    await click('[data-testid=setup-start]');
    await waitShown('[data-testid=case-library]');
    // A case with one material, one video and one shot, made through the core, then opened in the page.
    const snapshot = (await invoke(driver, 'case_open', { path: caseDir })).value;
    const project = await addProject(driver, caseDir, snapshot.case.id, 'p1', 'Material 1');
    const fileId = await addVideo(driver, project.id, 'v1', 'Gate camera', 0);
    writeFrames(project, ['gate@3.00.png']);
    shotId = (await addShot(driver, caseDir, project, fileId, 'gate@3.00.png', 3)).id;
    await invoke(driver, 'case_close', {});
    await driver.navigate().refresh();
    await click(`[data-testid=case-card][data-dir="${caseDir}"] [data-action=open]`);
    await waitShown(`[data-testid=current-case][data-dir="${caseDir}"]`);
  });

  after(async () => {
    await app?.stop().catch(() => 'already ended');
    wm?.kill('SIGTERM');
    if (sandbox) fs.rmSync(sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  });

  // The dashboard: the remarks (still unsaved: their autosave waits 2 s) and a new note being written.
  const typeOnDashboard = async (words) => {
    await goPage('workspace');
    await openTab('case');
    await click('[data-testid=note-add]');
    await type('[data-testid=note-content]', `Note ${words}`);
    await type('[data-testid=profile-form] [data-field=remark]', `Remark ${words}`);
    assert.match(await text('[data-testid=profile-form]'), /Unsaved/);
  };
  const dashboardHolds = async (words) => {
    await goPage('workspace');
    await openTab('case');
    await waitFor(async () => (await value('[data-field=remark]')) === `Remark ${words}`, `the remark ${words}`);
    await waitFor(
      async () => (await text('[data-testid=notes]'))?.includes(`Note ${words}`),
      `the note ${words} in the list`,
    );
  };

  // The shot detail editor of the classify tab: a caption and an evidence note, both being edited.
  const typeInShotEditor = async (words) => {
    await goPage('workspace');
    await openTab('classify');
    await click(`[data-shot-id="${shotId}"]`);
    await waitShown('[data-testid=detail-caption]');
    // A stored caption or note is edited (its first link button); else one is added.
    if (await q.present('[data-testid=detail-caption] button[class*=link]'))
      await click('[data-testid=detail-caption] button[class*=link]');
    else await click('[data-testid=detail-caption] button[class*=addButton]');
    await type('[data-testid=detail-caption] textarea', `Caption ${words}`);
    if (await q.present('[data-testid=detail-notes] [data-purpose=evidence] button[class*=link]'))
      await click('[data-testid=detail-notes] [data-purpose=evidence] button[class*=link]');
    else {
      await click('[data-testid=detail-notes] [data-action=note-add]');
      await click('[data-testid=detail-notes] button[title="What this picture proves"]');
    }
    await type('[data-testid=detail-notes] textarea', `Evidence ${words}`);
  };
  const shotHolds = async (words) => {
    const caption = (await invoke(app.driver, 'shot_caption_get', { shot_id: shotId })).value;
    const notes = (await invoke(app.driver, 'shot_notes_list', { shot_id: shotId })).value;
    assert.equal(caption?.body, `Caption ${words}`);
    assert.deepEqual(
      notes.filter((n) => n.kind !== 'caption').map((n) => [n.purpose, n.body]),
      [['evidence', `Evidence ${words}`]],
    );
    await goPage('workspace');
    await openTab('classify');
    await click(`[data-shot-id="${shotId}"]`);
    await waitFor(
      async () => (await text('[data-testid=detail-caption]'))?.includes(`Caption ${words}`),
      'the caption shown',
    );
  };

  const typeInSettings = async (words) => {
    await goPage('settings');
    await type('#settings-lawyer', `Lawyer ${words}`);
  };
  const settingsHold = async (words) => {
    await goPage('settings');
    await waitFor(async () => (await value('#settings-lawyer')) === `Lawyer ${words}`, `the lawyer ${words}`);
  };

  for (const [editor, typeIn, holds] of [
    ['the dashboard profile and notes', typeOnDashboard, dashboardHolds],
    ['the shot detail editor', typeInShotEditor, shotHolds],
    ['the settings', typeInSettings, settingsHold],
  ])
    test(`${editor}: text typed just before a close by the title bar or the window manager is there after a restart`, async () => {
      if (!app) await start();
      await typeIn('one');
      await closeBy('title bar');
      await start();
      await holds('one');
      // The editor is open again with the stored text; the next text replaces it.
      await typeIn('two');
      await closeBy('window manager');
      await start();
      await holds('two');
    });

  test('the Chinese title bar keeps the page title, the case name and its controls on one line at 1280 and 900 px', async () => {
    if (!app) await start();
    const { driver } = app;
    await driver.executeScript(() => {
      const settings = JSON.parse(localStorage.getItem('qorvex.settings') || '{}');
      localStorage.setItem('qorvex.settings', JSON.stringify({ ...settings, locale: 'zh-CN' }));
    });
    // The case is renamed through the page's profile, then shown on the case page.
    await driver.navigate().refresh();
    await waitShown(`[data-testid=current-case][data-dir="${caseDir}"]`);
    await goPage('workspace');
    await openTab('case');
    await type('[data-field=name]', CASE_NAME);
    await click('[data-testid=profile-save]');
    await goPage('cases');
    for (const width of [1280, 900]) {
      await driver
        .manage()
        .window()
        .setRect({ width, height: width === 900 ? 600 : 820 });
      await waitFor(() => driver.executeScript((w) => window.innerWidth <= w, width), `a window ${width} wide`);
      await waitFor(async () => (await text('.titlebar .tb-case'))?.includes(CASE_NAME), 'the case name');
      const lines = await driver.executeScript(() =>
        [...document.querySelectorAll('.titlebar > *')]
          .filter((e) => e.getBoundingClientRect().width > 0 && e.innerText.trim())
          .map((e) => {
            const r = e.getBoundingClientRect();
            const line = parseFloat(getComputedStyle(e).lineHeight) || 20;
            return { text: e.innerText.trim(), oneLine: r.height <= line * 1.5, inside: r.right <= innerWidth + 0.5 };
          }),
      );
      for (const l of lines) assert.deepEqual([l.text, l.oneLine, l.inside], [l.text, true, true]);
      assert.equal(await driver.executeScript(() => document.querySelector('.tb-case').title), CASE_NAME);
      await saveScreenshot(driver, `titlebar-zh-CN-${width}`);
    }
  });
});
