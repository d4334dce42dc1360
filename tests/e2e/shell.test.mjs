// End-to-end checks of the desktop shell as a person meets it: the application runs on an X
// server of its own under a real window manager (openbox), with the desktop language set to
// Simplified Chinese. The main window shows one title bar, the page's, which drags, maximises
// and leaves the edges to resize; the page runs under its content security policy; the zoom
// selector shows the zoom applied; the viewer window is named; closing the main window lets
// the viewer finish and ends the process.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { invoke, makeSandbox, skipFirstRun, startApp, waitFor } from './harness.mjs';

const SCREEN = { width: 1920, height: 1200 };
const artifacts = path.join(import.meta.dirname, 'artifacts');
// A 2 x 1 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAAEUlEQVR4nGP4z8DwHwyBDAYAPM0D/WBDq6QAAAAASUVORK5CYII=',
  'base64',
);

// An X server on the first free display, answered through -displayfd.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const proc = spawn(
      'Xvfb',
      ['-displayfd', '3', '-screen', '0', `${SCREEN.width}x${SCREEN.height}x24`, '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] },
    );
    let text = '';
    proc.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ proc, display: `:${text.trim()}` });
    });
    proc.on('error', reject);
    proc.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
}

const stopProcess = (proc) =>
  new Promise((resolve) => {
    if (!proc || proc.exitCode !== null || proc.signalCode !== null) return resolve();
    proc.once('exit', resolve);
    proc.kill('SIGTERM');
  });

// A loopback server of another origin that counts what reaches it.
function startProbeServer() {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      server.hits += 1;
      res.writeHead(200, { 'Access-Control-Allow-Origin': '*' });
      res.end('reached');
    });
    server.hits = 0;
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// A process that has ended, or ended and waits to be reaped.
function processGone(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].startsWith('Z');
  } catch {
    return true;
  }
}

describe('desktop shell under a window manager', () => {
  let xvfb;
  let wm;
  let app;
  let sandbox;
  let driver;
  let mainHandle;
  let consoleLog;
  let probe;
  const xenv = () => ({ ...process.env, DISPLAY: xvfb.display });
  const x = (tool, ...args) => execFileSync(tool, args.map(String), { env: xenv(), encoding: 'utf8' }).trim();
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));

  // The visible top-level window with exactly this name.
  const windowNamed = (name) => {
    try {
      return x('xdotool', 'search', '--onlyvisible', '--name', `^${name}$`).split('\n')[0] || null;
    } catch {
      return null;
    }
  };
  const geometry = (id) => {
    const values = Object.fromEntries(
      x('xdotool', 'getwindowgeometry', '--shell', id)
        .split('\n')
        .map((line) => line.split('=')),
    );
    return { x: Number(values.X), y: Number(values.Y), width: Number(values.WIDTH), height: Number(values.HEIGHT) };
  };
  // _NET_FRAME_EXTENTS: what the window manager draws around the window (left, right, top, bottom).
  const frameExtents = (id) => {
    const text = x('xprop', '-id', id, '_NET_FRAME_EXTENTS');
    const match = text.match(/=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)/);
    return match ? match.slice(1).map(Number) : null;
  };
  const maximized = (id) => x('xprop', '-id', id, '_NET_WM_STATE').includes('_NET_WM_STATE_MAXIMIZED_VERT');
  const screenshot = (name) => {
    fs.mkdirSync(artifacts, { recursive: true });
    const file = path.join(artifacts, name);
    execFileSync('ffmpeg', [
      '-loglevel',
      'error',
      '-f',
      'x11grab',
      '-video_size',
      `${SCREEN.width}x${SCREEN.height}`,
      '-i',
      xvfb.display,
      '-frames:v',
      '1',
      '-y',
      file,
    ]);
    return file;
  };
  // Screen position of the middle of an element of the main window's page (zoom 1).
  const onScreen = async (id, css) => {
    const rect = await (await driver.findElement(By.css(css))).getRect();
    const inner = await driver.executeScript(() => window.innerWidth);
    const g = geometry(id);
    const border = (g.width - inner) / 2;
    return {
      x: Math.round(g.x + border + rect.x + rect.width / 2),
      y: Math.round(g.y + border + rect.y + rect.height / 2),
    };
  };
  // The one viewer window open besides the main window, as the driver knows it.
  const viewerHandle = () =>
    waitFor(async () => {
      const handles = await driver.getAllWindowHandles();
      return handles.length === 2 ? handles.find((h) => h !== mainHandle) : null;
    }, 'the viewer window');
  // Presses at `from` and moves the pointer `step` further each round until `started` holds (the
  // window manager took over), then by `by` from `from`; releases once `arrived` holds.
  const pull = async (from, step, by, started, arrived) => {
    x('xdotool', 'mousemove', from.x, from.y, 'mousedown', 1);
    let round = 0;
    await waitFor(() => {
      round += 1;
      x('xdotool', 'mousemove', from.x + step.x * round, from.y + step.y * round);
      return started();
    }, 'the window manager to take the pointer over');
    x('xdotool', 'mousemove', from.x + by.x, from.y + by.y);
    await waitFor(arrived, 'the window to follow the pointer');
    x('xdotool', 'mouseup', 1);
  };
  const violationsLogged = () =>
    fs
      .readFileSync(consoleLog, 'utf8')
      .split('\n')
      .filter((l) => /Refused to/.test(l));

  before(async () => {
    xvfb = await startXvfb();
    wm = spawn('openbox', [], { env: xenv(), stdio: ['ignore', 'ignore', 'inherit'] });
    await waitFor(() => {
      if (wm.exitCode !== null) throw new Error(`openbox ended with ${wm.exitCode}`);
      return /window id/.test(x('xprop', '-root', '_NET_SUPPORTING_WM_CHECK'));
    }, 'openbox');
    probe = await startProbeServer();

    sandbox = makeSandbox();
    sandbox.env.DISPLAY = xvfb.display;
    sandbox.env.LANG = 'zh_CN.UTF-8';
    for (const name of ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES']) delete sandbox.env[name];
    consoleLog = path.join(sandbox.root, 'console.log');
    app = await startApp({ sandbox, args: ['--boot-wait-ms=3000'], output: fs.openSync(consoleLog, 'w') });
    driver = app.driver;
    await waitFor(async () => (await driver.findElements(By.css('.frame'))).length > 0, 'the frame');
    await skipFirstRun(driver);
    mainHandle = await driver.getWindowHandle();
  });

  after(async () => {
    try {
      await app?.stop();
    } catch {
      // The application ended with its main window; the session went with it.
    }
    await new Promise((r) => (probe ? probe.close(r) : r()));
    await stopProcess(wm);
    await stopProcess(xvfb?.proc);
    if (sandbox) fs.rmSync(sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  });

  test('the page speaks the desktop language from LANG, although that locale is not generated', async () => {
    assert.equal(await driver.executeScript(() => navigator.language), 'zh-CN');
    assert.equal(await driver.executeScript(() => document.documentElement.lang), 'zh-CN');
    assert.equal(await (await driver.findElement(By.css('[data-page=toolbox]'))).getText(), '工具箱');
  });

  test("the main window has one title bar, the page's, which drags, maximises and leaves the edges to resize", async () => {
    const main = await waitFor(() => windowNamed('Vellicor'), 'the main window');
    // The window manager draws nothing around the main window: no second title bar.
    assert.deepEqual(frameExtents(main), [0, 0, 0, 0]);
    const start = geometry(main);
    assert.ok(start.width >= 1280 && start.height >= 820, JSON.stringify(start));

    // Drag: press on the bar's empty part and move; the window manager takes the move over.
    const bar = await onScreen(main, '.tb-drag');
    await pull(
      bar,
      { x: 5, y: 3 },
      { x: 150, y: 90 },
      () => geometry(main).x !== start.x,
      () => geometry(main).x > start.x + 100,
    );
    const moved = geometry(main);
    assert.ok(moved.y > start.y + 40, JSON.stringify({ start, moved }));
    assert.deepEqual([moved.width, moved.height], [start.width, start.height]);

    // Double click on the bar: maximised; again: restored.
    const bar2 = await onScreen(main, '.tb-drag');
    x('xdotool', 'mousemove', bar2.x, bar2.y, 'click', '--repeat', 2, '--delay', 80, 1);
    await waitFor(() => maximized(main) && geometry(main).width === SCREEN.width, 'the window to maximise');
    const bar3 = await onScreen(main, '.tb-drag');
    x('xdotool', 'mousemove', bar3.x, bar3.y, 'click', '--repeat', 2, '--delay', 80, 1);
    await waitFor(() => !maximized(main) && geometry(main).width === start.width, 'the window to restore');

    // Resize: the bottom-right corner of the window's own edge.
    const before = geometry(main);
    const corner = { x: before.x + before.width - 2, y: before.y + before.height - 2 };
    await pull(
      corner,
      { x: 4, y: 3 },
      { x: 120, y: 90 },
      () => geometry(main).width !== before.width,
      () => geometry(main).width > before.width + 80,
    );
    const grown = geometry(main);
    assert.ok(grown.height > before.height + 50, JSON.stringify({ before, grown }));
    assert.deepEqual([grown.x, grown.y], [before.x, before.y]);

    screenshot('shell-wm.png');
  });

  test('the page runs under its content security policy', async () => {
    const base = (await invoke(driver, 'media_server_base')).value;
    const mediaOrigin = new URL(base).origin;
    const policy = await driver.executeAsyncScript((done) => {
      fetch('app://localhost/index.html').then(
        (r) => done(r.headers.get('content-security-policy')),
        (e) => done(String(e)),
      );
    });
    assert.match(policy, /script-src 'self' 'sha256-[A-Za-z0-9+/]+=*'/);
    assert.ok(policy.includes(`connect-src 'self' ${mediaOrigin}`), policy);
    assert.match(policy, /object-src 'none'/);
    // Booting and visiting every page of the frame and the viewer refused nothing.
    for (const page of ['toolbox', 'settings', 'help', 'cases']) {
      await (await driver.findElement(By.css(`[data-page=${page}]`))).click();
      await waitFor(async () => (await driver.findElement(By.css('main')).getAttribute('data-page')) === page, page);
    }
    await driver.switchTo().newWindow('window');
    await waitFor(async () => (await driver.findElements(By.css('[data-testid=viewer-app]'))).length > 0, 'the viewer');
    await driver.close();
    await driver.switchTo().window(mainHandle);
    assert.deepEqual(violationsLogged(), []);

    // Injected script text, script attributes and eval are refused.
    await driver.executeScript(() => {
      window.__e2eViolations = [];
      window.__e2eRan = [];
      document.addEventListener('securitypolicyviolation', (e) =>
        window.__e2eViolations.push({ directive: e.effectiveDirective, blocked: e.blockedURI }),
      );
      const script = document.createElement('script');
      script.textContent = 'window.__e2eRan.push("inline script")';
      document.head.appendChild(script);
      const img = document.createElement('img');
      img.setAttribute('onerror', 'window.__e2eRan.push("attribute")');
      img.src = 'data:,not-an-image';
      document.body.appendChild(img);
      try {
        eval('window.__e2eRan.push("eval")');
      } catch {
        // refused
      }
    });
    const refused = await waitFor(async () => {
      const v = await driver.executeScript(() => window.__e2eViolations);
      return v.length >= 3 ? v : null;
    }, 'three refusals');
    assert.deepEqual(refused.map((v) => v.directive).sort(), ['script-src', 'script-src-attr', 'script-src-elem']);
    assert.deepEqual(await driver.executeScript(() => window.__e2eRan), []);

    // A fetch to another origin never leaves the page; the media server answers.
    const picture = path.join(sandbox.home, '.thumbs', 'shot 1.png');
    fs.mkdirSync(path.dirname(picture), { recursive: true });
    fs.writeFileSync(picture, PNG);
    const fetched = await driver.executeAsyncScript(
      (other, stream, done) => {
        const outcome = (p) =>
          p.then(
            (r) => `status ${r.status}`,
            (e) => e.name,
          );
        Promise.all([outcome(fetch(other)), outcome(fetch(stream))]).then(done);
      },
      `http://127.0.0.1:${probe.address().port}/probe`,
      `${base}/stream?path=${encodeURIComponent(picture)}`,
    );
    assert.deepEqual(fetched, ['TypeError', 'status 200']);
    assert.equal(probe.hits, 0);
    const blocked = await waitFor(async () => {
      const v = await driver.executeScript(() => window.__e2eViolations.filter((e) => e.directive === 'connect-src'));
      return v.length ? v : null;
    }, 'the connect-src refusal');
    assert.ok(blocked[0].blocked.includes(String(probe.address().port)), JSON.stringify(blocked));

    // Pictures load from the asset address, the media server, data: and blob:.
    const sizes = await driver.executeAsyncScript(
      (asset, stream, pngBase64, done) => {
        const load = (src) =>
          new Promise((resolve) => {
            const img = new Image();
            img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
            img.onerror = () => resolve('error');
            img.src = src;
          });
        const bytes = Uint8Array.from(atob(pngBase64), (c) => c.charCodeAt(0));
        const blobUrl = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
        Promise.all([asset, stream, `data:image/png;base64,${pngBase64}`, blobUrl].map(load)).then(done);
      },
      `asset://localhost/${encodeURIComponent(picture)}`,
      `${base}/stream?path=${encodeURIComponent(picture)}`,
      PNG.toString('base64'),
    );
    assert.deepEqual(sizes, ['2x1', '2x1', '2x1', '2x1']);
  });

  test('the zoom selector shows the zoom applied, the nearest step for a stored factor between steps', async () => {
    const innerWidth = () => driver.executeScript(() => window.innerWidth);
    const shown = () =>
      driver.executeScript(() => document.querySelector('.tb-zoom select').selectedOptions[0].textContent);
    const storeZoom = (uiZoom) =>
      driver.executeScript((z) => {
        localStorage.setItem(
          'qorvex.settings',
          JSON.stringify({ ...JSON.parse(localStorage.getItem('qorvex.settings') ?? '{}'), uiZoom: z }),
        );
        window.dispatchEvent(new Event('qorvex:settings'));
      }, uiZoom);
    const unzoomed = await innerWidth();
    const applied = (factor) => async () => Math.abs((await innerWidth()) * factor - unzoomed) <= 2;

    await storeZoom(0.876);
    await waitFor(applied(0.88), 'the web view at 88%');
    assert.equal(await shown(), '90%');
    assert.equal(await driver.executeScript(() => document.documentElement.style.getPropertyValue('zoom')), '');

    // Choosing the step shown applies it.
    await (await driver.findElement(By.css('.tb-zoom option[value="0.9"]'))).click();
    await waitFor(applied(0.9), 'the web view at 90%');
    assert.equal(await driver.executeScript(() => JSON.parse(localStorage.getItem('qorvex.settings')).uiZoom), 0.9);
    await (await driver.findElement(By.css('.tb-zoom option[value="1.25"]'))).click();
    await waitFor(applied(1.25), 'the web view at 125%');
    assert.equal(await shown(), '125%');
    await (await driver.findElement(By.css('.tb-zoom option[value="1"]'))).click();
    await waitFor(applied(1), 'the web view at 100%');
  });

  test('the viewer window is named "Viewer" when its title is empty or blank, else by its title', async () => {
    for (const [title, name] of [
      ['  ', 'Viewer'],
      ['Shot 7', 'Shot 7'],
      ['', 'Viewer'],
    ]) {
      assert.deepEqual(await invoke(driver, 'open_viewer_window', { project_id: 'p1', shot_id: 7, title }), {
        ok: true,
        value: null,
      });
      // The viewer it replaces may still be finishing its close work under the same name: read the
      // extents of a window that is still there once the window manager has framed it.
      const extents = await waitFor(() => {
        const viewer = windowNamed(name);
        if (!viewer) return null;
        try {
          return frameExtents(viewer);
        } catch {
          return null;
        }
      }, `the window "${name}"`);
      // The viewer keeps the window manager's own title bar.
      assert.ok(extents[2] > 0);
    }
    await driver.switchTo().window(await viewerHandle());
    await waitFor(
      async () => (await driver.findElements(By.css('[data-testid=viewer-app]'))).length > 0,
      'the viewer page',
    );
    await driver.switchTo().window(mainHandle);
    screenshot('shell-wm-viewer.png');
  });

  test('closing the main window lets the viewer finish its pending work, closes it and ends the process', async () => {
    const appPid = Number(
      fs.readFileSync(`/proc/${app.driverPid}/task/${app.driverPid}/children`, 'utf8').trim().split(/\s+/)[0],
    );
    assert.ok(appPid > 0);
    await driver.switchTo().window(await viewerHandle());
    // Work the viewer still has to save when asked to close: it takes a while, then writes.
    await driver.executeScript(() => {
      const original = window.__vellicorBeforeClose;
      window.__vellicorBeforeClose = async () => {
        await original();
        await new Promise((r) => setTimeout(r, 700));
        await fetch('/__bridge/invoke', {
          method: 'POST',
          body: JSON.stringify({ cmd: 'diag_consent_set', args: { consented: true } }),
        });
      };
    });
    await driver.switchTo().window(mainHandle);
    const main = windowNamed('Vellicor');
    // The window manager may have placed the viewer over the main window's close button: raise the
    // main window so that the click reaches it.
    x('xdotool', 'windowactivate', '--sync', main);
    const close = await onScreen(main, '.tb-window .close');
    x('xdotool', 'mousemove', close.x, close.y, 'click', 1);
    await waitFor(() => processGone(appPid), 'the application to end');
    assert.equal(JSON.parse(fs.readFileSync(path.join(sandbox.appData, 'diagnostics.json'), 'utf8')).consent, true);
    assert.deepEqual([windowNamed('Viewer'), windowNamed('Vellicor')], [null, null]);
  });
});
