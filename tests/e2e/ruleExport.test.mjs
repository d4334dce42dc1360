// End-to-end walk through the rule export of the document output tab, on a case with one real
// video and seven shots of 1280x720 at 3x2: the DOCX is written as "{material}_{local time}.docx",
// listed with 2 pages and 7 images and opened by LibreOffice with 2 pages; the PDF has 2 pages; a
// stop while packing leaves neither a temporary file nor a document; a changed source video raises
// the hash question (cancel gives the cancelled notice, continue writes the fresh hash); a
// compressed copy of "x_little2.docx" beside "x_little3.docx" is "x_little4.docx"; a shot whose
// picture is gone is listed in the banner and left out of the document. Screenshots of the panel,
// the first page and the progress overlay in both languages and at both window sizes.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { ARTIFACTS, convertToPdf, invoke, ok, readyForDocuments, skipFirstRun, waitFor, withApp } from './harness.mjs';
import { addProject, addShot, addVideo, writeFrames } from './shotFixtures.mjs';

const SHOTS = [
  'clip@0.50.png',
  'clip@1.00.png',
  'clip@1.50.png',
  'clip@2.00.png',
  'clip@2.50.png',
  'clip@3.00.png',
  'clip@3.50.png',
];
const run = (cmd, args, options = {}) => execFileSync(cmd, args, { encoding: 'utf8', ...options });
const pad2 = (n) => String(n).padStart(2, '0');
const localStamp = (d) =>
  `${d.getFullYear()}${pad2(d.getMonth() + 1)}${pad2(d.getDate())}_${pad2(d.getHours())}${pad2(d.getMinutes())}${pad2(d.getSeconds())}`;

/** The picture of the first cell of a DOCX (the media file of its first drawing), written into `dir`. */
function firstDocxPicture(docx, dir) {
  fs.mkdirSync(dir);
  const id = /r:embed="([^"]+)"/.exec(run('unzip', ['-p', docx, 'word/document.xml']))[1];
  const rels = run('unzip', ['-p', docx, 'word/_rels/document.xml.rels']);
  const rel = [...rels.matchAll(/<Relationship [^>]*>/g)].map((m) => m[0]).find((r) => r.includes(`Id="${id}"`));
  const target = /Target="([^"]+)"/.exec(rel)[1];
  const file = path.join(dir, `docx-first${path.extname(target)}`);
  fs.writeFileSync(file, execFileSync('unzip', ['-p', docx, `word/${target}`]));
  return file;
}

/** The first picture of a PDF's first page (after the title strip, 40 pixels high), as PNG in `dir`. */
function firstPdfPicture(pdf, dir) {
  fs.mkdirSync(dir);
  run('pdfimages', ['-png', '-f', '1', '-l', '1', pdf, path.join(dir, 'pdf')]);
  const rows = run('pdfimages', ['-list', '-f', '1', '-l', '1', pdf]).split('\n').slice(2);
  const num = rows.map((r) => r.trim().split(/\s+/)).find((c) => Number(c[4]) > 40)[1];
  return path.join(dir, `pdf-${num.padStart(3, '0')}.png`);
}

/** The root-mean-square difference (0-1) of two pictures (the second scaled to the first's size) in a region given as fractions. */
function regionDifference(picture, other, region, dir) {
  const [w, h] = run('identify', ['-format', '%w %h', picture]).split(' ').map(Number);
  const crop = `${Math.round(region.w * w)}x${Math.round(region.h * h)}+${Math.round(region.x * w)}+${Math.round(region.y * h)}`;
  const a = path.join(dir, 'a.png');
  const b = path.join(dir, 'b.png');
  run('convert', [picture, '-crop', crop, '+repage', a]);
  run('convert', [other, '-resize', `${w}x${h}!`, '-crop', crop, '+repage', b]);
  const compared = spawnSync('compare', ['-metric', 'RMSE', a, b, 'null:'], { encoding: 'utf8' });
  return Number(/\(([\d.e+-]+)\)/.exec(compared.stderr)[1]);
}

describe('rule export', () => {
  const session = withApp();
  let sandbox;
  let driver;
  let caseDir;
  let project;
  let out;
  let tempDir;
  let clip;
  let converted;
  const shotIds = [];

  const { $, all, present, text, click, waitShown, waitGone, openTab, screenshot: shot } = session;
  const listed = () =>
    driver.executeScript(() =>
      [...document.querySelectorAll('[data-testid=rule-file]')].map((r) => ({
        name: r.dataset.name,
        pages: Number(r.dataset.pages),
        images: Number(r.dataset.images),
      })),
    );
  const noticeTexts = () =>
    driver.executeScript(() => [...document.querySelectorAll('[data-testid^=rule-notice]')].map((n) => n.innerText));
  const waitNotice = (wanted) =>
    waitFor(async () => (await noticeTexts()).some((n) => n.includes(wanted)), `the notice "${wanted}"`);
  const outFiles = () => fs.readdirSync(out).sort();
  const second = () => Math.floor(Date.now() / 1000);
  let lastDone = 0;
  /** Clicks a generate button and answers the one new file of the output folder once it is listed. */
  const generate = async (kind) => {
    // A document is named after the local time to the second: one made in the second the last
    // ended in could take, and replace, its name.
    await waitFor(() => second() > lastDone, 'the next second');
    const before = new Set(outFiles());
    await click(`[data-testid=rule-gen-${kind}]`);
    const name = await waitFor(() => outFiles().find((f) => !before.has(f) && f.endsWith(`.${kind}`)), `a new ${kind}`);
    await waitGone('[data-testid=rule-progress]');
    lastDone = second();
    const row = await waitFor(async () => (await listed()).find((f) => f.name === name), `${name} listed`);
    return { name, row };
  };
  const setLocale = async (locale, title) => {
    await driver.executeScript((l) => {
      const s = JSON.parse(localStorage.getItem('qorvex.settings') || '{}');
      localStorage.setItem('qorvex.settings', JSON.stringify({ ...s, locale: l }));
      window.dispatchEvent(new Event('qorvex:settings'));
    }, locale);
    await waitFor(async () => (await text('[data-testid=rule-export] h2')) === title, `the panel in ${locale}`);
  };
  const setSize = async (width, height) => {
    await driver.manage().window().setRect({ width, height });
    await waitFor(async () => (await driver.executeScript(() => window.innerWidth)) <= width, `${width}x${height}`);
  };
  const toggle = async (flag, on) => {
    const sel = `[data-testid=rule-layout-${flag}]`;
    if (((await (await $(sel)).getAttribute('data-state')) === 'checked') !== on) await click(sel);
    await waitFor(
      async () => ((await (await $(sel)).getAttribute('data-state')) === 'checked') === on,
      `${flag} ${on}`,
    );
  };

  before(async () => {
    ({ sandbox, driver } = session);
    await setSize(1280, 820);
    await skipFirstRun(driver);
    tempDir = await readyForDocuments(driver);
    const media = path.join(sandbox.home, 'media');
    fs.mkdirSync(media, { recursive: true });
    clip = path.join(media, 'clip.mp4');
    run('ffmpeg', [
      '-v',
      'error',
      '-f',
      'lavfi',
      '-i',
      'testsrc2=size=320x240:rate=10',
      '-t',
      '4',
      '-pix_fmt',
      'yuv420p',
      '-y',
      clip,
    ]);
    caseDir = path.join(sandbox.home, 'Evidence-Library', 'Rule case');
    fs.mkdirSync(caseDir, { recursive: true });
    const snapshot = await ok(driver, 'case_open', { path: caseDir });
    project = await addProject(driver, caseDir, snapshot.case.id, 'p1', 'Rule material');
    out = path.join(project.workDir, 'output');
    fs.mkdirSync(out, { recursive: true });
    const fileId = await addVideo(driver, project.id, 'v1', 'Clip', 0, [clip]);
    // A hash recorded at adding time that the file no longer has.
    await ok(driver, 'video_file_set', { video_id: 'v1', seq_index: 0, patch: { hash: 'ab'.repeat(32), hashMs: 1 } });
    writeFrames(project, SHOTS);
    for (const [i, name] of SHOTS.entries())
      shotIds.push((await addShot(driver, caseDir, project, fileId, name, 0.5 * (i + 1))).id);
    await ok(driver, 'case_close', {});
    await driver.navigate().refresh();
    await click(`[data-testid=case-card][data-dir="${caseDir}"] [data-action=open]`);
    await openTab('doc');
    // The tab opens in its visual mode when it has the mode switch.
    await waitFor(
      async () => (await present('[data-testid=rule-export]')) || (await present('[data-testid=doc-mode-rule]')),
      'the document output tab',
    );
    if (!(await present('[data-testid=rule-export]'))) await click('[data-testid=doc-mode-rule]');
    await waitShown('[data-testid=rule-export][data-loading="0"][data-shots="7"]');
  });

  test('the panel counts the shots, suggests the edge for a 3x2 cell and shows the first page', async () => {
    assert.equal(await text('[data-testid=rule-stats-count]'), '7');
    assert.equal(await text('[data-testid=rule-badge]'), '7 screenshots · 6 per page → 2 pages');
    assert.equal(await (await $('[data-testid=rule-suggested]')).getAttribute('data-edge'), '684');
    const cells = await driver.executeScript(() =>
      [...document.querySelectorAll('[data-testid=rule-preview-cell]')].map((c) => c.dataset.name),
    );
    assert.deepEqual(cells, SHOTS.slice(0, 6));
    assert.equal(await text('[data-testid=rule-preview-footer]'), 'Page 1 of 2');
    await shot('rule-export-en');
    await setSize(900, 600);
    await shot('rule-export-en-900x600');
    await driver.executeScript(() => document.querySelector('[data-testid=rule-preview]').scrollIntoView());
    await shot('rule-preview-en-900x600');
    await setSize(1280, 820);
  });

  test('a DOCX of 7 shots at 3x2 is named after the material and the local time, with 2 pages and 7 images', async () => {
    await toggle('evidenceList', false);
    const { name, row } = await generate('docx');
    const m = /^Rule material_(\d{8}_\d{6})\.docx$/.exec(name);
    assert.ok(m, name);
    const near = [-1, 0, 1, 2].map((k) => localStamp(new Date(Date.now() - k * 60_000)).slice(0, 13));
    assert.ok(near.includes(m[1].slice(0, 13)), `${m[1]} is local time`);
    assert.deepEqual(row, { name, pages: 2, images: 7 });
    await waitNotice(`Created docx: ${name}`);
    assert.deepEqual(fs.readdirSync(tempDir), []);

    // LibreOffice converts it while the walk goes on; the last test reads its page count.
    converted = convertToPdf(sandbox, path.join(sandbox.root, 'lo'), [path.join(out, name)]).then(([pdf]) => pdf);
  });

  test('the same as PDF has 2 pages', async () => {
    const { name, row } = await generate('pdf');
    assert.match(name, /^Rule material_\d{8}_\d{6}\.pdf$/);
    assert.equal(row.pages, 2);
    assert.match(run('pdfinfo', [path.join(out, name)]), /^Pages:\s+2$/m);
  });

  test('stop while packing leaves no temporary file and no document; the overlay in both languages', async () => {
    const before = outFiles();
    // The page's appends to the temporary file wait until released, so that packing lasts.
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
    await click('[data-testid=rule-gen-docx]');
    await waitShown('[data-testid=rule-progress][data-phase=pack]');
    await waitFor(() => driver.executeScript(() => window.__held.length > 0), 'a held append');
    assert.match(await text('[data-testid=rule-progress-text]'), /^Written 0\.0 MB, saving…$/);
    await shot('rule-progress-en');
    await setSize(900, 600);
    await shot('rule-progress-en-900x600');
    await setLocale('zh-CN', '规则导出');
    await shot('rule-progress-zh-CN-900x600');
    await setSize(1280, 820);
    await shot('rule-progress-zh-CN');
    await click('[data-testid=rule-stop]');
    await waitFor(async () => (await text('[data-testid=rule-stop]')) === '正在停止…', 'the stopping button');
    await driver.executeScript(() => window.__release());
    await waitGone('[data-testid=rule-progress]');
    await waitNotice('已取消生成 docx');
    await waitFor(() => fs.readdirSync(tempDir).length === 0, 'the temporary folder empty');
    assert.deepEqual(outFiles(), before);

    await shot('rule-export-zh-CN');
    await setSize(900, 600);
    await shot('rule-export-zh-CN-900x600');
    await driver.executeScript(() => document.querySelector('[data-testid=rule-preview]').scrollIntoView());
    await shot('rule-preview-zh-CN-900x600');
    await setSize(1280, 820);
    await setLocale('en', 'Rule export');
  });

  test('a changed source video raises the hash question: cancel stops the export, continue stores the new hash', async () => {
    await toggle('evidenceList', true);
    const before = outFiles();
    await click('[data-testid=rule-gen-docx]');
    await waitShown('[data-testid=rule-hash-dialog]');
    assert.match(await text('[data-testid=rule-hash-dialog]'), /clip\.mp4[\s\S]*DB abababababab…/);
    await click('[data-testid=rule-hash-cancel]');
    await waitNotice('Export cancelled: video file hashes do not match the database records');
    await waitGone('[data-testid=rule-progress]');
    assert.deepEqual(outFiles(), before);

    await click('[data-testid=rule-gen-docx]');
    await waitShown('[data-testid=rule-hash-dialog]');
    await click('[data-testid=rule-hash-continue]');
    const name = await waitFor(() => outFiles().find((f) => !before.includes(f)), 'the document');
    await waitGone('[data-testid=rule-progress]');
    const sha = crypto.createHash('sha256').update(fs.readFileSync(clip)).digest('hex');
    const body = run('unzip', ['-p', path.join(out, name), 'word/document.xml'], { maxBuffer: 64 << 20 });
    assert.ok(body.includes(sha), 'the fresh hash in the evidence list');
    assert.ok(!body.includes('ab'.repeat(32)), 'the old hash gone');
    const row = await waitFor(async () => (await listed()).find((f) => f.name === name), `${name} listed`);
    assert.ok(row.pages >= 3, 'the evidence list before the pictures');
    // The words are those of the English profile, in the list and in the page label.
    assert.ok(body.includes('>Evidence source list<') && !body.includes('证据来源清单'), 'the English list title');
    const footer = run('unzip', ['-p', path.join(out, name), 'word/footer1.xml']);
    assert.match(footer, /Page <\/w:t>.*PAGE.* of <\/w:t>.*NUMPAGES/);

    // The PDF of the same export numbers the same pages: the list's page is page 1 of them all.
    const pdf = await generate('pdf');
    const pages = Number(/^Pages:\s+(\d+)$/m.exec(run('pdfinfo', [path.join(out, pdf.name)]))[1]);
    assert.equal(pages, row.pages);
    run('pdftoppm', ['-r', '60', '-png', path.join(out, pdf.name), path.join(ARTIFACTS, 'rule-export-evidence-pdf')]);
  });

  test('compressing x_little2.docx while x_little3.docx is listed writes x_little4.docx; delete asks first', async () => {
    const source = outFiles().find((f) => f.endsWith('.docx'));
    fs.copyFileSync(path.join(out, source), path.join(out, 'x_little2.docx'));
    fs.copyFileSync(path.join(out, source), path.join(out, 'x_little3.docx'));
    await click('[data-testid=rule-files-refresh]');
    await waitShown('[data-testid=rule-file][data-name="x_little3.docx"]');
    await click('[data-testid=rule-file][data-name="x_little2.docx"] [data-action=compress]');
    await waitShown('[data-testid=rule-recompress]');
    assert.equal(
      await (await $('[data-testid=rule-recompress-target]')).getAttribute('data-path'),
      `${out}/x_little4.docx`,
    );
    await click('[data-testid=rule-recompress-run]');
    await waitGone('[data-testid=rule-recompress]');
    await waitShown('[data-testid=rule-file][data-name="x_little4.docx"]');
    assert.ok(fs.existsSync(path.join(out, 'x_little4.docx')));
    // The sizes on disk, in the units of the list: KB below 1 MiB, MB above, one decimal.
    const [before, after] = ['x_little2.docx', 'x_little4.docx'].map((n) => fs.statSync(path.join(out, n)).size);
    const listSize = (n) => (n < 1024 * 1024 ? `${(n / 1024).toFixed(1)} KB` : `${(n / 1024 / 1024).toFixed(1)} MB`);
    const smaller = ((1 - after / before) * 100).toFixed(1);
    await waitNotice(`Compressed copy created: x_little4.docx (${listSize(after)}, ${smaller}% smaller)`);

    await click('[data-testid=rule-file][data-name="x_little3.docx"] [data-action=delete]');
    await waitShown('.dialog-buttons');
    assert.match(await text('.dialog-title'), /Delete generated file/);
    const deleted = (await listed()).find((r) => r.name === 'x_little3.docx');
    const counted = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;
    assert.ok(
      (await driver.executeScript(() => document.body.innerText)).includes(
        `, ${counted(deleted.pages, 'page')}, ${counted(deleted.images, 'image')}) will be moved`,
      ),
    );
    await driver.executeScript(() => [...document.querySelectorAll('.dialog-buttons button')].pop().click());
    await waitFor(async () => !(await present('[data-testid=rule-file][data-name="x_little3.docx"]')), 'the row gone');
    assert.equal(fs.existsSync(path.join(out, 'x_little3.docx')), false);
  });

  test('a shot whose picture is gone is listed in the banner and left out of the document', async () => {
    await toggle('evidenceList', false);
    fs.rmSync(path.join(project.raw, SHOTS[6]));
    await driver.executeScript(() => window.dispatchEvent(new Event('qorvex:shots')));
    await waitShown('[data-testid=missing-shots][data-count="1"]');
    assert.equal(await text('[data-testid=rule-stats-count]'), '6');
    const { row } = await generate('docx');
    assert.deepEqual([row.pages, row.images], [1, 6]);
    await click('[data-testid=missing-shots] button[aria-expanded]');
    await click('[data-testid=missing-shot-delete]');
    await waitShown('[data-testid=rule-export][data-loading="0"][data-shots="6"]');
    assert.equal(await present('[data-testid=missing-shots]'), false);
    assert.equal((await invoke(driver, 'shots_count', { project_id: project.id })).value, 6);
    assert.equal((await all('[data-testid=rule-preview-cell]')).length, 6);
  });

  test('a mosaic burns into the DOCX and the PDF: the first picture differs from the shot drawn without it inside its box and matches it outside', async () => {
    await toggle('evidenceList', false);
    const work = fs.mkdtempSync(path.join(sandbox.root, 'mosaic-'));
    const firstPictures = async (tag) => {
      const docx = path.join(out, (await generate('docx')).name);
      const pdf = path.join(out, (await generate('pdf')).name);
      return [
        firstDocxPicture(docx, path.join(work, `${tag}-docx`)),
        firstPdfPicture(pdf, path.join(work, `${tag}-pdf`)),
      ];
    };
    const plain = await firstPictures('plain');
    const box = { x: 0.05, y: 0.1, w: 0.4, h: 0.4 };
    await ok(driver, 'shot_annotation_save', {
      shot_id: shotIds[0],
      items: [{ kind: 'mosaic', ...box, color: '#ff3b30', size: 3 }],
    });
    const masked = await firstPictures('masked');
    for (const [k, kind] of ['DOCX', 'PDF'].entries()) {
      // Well inside the box, and well away from it.
      const inside = regionDifference(masked[k], plain[k], { x: 0.1, y: 0.15, w: 0.3, h: 0.3 }, work);
      const outside = regionDifference(masked[k], plain[k], { x: 0.55, y: 0.6, w: 0.4, h: 0.35 }, work);
      assert.ok(inside > 0.05, `${kind}: inside the box ${inside}`);
      assert.ok(outside < 0.01, `${kind}: outside the box ${outside}`);
    }
  });

  test('LibreOffice opens the first DOCX with 2 pages', async () => {
    assert.match(run('pdfinfo', [await converted]), /^Pages:\s+2$/m);
  });
});
