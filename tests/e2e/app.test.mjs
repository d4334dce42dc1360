// End-to-end checks of the desktop shell: the application runs under Xvfb,
// driven through WebKitWebDriver.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import {
  binary,
  BOOT_WAIT_MS,
  bridge,
  invoke,
  shell,
  STATE_WAIT_MS,
  waitFor,
  waitForPage,
  withApp,
} from './harness.mjs';

describe('desktop shell', () => {
  const session = withApp();
  let sandbox;
  let driver;
  let mainHandle;

  before(async () => {
    ({ sandbox, driver } = session);
    await waitForPage(driver);
    mainHandle = await driver.getWindowHandle();
  });

  test('the window shows the page, which announced itself, so the boot watchdog wrote nothing', async () => {
    assert.equal(await driver.getCurrentUrl(), 'app://localhost/index.html');
    await waitFor(() => driver.executeScript(() => document.body.innerText.trim().length > 0), 'page content');
    // What is tested is that nothing is written once the watchdog's time has passed.
    await new Promise((r) => setTimeout(r, BOOT_WAIT_MS + 1000));
    assert.equal(fs.existsSync(path.join(sandbox.appData, 'diagnostics.log')), false);
    assert.equal(fs.existsSync(path.join(sandbox.runtime, 'vellicor', 'qorvex-boot-error.log')), false);
  });

  test('a command answers its value, an AppError object, or the channel text', async () => {
    assert.deepEqual(await invoke(driver, 'diag_consent_set', { consented: true }), { ok: true, value: null });
    assert.deepEqual(await invoke(driver, 'diag_consent_get'), { ok: true, value: true });

    // A directory where the log file belongs makes the write fail.
    const log = path.join(sandbox.appData, 'diagnostics.log');
    fs.mkdirSync(log, { recursive: true });
    const failed = await invoke(driver, 'diag_report', { code: 'E2E', detail: null });
    assert.equal(failed.ok, false);
    assert.equal(failed.error.code, 'DIAG.WRITE_FAILED');
    assert.deepEqual(failed.error.params, { path: log });
    assert.match(failed.error.detail, /\(os error \d+\)$/);
    fs.rmdirSync(log);

    assert.deepEqual(await invoke(driver, 'no_such_command'), {
      ok: false,
      error: 'Command no_such_command not found',
    });
    assert.deepEqual(await bridge(driver, 'invoke', { command: 'app_ready' }), {
      ok: false,
      error: 'invalid message: expected {cmd: string, args?: object}',
    });
    assert.deepEqual(await invoke(driver, 'diag_consent_set', { consented: 'yes' }), {
      ok: false,
      error: 'invalid args `consented` for command `diag_consent_set`: invalid type: string "yes", expected a boolean',
    });
  });

  test('set-up started the media server; asset:// serves local files, dot-folders included', async () => {
    const base = await invoke(driver, 'media_server_base');
    assert.equal(base.ok, true);
    assert.match(base.value, /^http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{32}$/);

    // The page shows local pictures through it (its content security policy keeps fetch() to the
    // app and the media server).
    const file = path.join(sandbox.home, '.cache', '.thumbs', '.shot 1.png');
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(
      file,
      Buffer.from(
        'iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAAEUlEQVR4nGP4z8DwHwyBDAYAPM0D/WBDq6QAAAAASUVORK5CYII=',
        'base64',
      ),
    );
    const show = (p) =>
      driver.executeAsyncScript((target, done) => {
        const img = new Image();
        img.onload = () => done(`${img.naturalWidth}x${img.naturalHeight}`);
        img.onerror = () => done('error');
        img.src = `asset://localhost/${encodeURIComponent(target)}`;
      }, p);
    assert.equal(await show(file), '2x1');
    assert.equal(await show(path.join(sandbox.home, 'missing.png')), 'error');
  });

  test("dialogs and the page's alert and confirm are answered by the scripted stand-in", async () => {
    fs.writeFileSync(sandbox.dialogScript, JSON.stringify(['/videos/a.mp4', ['/x/1.png', '/x/2.png'], null, true]));
    assert.deepEqual(
      await shell(driver, 'dialog.open', { title: 'Pick', filters: [{ name: 'Video', extensions: ['mp4'] }] }),
      {
        ok: true,
        value: '/videos/a.mp4',
      },
    );
    assert.deepEqual(await shell(driver, 'dialog.open', { multiple: true }), {
      ok: true,
      value: ['/x/1.png', '/x/2.png'],
    });
    // Prompts are opened from a timer: the driver ends a script call that opens one itself.
    await driver.executeScript(() => {
      window.__e2eDialogs = null;
      setTimeout(() => {
        alert('note');
        window.__e2eDialogs = [confirm('sure?'), confirm('again?')];
      }, 0);
    });
    assert.deepEqual(await waitFor(() => driver.executeScript(() => window.__e2eDialogs), 'the prompts'), [
      true,
      false,
    ]);
    assert.deepEqual(await shell(driver, 'dialog.save', { defaultPath: '/tmp/out.docx' }), { ok: true, value: null });
  });

  test('script errors of the page leave the application running', async () => {
    await driver.executeScript(() => {
      window.__e2eErrors = [];
      window.addEventListener('error', (e) => window.__e2eErrors.push(e.message));
      window.addEventListener('unhandledrejection', (e) => window.__e2eErrors.push(String(e.reason)));
      setTimeout(() => {
        throw new Error('e2e uncaught error');
      }, 0);
      Promise.reject(new Error('e2e unhandled rejection'));
    });
    const seen = await waitFor(async () => {
      const got = await driver.executeScript(() => window.__e2eErrors);
      return got.length === 2 ? got : null;
    }, 'both script errors');
    assert.equal(seen.filter((m) => m.includes('e2e uncaught error')).length, 1, seen.join(' / '));
    assert.equal(seen.filter((m) => m.includes('e2e unhandled rejection')).length, 1, seen.join(' / '));
    assert.deepEqual(await shell(driver, 'app.version'), { ok: true, value: '2.1.3' });
  });

  test('an event reaches the page with its payload as a value', async () => {
    await driver.executeScript(() => {
      window.__e2eEvents = [];
      const original = window.__vellicorEvent;
      window.__vellicorEvent = (name, payload) => {
        window.__e2eEvents.push({ name, payload });
        if (typeof original === 'function') original(name, payload);
      };
    });
    const payload = { text: 'quote \' " </script> 截图', n: 7, list: [1, null] };
    assert.deepEqual(await shell(driver, 'event.emit', { event: 'e2e-ping', payload }), { ok: true, value: null });
    const events = await waitFor(async () => {
      const got = await driver.executeScript(() => window.__e2eEvents);
      return got.length ? got : null;
    }, 'the event');
    assert.deepEqual(events, [{ name: 'e2e-ping', payload }]);
  });

  test('the viewer window reads what main stored, and closes itself', async () => {
    await driver.executeScript(() => localStorage.setItem('qorvex.e2e', 'written by main'));

    await driver.switchTo().newWindow('window');
    const viewerHandle = await driver.getWindowHandle();
    assert.notEqual(viewerHandle, mainHandle);
    // The new view may still show its first blank document for a moment.
    await waitFor(
      () => driver.executeScript(() => location.search === '?view=viewer' && document.readyState === 'complete'),
      'the viewer page',
    );
    assert.equal(await driver.getCurrentUrl(), 'app://localhost/index.html?view=viewer');
    assert.deepEqual(await shell(driver, 'window.label'), { ok: true, value: 'viewer' });
    assert.equal(await driver.executeScript(() => localStorage.getItem('qorvex.e2e')), 'written by main');
    assert.deepEqual(await shell(driver, 'window.minimize'), {
      ok: false,
      error: 'shell operation window.minimize is not allowed in window viewer',
    });

    // The viewer closes itself on an event that main sends once the driver
    // has left the viewer, so no script call of the driver is still waiting
    // in the page that goes away.
    await driver.executeScript(() => {
      const original = window.__vellicorEvent;
      window.__vellicorEvent = (name, payload) => {
        if (name === 'e2e-close-viewer')
          fetch('/__bridge/shell', { method: 'POST', body: JSON.stringify({ op: 'window.close', args: {} }) });
        else if (typeof original === 'function') original(name, payload);
      };
    });
    await driver.switchTo().window(mainHandle);
    assert.deepEqual(await shell(driver, 'event.emit', { event: 'e2e-close-viewer', payload: null }), {
      ok: true,
      value: null,
    });
    await waitFor(async () => (await driver.getAllWindowHandles()).length === 1, 'the viewer to close');
    assert.deepEqual(await driver.getAllWindowHandles(), [mainHandle]);
    assert.deepEqual(await shell(driver, 'window.label'), { ok: true, value: 'main' });
  });

  test('a second start hands over to the first and leaves one window', async () => {
    await driver.switchTo().window(mainHandle);
    const second = spawn(binary, [], { env: sandbox.env, stdio: 'ignore' });
    const code = await new Promise((resolve) => {
      const timer = setTimeout(() => resolve('still running'), STATE_WAIT_MS);
      second.on('exit', (c) => {
        clearTimeout(timer);
        resolve(c);
      });
    });
    if (code === 'still running') second.kill('SIGKILL');
    assert.equal(code, 0);
    assert.equal((await driver.getAllWindowHandles()).length, 1);
    assert.deepEqual(await shell(driver, 'window.label'), { ok: true, value: 'main' });
  });
});

describe('boot watchdog without app_ready', () => {
  const session = withApp({ args: ['--boot-wait-ms=0'] });

  test('a watchdog that looks before the page can announce itself writes exactly one timeout line', async () => {
    const log = path.join(session.sandbox.appData, 'diagnostics.log');
    await waitFor(() => fs.existsSync(log) && fs.readFileSync(log, 'utf8').endsWith('\n'), 'a line in diagnostics.log');
    // What is tested is that no second line follows: give one the time to come.
    await new Promise((r) => setTimeout(r, 1500));
    const lines = fs.readFileSync(log, 'utf8').split('\n');
    assert.equal(lines.pop(), '');
    assert.equal(lines.length, 1);
    assert.match(lines[0], /^\[\d+\] BOOT_WEBVIEW_TIMEOUT $/);
  });
});
