// The session of a suite that closes the application with typed text and starts it again: a window
// manager (openbox) on the suite's display for the Alt+F4 close; a case "Close test" with one
// material, one video and one shot, made through the core and opened in the page; `closeBy` ends the
// application by the title bar's close button or by the window manager and waits until its process
// is gone; `start` starts it again and waits until the remembered case is open. `survivesCloses`
// runs the check of one editor: type, close by the title bar, start, find the text; type again,
// close by the window manager, start, find the new text.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { makeSandbox, ok, pageQueries, startApp, waitFor } from './harness.mjs';
import { addProject, addShot, addVideo, writeFrames } from './shotFixtures.mjs';

// A process that has ended, or ended and waits to be reaped.
function processGone(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].startsWith('Z');
  } catch {
    return true;
  }
}

export function closeSession() {
  const s = { app: null, sandbox: null, caseDir: '', shotId: 0, wm: null };
  const q = pageQueries(() => s.app.driver);

  s.q = q;
  s.driver = () => s.app.driver;
  s.value = (css) => s.app.driver.executeScript((sel) => document.querySelector(sel)?.value ?? null, css);
  // Clicks an item of the sidebar, expanding the sidebar first when a view collapsed it.
  s.sidebarClick = async (css) => {
    if (await q.present('.sidebar.collapsed')) await q.click('.tb-expand');
    await q.click(css);
  };
  s.showWorkspaceTab = async (tab) => {
    if (!(await q.present('[data-testid=workspace]'))) {
      await s.sidebarClick('[data-page=workspace]');
      await q.waitShown('[data-testid=workspace]');
    }
    await q.openTab(tab);
  };

  s.start = async () => {
    s.app = await startApp({ sandbox: s.sandbox });
    await q.waitShown(`[data-testid=current-case][data-dir="${s.caseDir}"]`);
  };

  s.closeBy = async (how) => {
    const { app } = s;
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
      // A key sent while the window manager is still busy with the window can be lost, so the
      // close is asked again while the window is still there; a window already closing ignores it.
      const visibleWindow = () =>
        execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Vellicor$'], { encoding: 'utf8' })
          .trim()
          .split('\n')[0];
      for (let attempt = 0; attempt < 3; attempt += 1) {
        let id;
        try {
          id = visibleWindow();
        } catch {
          break; // no window is shown any more: it is going
        }
        execFileSync('xdotool', ['windowactivate', '--sync', id, 'key', '--clearmodifiers', 'alt+F4']);
        if (await waitFor(() => processGone(pid), 'the close', 10000).catch(() => false)) break;
      }
    }
    await waitFor(() => processGone(pid), `the application to end after a close by the ${how}`);
    await app.stop().catch(() => 'the session ended with the window');
    s.app = null;
  };

  s.survivesCloses = async (typeIn, holds) => {
    if (!s.app) await s.start();
    await typeIn('one');
    await s.closeBy('title bar');
    await s.start();
    await holds('one');
    await typeIn('two');
    await s.closeBy('window manager');
    await s.start();
    await holds('two');
  };

  before(async () => {
    s.wm = spawn('openbox', [], { stdio: 'ignore' });
    s.sandbox = makeSandbox();
    s.caseDir = path.join(s.sandbox.home, 'Evidence-Library', 'Close test');
    s.app = await startApp({ sandbox: s.sandbox });
    const { driver } = s.app;
    await q.click('[data-testid=firstrun-agree]');
    await q.click('[data-testid=firstrun-start]');
    await q.click('[data-testid=setup-start]');
    // The library is drawn under the setup dialog from the start; the dialog goes only once Start
    // has stored the settings and closed any case, so no close of its lands after the open below.
    await q.waitGone('[data-testid=setup-dialog]');
    await q.waitShown('[data-testid=case-library]');
    const snapshot = await ok(driver, 'case_open', { path: s.caseDir });
    const project = await addProject(driver, s.caseDir, snapshot.case.id, 'p1', 'Material 1');
    const fileId = await addVideo(driver, project.id, 'v1', 'Gate camera', 0);
    writeFrames(project, ['gate@3.00.png']);
    s.shotId = (await addShot(driver, s.caseDir, project, fileId, 'gate@3.00.png', 3)).id;
    await ok(driver, 'case_close', {});
    await driver.navigate().refresh();
    // Entering the case shows its workspace; the library's card of the open case shows only for
    // the moment between the case opening and the workspace replacing the library, too short a
    // state to wait for.
    await q.click(`[data-testid=case-card][data-dir="${s.caseDir}"] [data-action=open]`);
    await q.waitShown('[data-testid=workspace]');
  });

  after(async () => {
    await s.app?.stop().catch(() => 'already ended');
    s.wm?.kill('SIGTERM');
    if (s.sandbox) fs.rmSync(s.sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  });

  return s;
}
