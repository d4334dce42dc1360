// Starts the application under WebKitWebDriver and drives it through
// selenium-webdriver. Every session gets a fresh home, data, cache and
// runtime directory, so runs never see each other's files.
import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before } from 'node:test';
import { promisify } from 'node:util';
import { By, Key, WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';

export const binaryDir = process.env.VELLICOR_BINARY_DIR ?? path.resolve(import.meta.dirname, '../../build');
export const binary = path.join(binaryDir, 'vellicor');

// Where the suites save their screenshots.
export const ARTIFACTS = path.join(import.meta.dirname, 'artifacts');

// How long a test waits for a state (a page, an element, a file, a reply)
// before it fails: generous, since a busy machine may be many times slower.
export const STATE_WAIT_MS = 30000;

// The boot watchdog's own waiting time, which the suites leave unchanged so
// that a slow start of the page is no failure.
export const BOOT_WAIT_MS = 15000;

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

async function waitForDriver(url, deadlineMs) {
  const end = Date.now() + deadlineMs;
  while (Date.now() < end) {
    try {
      const res = await fetch(`${url}/status`);
      if (res.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`WebKitWebDriver did not answer at ${url}`);
}

// The sandboxes this suite file made. The runner runs one file at a time and
// kills a file that outlives its time with SIGKILL, so that file's `after`
// never stops its application: whatever still runs on this runner's session
// bus in a sandbox not made here is left over, and is ended before a new
// sandbox starts (other runners have their own bus and are left alone).
const ownSandboxes = new Set();

function endLeftOverProcesses() {
  const bus = process.env.DBUS_SESSION_BUS_ADDRESS;
  if (!bus) return;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let environ;
    try {
      environ = fs.readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0');
    } catch {
      continue; // ended meanwhile, or not ours to read
    }
    const script = environ.find((v) => v.startsWith('VELLICOR_DIALOG_SCRIPT='));
    if (!script || !environ.includes(`DBUS_SESSION_BUS_ADDRESS=${bus}`)) continue;
    if (ownSandboxes.has(script.slice('VELLICOR_DIALOG_SCRIPT='.length))) continue;
    try {
      process.kill(Number(pid), 'SIGKILL');
    } catch {
      // ended meanwhile
    }
  }
}

// One GStreamer plugin registry for every suite of the user: a fresh registry
// per sandbox made GStreamer scan its plugins again at each start, which on
// busy cores delayed the first video frame by many seconds.
const GST_REGISTRY = path.join(os.tmpdir(), `vellicor-e2e-gst-registry-${process.getuid?.() ?? 0}.bin`);

// The directories of one run: HOME and the XDG directories inside a fresh
// temporary folder, and the dialog script beside them.
export function makeSandbox() {
  endLeftOverProcesses();
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'vellicor-e2e-'));
  const dirs = {
    root,
    home: path.join(root, 'home'),
    data: path.join(root, 'data'),
    cache: path.join(root, 'cache'),
    config: path.join(root, 'config'),
    runtime: path.join(root, 'runtime'),
    dialogScript: path.join(root, 'dialogs.json'),
  };
  for (const d of [dirs.home, dirs.data, dirs.cache, dirs.config]) fs.mkdirSync(d, { recursive: true });
  fs.mkdirSync(dirs.runtime, { mode: 0o700 });
  dirs.appData = path.join(dirs.data, 'com.vellicor.tool.v2');
  dirs.env = {
    ...process.env,
    HOME: dirs.home,
    XDG_DATA_HOME: dirs.data,
    XDG_CACHE_HOME: dirs.cache,
    XDG_CONFIG_HOME: dirs.config,
    XDG_RUNTIME_DIR: dirs.runtime,
    VELLICOR_DIALOG_SCRIPT: dirs.dialogScript,
    GST_REGISTRY,
    NO_AT_BRIDGE: '1',
  };
  ownSandboxes.add(dirs.dialogScript);
  return dirs;
}

// Converts documents to PDF with LibreOffice, in a profile of the sandbox's own (a first start of
// LibreOffice makes one); resolves to the PDFs' paths, one for each file in its order.
export async function convertToPdf(sandbox, outDir, files) {
  await promisify(execFile)(
    'soffice',
    [
      `-env:UserInstallation=file://${sandbox.root}/lo-profile`,
      '--headless',
      '--convert-to',
      'pdf',
      '--outdir',
      outDir,
      ...files,
    ],
    { env: sandbox.env, timeout: 10 * STATE_WAIT_MS },
  );
  return files.map((f) => path.join(outDir, `${path.basename(f, path.extname(f))}.pdf`));
}

// Starts WebKitWebDriver and a session on the application. output (a file
// descriptor), when given, receives the driver's and the application's
// standard output and error, with them the page's console messages;
// otherwise output is dropped and errors go to the suite's. driverPid is the
// driver's process, whose child the application is.
export async function startApp({ sandbox, args = [], output }) {
  const port = await freePort();
  // Errors reach the suite's own error stream through a pipe this process
  // holds: a driver left over from a file the runner killed must not keep
  // the runner's stream of that file open.
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: sandbox.env,
    stdio: ['ignore', output ?? 'ignore', output ?? 'pipe'],
  });
  driverProcess.stderr?.pipe(process.stderr);
  const url = `http://127.0.0.1:${port}`;
  await waitForDriver(url, STATE_WAIT_MS);
  // Prompts of the page are answered by the scripted stand-in; the driver
  // must leave them alone.
  const capabilities = {
    'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] },
    unhandledPromptBehavior: 'ignore',
  };
  const driver = await WebDriver.createSession(new Executor(new HttpClient(url)), capabilities);
  return {
    driver,
    driverPid: driverProcess.pid,
    // Ends the session and the driver, then waits until every process
    // started in the sandbox (the application and the web engine's helpers,
    // which may still write their caches) has ended.
    async stop() {
      try {
        await driver.quit();
      } finally {
        driverProcess.kill('SIGTERM');
        await waitFor(() => sandboxProcesses(sandbox).length === 0, 'the processes of the sandbox to end');
      }
    },
  };
}

// The processes that run with the sandbox's environment: every process the
// driver started inherits it. Ended processes (zombies) have no environment.
export function sandboxProcesses(sandbox) {
  const marker = `\0VELLICOR_DIALOG_SCRIPT=${sandbox.dialogScript}\0`;
  const found = [];
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (`\0${fs.readFileSync(`/proc/${pid}/environ`, 'latin1')}`.includes(marker)) found.push(Number(pid));
    } catch {
      // ended meanwhile, or not ours to read
    }
  }
  return found;
}

// Calls a bridge channel from the page of the current window and answers
// the envelope.
export function bridge(driver, channel, message) {
  return driver.executeAsyncScript(
    (channelName, msg, done) => {
      fetch(`/__bridge/${channelName}`, { method: 'POST', body: JSON.stringify(msg), cache: 'no-store' })
        .then((response) => response.text())
        .then(
          (text) => done(JSON.parse(text)),
          (e) => done({ thrown: String(e) }),
        );
    },
    channel,
    message,
  );
}

export const invoke = (driver, cmd, args = {}) => bridge(driver, 'invoke', { cmd, args });
export const shell = (driver, op, args = {}) => bridge(driver, 'shell', { op, args });

// Repeats check until it answers a truthy value; a check that throws (a
// prompt still open, a page still loading) is repeated too. Fails naming
// `what` when `limitMs` (STATE_WAIT_MS unless given) passes first.
export async function waitFor(check, what, limitMs = STATE_WAIT_MS) {
  const end = Date.now() + limitMs;
  let lastError;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch (e) {
      lastError = e;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}${lastError ? `: ${lastError}` : ''}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// For a state that lasts only a moment (a notice shown for a second, a progress bar of a short
// task), which a busy machine's driver calls may miss: the page records from now on whether an
// element matching `css` comes (is added, or an element's attributes change so that it matches).
// Answers a wait for that record.
export async function watchFor(driver, css) {
  const key = `__came${Math.random().toString(36).slice(2)}`;
  await driver.executeScript(
    (sel, k) => {
      window[k] = false;
      const observer = new MutationObserver((records) => {
        const found = records.some((r) =>
          r.type === 'attributes'
            ? r.target.matches?.(sel)
            : [...r.addedNodes].some((n) => n.nodeType === 1 && (n.matches(sel) || n.querySelector(sel))),
        );
        if (!found) return;
        window[k] = true;
        observer.disconnect();
      });
      observer.observe(document.documentElement, { childList: true, subtree: true, attributes: true });
    },
    css,
    key,
  );
  return (what = css, limitMs = STATE_WAIT_MS) =>
    waitFor(() => driver.executeScript((k) => window[k] === true, key), what, limitMs);
}

// A runner of async functions in the page with the page's bundled modules loaded (by name, as
// "documents" for assets/documents.js) and the media server at hand: the function receives
// { ...modules, base, readFile, toBase64 } and its arguments; the runner answers its result, or
// fails with the text it threw. The function's text goes in as a driver script of its own: the
// page's content security policy refuses eval and new Function.
export function pageRunner(moduleNames) {
  return async (driver, fn, ...args) => {
    await driver.executeScript(`window.__e2eBody = (${fn.toString()});`);
    const answer = await driver.executeAsyncScript(
      (names, fnArgs, done) => {
        (async () => {
          const modules = {};
          for (const name of names) modules[name] = await import(`app://localhost/assets/${name}.js`);
          const reply = await (
            await fetch('/__bridge/invoke', {
              method: 'POST',
              body: JSON.stringify({ cmd: 'media_server_base', args: {} }),
            })
          ).json();
          const base = reply.value;
          const readFile = async (p) =>
            new Uint8Array(await (await fetch(`${base}/stream?path=${encodeURIComponent(p)}`)).arrayBuffer());
          const toBase64 = (bytes) => {
            let s = '';
            for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
            return btoa(s);
          };
          return window.__e2eBody({ ...modules, base, readFile, toBase64 }, ...fnArgs);
        })().then(
          (value) => done({ value }),
          (e) => done({ error: `${e && e.name}: ${e && e.message}` }),
        );
      },
      moduleNames,
      args,
    );
    if (answer.error) throw new Error(answer.error);
    return answer.value;
  };
}

// Marks the first-run steps (agreement and setup) as done and reloads the page, so that the frame
// is free to use; answers once the case library shows.
export async function skipFirstRun(driver) {
  await driver.executeScript(() => {
    localStorage.setItem('qorvex.agreement.v4-en', '1');
    localStorage.setItem('qorvex.setup.done.v1', '1');
    location.reload();
  });
  await waitFor(
    async () => (await driver.findElements(By.css('[data-testid=case-library]'))).length > 0,
    'the case library',
  );
}

// Waits until the application's own page has loaded.
export const waitForPage = (driver) =>
  waitFor(
    () => driver.executeScript(() => location.protocol === 'app:' && document.readyState === 'complete'),
    'the page',
  );

// Readies the application for document work in the page: answers once the frame shows, with long
// page scripts allowed, the folder of the core's temporary document files.
export async function readyForDocuments(driver) {
  await waitFor(async () => (await driver.findElements(By.css('.frame'))).length > 0, 'the frame');
  await driver.manage().setTimeouts({ script: 10 * STATE_WAIT_MS });
  const temp = await invoke(driver, 'docx_temp_path');
  return path.dirname(temp.value);
}

// Answers the value of a command's reply; fails naming the command and the reply when it failed.
export async function ok(driver, cmd, args = {}) {
  const reply = await invoke(driver, cmd, args);
  if (!reply.ok) throw new Error(`${cmd} failed: ${JSON.stringify(reply)}`);
  return reply.value;
}

// Saves a picture of the window as artifacts/NAME.png once fonts, pictures and layout have settled.
export async function saveScreenshot(driver, name) {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  await driver.executeAsyncScript((done) =>
    document.fonts.ready
      .then(() =>
        Promise.all([...document.images].map((img) => (img.complete ? null : img.decode().catch(() => null)))),
      )
      .then(() => requestAnimationFrame(() => requestAnimationFrame(() => done()))),
  );
  fs.writeFileSync(path.join(ARTIFACTS, `${name}.png`), await driver.takeScreenshot(), 'base64');
}

// Why the element cannot take a click now ('' when it can): it must be laid out and visible,
// enabled, the topmost element at its centre (not covered by another), not moving, and neither it
// nor a container of it in a finite animation (a dialog still fading in moves under the pointer).
// Moving: a box beside the element or beside one of its containers with a size or place still in
// transition (the frame's sidebar widens over a moment when a tab changes and carries the whole
// workspace with it), or the element's box not the same a moment later. The driver clicks at the
// centre it reads, so a click at a box that moves lands on whatever comes there. Scrolls the
// element into view by hand first: the driver only scrolls the page, not inner scrolling areas.
const LAYOUT_PROPERTIES =
  /^(width|height|min-|max-|margin|padding|inset|top|right|bottom|left|flex|grid|transform|translate|scale|font-size)/;

function clickBlocker(driver, element) {
  return driver.executeAsyncScript(
    (e, layoutSource, done) => {
      const layout = new RegExp(layoutSource);
      if (!e.isConnected) return done('detached');
      e.scrollIntoView({ block: 'center', inline: 'center', behavior: 'instant' });
      const r = e.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) return done('not shown');
      if (getComputedStyle(e).visibility !== 'visible') return done('hidden');
      if (e.disabled || e.getAttribute('aria-disabled') === 'true') return done('disabled');
      const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      if (!top || !(top === e || e.contains(top)))
        return done(`covered by ${top ? top.outerHTML.slice(0, 80) : 'nothing'}`);
      const moving = document.getAnimations().some((a) => {
        if (a.playState !== 'running' || !a.effect || a.effect.getComputedTiming().iterations === Infinity)
          return false;
        const target = a.effect.target;
        if (target && target.contains(e)) return true;
        const beside = target && target.parentElement && target.parentElement.contains(e);
        return beside && typeof a.transitionProperty === 'string' && layout.test(a.transitionProperty);
      });
      if (moving) return done('animating');
      // Two frames later, or a quarter second when no frame comes (a window not drawn).
      let measured = false;
      const measure = () => {
        if (measured) return;
        measured = true;
        if (!e.isConnected) return done('detached');
        const s = e.getBoundingClientRect();
        done(s.left === r.left && s.top === r.top && s.width === r.width && s.height === r.height ? '' : 'moving');
      };
      requestAnimationFrame(() => requestAnimationFrame(measure));
      setTimeout(measure, 250);
    },
    element,
    LAYOUT_PROPERTIES.source,
  );
}

// The queries and actions of a walk through the page; `getDriver` answers the session's driver
// (set once the application runs). `click` (and `doubleClick`) waits until the element can take
// the click (see clickBlocker) and retries a click the page refused meanwhile (re-rendered, covered). `text`
// reads the rendered text (innerText) of the first match; WebDriver's own text reading misses
// some nodes. `type` replaces an input's text. `goPage` and `openTab` show a page of the frame or
// a tab of the workspace and wait until it is the one shown.
export function pageQueries(getDriver) {
  const $ = (css) => getDriver().findElement(By.css(css));
  const all = (css) => getDriver().findElements(By.css(css));
  const present = async (css) => (await all(css)).length > 0;
  const text = (css) => getDriver().executeScript((sel) => document.querySelector(sel)?.innerText.trim() ?? null, css);
  const waitShown = (css) => waitFor(() => present(css), css);
  const waitGone = (css) => waitFor(async () => !(await present(css)), `${css} to go away`);
  const clickElement = async (find, what, act = (el) => el.click()) => {
    let blocker = 'not found';
    try {
      await waitFor(async () => {
        const el = await find();
        blocker = await clickBlocker(getDriver(), el);
        if (blocker) return false;
        await act(el);
        return true;
      }, `${what} to take a click`);
    } catch (e) {
      throw new Error(`${e.message} (last: ${blocker})`);
    }
  };
  const click = (css) => clickElement(() => $(css), css);
  const doubleClick = (css) =>
    clickElement(
      () => $(css),
      css,
      (el) => getDriver().actions().doubleClick(el).perform(),
    );
  const type = async (css, value) => {
    await waitShown(css);
    const el = await $(css);
    await el.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
    if (value) await el.sendKeys(value);
  };
  const goPage = async (page) => {
    await click(`[data-page=${page}]`);
    await waitFor(async () => (await $('main').then((m) => m.getAttribute('data-page'))) === page, `the ${page} page`);
  };
  const openTab = async (tab) => {
    await click(`[data-ws-tab=${tab}]`);
    await waitFor(
      async () => (await $('[data-testid=workspace]').then((w) => w.getAttribute('data-tab'))) === tab,
      `the ${tab} tab`,
    );
  };
  return {
    $,
    all,
    present,
    text,
    click,
    doubleClick,
    clickElement,
    type,
    goPage,
    openTab,
    waitShown,
    waitGone,
    ok: (cmd, args) => ok(getDriver(), cmd, args),
    screenshot: (name) => saveScreenshot(getDriver(), name),
  };
}

// After a failed test: a picture of the window as artifacts/failed-NAME.png, then the page's open
// dialogs closed with Escape (at most three), so that one failure does not leave a dialog over the
// clicks of the suite's next tests. Best effort: a session that ended answers nothing.
async function afterFailure(driver, name) {
  try {
    fs.mkdirSync(ARTIFACTS, { recursive: true });
    const file = `failed-${name.replace(/[^\w.-]+/g, '_').slice(0, 80)}.png`;
    fs.writeFileSync(path.join(ARTIFACTS, file), await driver.takeScreenshot(), 'base64');
  } catch {
    // no picture of a session that ended
  }
  const dialogs = async () => (await driver.findElements({ css: '[role=dialog], [role=alertdialog]' })).length;
  try {
    for (let i = 0; i < 3; i += 1) {
      const open = await dialogs();
      if (open === 0) return;
      await driver.actions().sendKeys(Key.ESCAPE).perform();
      await waitFor(async () => (await dialogs()) < open, 'a dialog to close on Escape', 2000);
    }
  } catch {
    // a dialog that must be answered stays; the next test reports what it finds
  }
}

// Starts the application once for the enclosing suite: registers a `before` that makes a fresh
// sandbox, runs `prepare(sandbox)` (files the application must find at its start) and starts the
// application with `args` (and `output`, a function of the sandbox answering a file descriptor), and
// an `after` that stops it and removes the sandbox. Answers the suite's session, whose `sandbox`,
// `app` and `driver` are set once the application runs, with the page actions of pageQueries bound
// to its driver.
export function withApp({ args = [], output, prepare } = {}) {
  const session = { sandbox: null, app: null, driver: null };
  Object.assign(
    session,
    pageQueries(() => session.driver),
  );
  before(async () => {
    session.sandbox = makeSandbox();
    if (prepare) await prepare(session.sandbox);
    session.app = await startApp({ sandbox: session.sandbox, args, output: output?.(session.sandbox) });
    session.driver = session.app.driver;
  });
  afterEach(async (t) => {
    if (t.passed === false && session.driver) await afterFailure(session.driver, t.name);
  });
  after(async () => {
    await session.app?.stop();
    if (session.sandbox)
      fs.rmSync(session.sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  });
  return session;
}

// Sets the answers the sandbox's native file dialogs give, in order.
export const setDialogAnswers = (sandbox, answers) => fs.writeFileSync(sandbox.dialogScript, JSON.stringify(answers));

// Resizes the window and waits until the page has the new width.
export async function setWindowSize(driver, width, height) {
  await driver.manage().window().setRect({ width, height });
  await waitFor(async () => (await driver.executeScript(() => window.innerWidth)) <= width, `${width}x${height}`);
}

// Switches the interface language through the stored settings and the settings event; `shown`
// answers whether the page speaks it yet.
export async function switchLocale(driver, locale, shown) {
  await driver.executeScript((l) => {
    const s = JSON.parse(localStorage.getItem('qorvex.settings') || '{}');
    localStorage.setItem('qorvex.settings', JSON.stringify({ ...s, locale: l }));
    window.dispatchEvent(new Event('qorvex:settings'));
  }, locale);
  await waitFor(shown, `the page in ${locale}`);
}
