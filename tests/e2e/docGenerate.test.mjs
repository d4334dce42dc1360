// End-to-end walk through the generate screen of the document output tab on a material of 12
// shots from two videos (one picture missing), made without output folder: the pre-check counts
// the missing shot; an untouched name writes "{default name}_{UTC time}.docx" into the folder the
// screen shows (the work folder, or "{work folder}/output" once the material tab has filled in the
// empty output folder), which LibreOffice opens with the layout's page count; the PDF has that page count too; a stop
// while the document is written leaves neither a temporary file nor a document. Screenshots of
// the screen in both languages at both window sizes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { convertToPdf, readyForDocuments, setWindowSize, switchLocale, waitFor, withApp } from './harness.mjs';
import { makeDocCase, openDocTab } from './docFixtures.mjs';

const pad2 = (n) => String(n).padStart(2, '0');
const localDate = (d) => `${d.getFullYear()}${pad2(d.getMonth() + 1)}${pad2(d.getDate())}`;
const utcTime = (d) => `${pad2(d.getUTCHours())}${pad2(d.getUTCMinutes())}${pad2(d.getUTCSeconds())}`;
const pdfPages = (file) => Number(/^Pages:\s+(\d+)$/m.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);

describe('document output: generate screen', () => {
  const session = withApp();
  let driver;
  let fixture;
  let workDir;
  let folder;
  let tempDir;
  let layoutPages;
  const { $, text, click, waitShown, screenshot: shot } = session;

  const setSize = (width, height) => setWindowSize(driver, width, height);
  const setLocale = (locale, title) =>
    switchLocale(driver, locale, async () => (await text('[data-testid=gen-screen] h2')) === title);
  const documents = () => fs.readdirSync(folder).filter((f) => /\.(docx|pdf)$/.test(f));
  /** Starts the export and answers the one new document of the work folder once it is listed. */
  const generate = async (ext) => {
    const before = new Set(documents());
    await click('[data-testid=gen-start]');
    await waitShown('[data-testid=gen-progress][data-done=true]');
    const name = documents().find((f) => !before.has(f) && f.endsWith(`.${ext}`));
    assert.ok(name, `a new ${ext} in ${folder}`);
    await waitShown(`[data-testid=gen-file][data-name="${name}"]`);
    await click('[data-testid=gen-progress-back]');
    return name;
  };

  before(async () => {
    ({ driver } = session);
    await setSize(1280, 820);
    const caseDir = path.join(session.sandbox.home, 'Evidence-Library', 'Generate case');
    fixture = await makeDocCase(driver, caseDir, { emptyOutDir: true });
    workDir = fixture.project.workDir;
    await openDocTab(session, caseDir);
    tempDir = await readyForDocuments(driver);
    await click('[data-testid=doc-generate]');
    await waitShown('[data-testid=gen-screen]');
    layoutPages = Number(await (await $('[data-testid=gen-screen]')).getAttribute('data-pages'));
    assert.ok(layoutPages > 1, `${layoutPages} pages laid out`);
  });

  test('the pre-checks count the missing shot; the folder is the work folder or its output folder', async () => {
    await waitFor(async () => (await text('[data-testid=gen-check-files-text]')) === '1 missing', 'the missing shot');
    await waitShown('[data-testid=gen-check-dir][data-ok=true]');
    folder = await text('[data-testid=gen-folder]');
    assert.ok([workDir, path.join(workDir, 'output')].includes(folder), folder);
    assert.equal(await text('[data-testid=gen-check-dir-text]'), folder);
    await shot('doc-generate-en');
    await setSize(900, 600);
    await shot('doc-generate-en-900x600');
    await setSize(1280, 820);
  });

  test('an untouched name writes the default name and the UTC time into the folder; LibreOffice counts the pages', async () => {
    const started = new Date();
    const name = await generate('docx');
    const m = /^Doc material_(.+)_(\d{8})_(\d{6})\.docx$/.exec(name);
    assert.ok(m, name);
    assert.equal(m[2], localDate(started));
    const near = [0, 1, 2, 3].map((k) => utcTime(new Date(started.getTime() + k * 60_000)).slice(0, 4));
    assert.ok(near.includes(m[3].slice(0, 4)), `${m[3]} is UTC time`);
    assert.deepEqual(fs.readdirSync(tempDir), []);
    const [loPdf] = await convertToPdf(session.sandbox, path.join(session.sandbox.root, 'lo'), [
      path.join(folder, name),
    ]);
    assert.equal(pdfPages(loPdf), layoutPages);
    // The list of generated files counts the same pages.
    const row = await $(`[data-testid=gen-file][data-name="${name}"]`);
    assert.equal(Number(await row.getAttribute('data-pages')), layoutPages);
  });

  test('the PDF has the layout page count', async () => {
    await click('[data-testid=gen-fmt-pdf]');
    const name = await generate('pdf');
    assert.match(name, /^Doc material_.+_\d{8}_\d{6}\.pdf$/);
    assert.equal(pdfPages(path.join(folder, name)), layoutPages);
    assert.deepEqual(fs.readdirSync(tempDir), []);
    await driver.executeScript(() => document.querySelector('[data-testid=gen-files]').scrollIntoView());
    await shot('doc-generate-files-en');
    await setSize(900, 600);
    await driver.executeScript(() => document.querySelector('[data-testid=gen-files]').scrollIntoView());
    await shot('doc-generate-files-en-900x600');
    await setSize(1280, 820);
  });

  test('a stop while the document is written leaves no temporary file and no document', async () => {
    const before = documents();
    // The page's appends to the temporary file wait until released, so that the writing lasts.
    await driver.executeScript(() => {
      const real = window.fetch.bind(window);
      window.__held = [];
      window.__release = () => {
        window.fetch = real;
        for (const go of window.__held.splice(0)) go();
      };
      window.fetch = (url, init) =>
        init?.method === 'POST' && String(url).includes('append=1')
          ? new Promise((resolve) => window.__held.push(() => resolve(real(url, init))))
          : real(url, init);
    });
    await click('[data-testid=gen-start]');
    await waitFor(async () => (await text('[data-testid=gen-progress-detail]')) === 'Writing file…', 'the writing');
    await waitFor(() => driver.executeScript(() => window.__held.length > 0), 'a held append');
    await shot('doc-generate-progress-en');
    await click('[data-testid=gen-stop]');
    await driver.executeScript(() => window.__release());
    await waitShown('[data-testid=gen-progress][data-ended=true]');
    // The panel says how the export ended, and nothing in it still says it is running.
    assert.equal(await text('[data-testid=gen-progress-title]'), 'Export stopped, no file was written');
    assert.ok(!(await text('[data-testid=gen-progress]')).includes('Generating…'));
    await waitShown('[data-testid=gen-screen][data-busy=false]');
    assert.deepEqual(fs.readdirSync(tempDir), []);
    assert.deepEqual(documents(), before);
    await click('[data-testid=gen-progress-back]');
  });

  test('the screen in Chinese at both sizes', async () => {
    await setLocale('zh-CN', '生成文书');
    assert.equal(await text('[data-testid=gen-check-files-text]'), '缺失 1 张');
    await shot('doc-generate-zh');
    await setSize(900, 600);
    await shot('doc-generate-zh-900x600');
    await setSize(1280, 820);
    await setLocale('en-US', 'Generate document');
  });
});
