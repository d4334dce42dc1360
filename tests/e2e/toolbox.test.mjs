// End-to-end walk of the toolbox page with generated Word documents and picture folders: choosing
// documents, merging through the temporary document and its dialog, a compress batch that fails on
// its third file, extraction into a named folder, the ten-entry histories kept by the core, and the
// images-to-document tool's grid, resolution and temporary document. No case is opened.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { convertToPdf, readyForDocuments, setDialogAnswers, skipFirstRun, waitFor, withApp } from './harness.mjs';

const run = (cmd, args, options = {}) =>
  execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 64 * 1_048_576, ...options });

// Picture-table documents written with python-docx: a 2-column table whose cells hold a picture
// and its caption.
const DOCX_SCRIPT = `
import docx, json, sys
from docx.shared import Cm
for spec in json.loads(sys.argv[1]):
    d = docx.Document()
    d.add_paragraph(spec['title'])
    captions = spec['captions']
    table = d.add_table(rows=(len(captions) + 1) // 2, cols=2)
    for i, caption in enumerate(captions):
        cell = table.cell(i // 2, i % 2)
        cell.paragraphs[0].add_run().add_picture(spec['picture'], width=Cm(5))
        cell.add_paragraph(caption)
    d.save(spec['path'])
`;

const LONG_STEM = 'Evidence-report-of-the-north-entrance-camera-on-the-evening-of-1-May-2024'.padEnd(75, 'x');

// Ten extraction runs of an earlier session, newest first.
const SEEDED = Array.from({ length: 10 }, (_, i) => ({
  input: `/old/run-${10 - i}.docx`,
  output: `/old/run-${10 - i}-图片提取`,
  count: 1,
  ts: 1_700_000_000_000 + (10 - i) * 1000,
}));

describe('toolbox', () => {
  const session = withApp({
    prepare: (sandbox) => {
      fs.mkdirSync(sandbox.appData, { recursive: true });
      fs.writeFileSync(path.join(sandbox.appData, 'extract-history.json'), JSON.stringify(SEEDED));
    },
  });
  const { $, all, click, text, present, waitShown, waitGone, ok, screenshot } = session;
  let sandbox;
  let driver;
  let docs;
  let out;
  let pics;
  let big;
  let privateTemp;
  let docxTemp;
  const outputs = [];

  const answer = (...answers) => setDialogAnswers(sandbox, answers);
  const history = (file) => {
    const p = path.join(sandbox.appData, file);
    return fs.existsSync(p) ? JSON.parse(fs.readFileSync(p, 'utf8')) : null;
  };
  const openTool = async (key) => {
    await click('[data-page=toolbox]');
    if (await present('[data-action=toolbox-home]')) await click('[data-action=toolbox-home]');
    await click(`[data-tool=${key}]`);
    await waitShown(`[data-testid=toolbox][data-screen=${key}] [data-action=run]`);
  };
  const rows = async (css) => (await all(css)).length;
  const waitRows = (css, n) => waitFor(async () => (await rows(css)) === n, `${n} of ${css}`);
  const tempMerges = () => fs.readdirSync(privateTemp).filter((n) => /^合并文档_\d+\.docx$/.test(n));
  const setRange = (field, value) =>
    driver.executeScript(
      (sel, v) => {
        const el = document.querySelector(sel);
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, String(v));
        el.dispatchEvent(new Event('input', { bubbles: true }));
      },
      `[data-field=${field}]`,
      value,
    );

  before(async () => {
    ({ sandbox, driver } = session);
    const fixtures = path.join(sandbox.home, 'fixtures');
    docs = path.join(sandbox.home, 'docs');
    out = path.join(sandbox.home, 'out');
    pics = path.join(sandbox.home, 'pictures');
    big = path.join(sandbox.home, 'camera');
    for (const d of [fixtures, docs, out, pics, big]) fs.mkdirSync(d, { recursive: true });
    const ffmpeg = (...args) => run('ffmpeg', ['-v', 'error', '-y', ...args]);
    ffmpeg('-f', 'lavfi', '-i', 'testsrc2=size=640x480', '-frames:v', '1', path.join(fixtures, 'pic.png'));
    ffmpeg('-f', 'lavfi', '-i', 'testsrc2=size=320x240:rate=1', '-frames:v', '7', path.join(pics, 'photo-%d.jpg'));
    ffmpeg('-f', 'lavfi', '-i', 'testsrc2=size=4000x3000', '-frames:v', '1', path.join(big, 'camera.jpg'));
    const spec = (name, captions) => ({
      path: path.join(docs, `${name}.docx`),
      title: name,
      picture: path.join(fixtures, 'pic.png'),
      captions,
    });
    run('/usr/bin/python3', [
      '-c',
      DOCX_SCRIPT,
      JSON.stringify([
        spec('alpha', ['证据1', '证据2']),
        spec('beta', ['证据3', '证据4', '证据5']),
        spec('gamma', ['证据6']),
        spec(LONG_STEM, ['现场照片', '现场照片']),
      ]),
    ]);
    fs.writeFileSync(path.join(docs, 'broken.docx'), 'not a zip archive at all');
    await driver.manage().window().setRect({ width: 1280, height: 820 });
    await skipFirstRun(driver);
    docxTemp = await readyForDocuments(driver);
    privateTemp = path.dirname(await ok('temp_file_path', { name: 'probe.docx' }));
  });

  test('the home shows the five tool cards, and each card opens its tool', async () => {
    await click('[data-page=toolbox]');
    await waitShown('[data-testid=toolbox][data-screen=home]');
    const cards = await driver.executeScript(() =>
      [...document.querySelectorAll('[data-tool]')].map((c) => c.dataset.tool),
    );
    assert.deepEqual(cards, ['reorder', 'merge', 'compress', 'images', 'extract']);
    await click('[data-tool=reorder]');
    await waitShown('[data-testid=toolbox][data-screen=reorder]');
    assert.equal(await text('h2'), 'Reorder Document Images');
    await click('[data-action=toolbox-home]');
    await waitShown('[data-testid=toolbox][data-screen=home]');
  });

  test('reorder rebuilds a document into the file named in the save dialog and records it', async () => {
    await openTool('reorder');
    answer(path.join(docs, 'notes.txt'));
    await click('[data-action=pick]');
    await waitFor(
      async () => (await text('[data-testid=tool-error]')) === 'Please choose a valid .docx file',
      'the refusal',
    );
    answer(path.join(docs, 'beta.docx'));
    await click('[data-action=pick]');
    await waitRows('[data-testid=queue-row]', 1);
    await session.type('[data-field=start-page]', '0');
    const target = path.join(out, 'rebuilt.docx');
    answer(target);
    await click('[data-action=run]');
    await waitShown('[data-testid=tool-result]');
    assert.match(await text('[data-testid=tool-result]'), /Kept \d+ cells/);
    outputs.push(target);
    await waitFor(() => history('rebuild-history.json')?.length === 1, 'the rebuild history file');
    assert.deepEqual(history('rebuild-history.json')[0].startPage, 1);
  });

  test('merge lists a document chosen twice once and stays disabled with one file', async () => {
    await openTool('merge');
    const alpha = path.join(docs, 'alpha.docx');
    answer([alpha]);
    await click('[data-action=pick]');
    await waitRows('[data-testid=queue-row]', 1);
    assert.equal(await (await $('[data-action=run]')).isEnabled(), false);
    // One choice with the listed document again, a file that is no document, and a new one.
    answer([alpha, path.join(docs, 'notes.txt'), path.join(docs, 'beta.docx'), alpha]);
    await click('[data-action=pick]');
    await waitRows('[data-testid=queue-row]', 2);
    const names = await driver.executeScript(() =>
      [...document.querySelectorAll('[data-testid=queue-row]')].map((r) => r.innerText.split('\n').join(' ')),
    );
    assert.match(names[0], /alpha\.docx/);
    assert.match(names[1], /beta\.docx/);
    assert.equal(await (await $('[data-action=run]')).isEnabled(), true);
  });

  test('a cancelled merge dialog removes the temporary document; "Save to…" moves it and records the run', async () => {
    await click('[data-action=run]');
    await waitShown('[data-testid=merge-dialog]');
    assert.equal(tempMerges().length, 1);
    // A cancelled save dialog keeps the dialog and the document.
    answer(null);
    await click('[data-testid=merge-dialog] [data-action=save]');
    await waitFor(() => fs.readFileSync(sandbox.dialogScript, 'utf8') === '[]', 'the save dialog');
    await waitFor(
      async () => await (await $('[data-testid=merge-dialog] [data-action=save]')).isEnabled(),
      'the dialog',
    );
    assert.equal(tempMerges().length, 1);
    await click('[data-testid=merge-dialog] [data-action=cancel]');
    await waitGone('[data-testid=merge-dialog]');
    await waitFor(() => tempMerges().length === 0, 'the temporary document to go');
    assert.equal(history('merge-history.json'), null);

    await click('[data-action=run]');
    await waitShown('[data-testid=merge-dialog]');
    const target = path.join(out, '合并结果.docx');
    answer(target);
    await click('[data-testid=merge-dialog] [data-action=save]');
    await waitGone('[data-testid=merge-dialog]');
    await waitShown('[data-testid=tool-result]');
    assert.ok(fs.existsSync(target));
    outputs.push(target);
    assert.deepEqual(tempMerges(), []);
    await waitRows('[data-testid=history-row]', 1);
    await waitFor(() => history('merge-history.json')?.length === 1, 'the merge history file');
    const [entry] = history('merge-history.json');
    assert.deepEqual(entry.inputs, [path.join(docs, 'alpha.docx'), path.join(docs, 'beta.docx')]);
    assert.equal(entry.output, target);
    assert.match(await text('[data-testid=tool-result]'), /Merged 2 documents/);
    // The last output folder is remembered for the next dialog.
    await waitFor(async () => (await ok('default_output_dir')) === out, 'the remembered output folder');
  });

  test('leaving the merge tool while its dialog waits removes the temporary document', async () => {
    await click('[data-action=run]');
    await waitShown('[data-testid=merge-dialog]');
    assert.equal(tempMerges().length, 1);
    await driver.executeScript(() => window.dispatchEvent(new Event('qorvex:goto-app-settings')));
    await waitFor(async () => (await $('main').then((m) => m.getAttribute('data-page'))) === 'settings', 'settings');
    await waitFor(() => tempMerges().length === 0, 'the temporary document to go');
  });

  test('a compress batch whose third file is corrupt leaves two outputs and no history entry', async () => {
    await openTool('compress');
    answer(['alpha', 'beta', 'broken'].map((n) => path.join(docs, `${n}.docx`)));
    await click('[data-action=pick]');
    await waitRows('[data-testid=queue-row]', 3);
    const folder = path.join(out, 'compressed');
    fs.mkdirSync(folder);
    answer(folder);
    await click('[data-action=run]');
    await waitShown('[data-testid=tool-error]');
    const written = fs.readdirSync(folder).filter((n) => n.endsWith('.docx'));
    assert.equal(written.length, 2);
    assert.ok(
      written.every((n) => /^(alpha|beta)_压缩_\d{8}_\d{6}\.docx$/.test(n)),
      written.join(),
    );
    outputs.push(...written.map((n) => path.join(folder, n)));
    assert.equal(history('compress-history.json'), null);
    assert.equal(await present('[data-testid=tool-history]'), false);
  });

  test('an extraction makes a folder of the first 60 characters and drops the oldest of ten entries', async () => {
    await openTool('extract');
    await waitRows('[data-testid=history-row]', 10);
    answer(path.join(docs, `${LONG_STEM}.docx`));
    await click('[data-action=pick]');
    await waitRows('[data-testid=queue-row]', 1);
    answer(out);
    await click('[data-action=run]');
    await waitShown('[data-testid=tool-result]');
    const made = fs.readdirSync(out).filter((n) => n.includes('-图片提取'));
    assert.equal(made.length, 1);
    assert.match(made[0], new RegExp(`^${LONG_STEM.slice(0, 60)}-图片提取_\\d{8}_\\d{6}$`));
    assert.deepEqual(fs.readdirSync(path.join(out, made[0])).sort(), ['现场照片.png', '现场照片_2.png']);
    await waitFor(() => history('extract-history.json')?.[0]?.count === 2, 'the extract history file');
    const stored = history('extract-history.json');
    assert.equal(stored.length, 10);
    assert.equal(stored[0].output, path.join(out, made[0]));
    assert.deepEqual(
      stored.slice(1).map((e) => e.input),
      SEEDED.slice(0, 9).map((e) => e.input),
    );
    await waitRows('[data-testid=history-row]', 10);
  });

  test('images to document: 7 images at 3 x 2 make 2 pages and vertical first fills the columns', async () => {
    await openTool('images');
    answer(pics);
    await click('[data-action=pick-folder]');
    await waitFor(async () => /^7 images · .* · 2 pages$/.test(await text('[data-testid=run-note]')), 'the summary');
    const pictures = () =>
      driver.executeScript(() => [...document.querySelectorAll('[data-picture]')].map((c) => c.dataset.picture));
    assert.deepEqual(await pictures(), ['1', '2', '3', '4', '5', '6']);
    await click('[data-field=verticalFirst]');
    // Images 1 and 2 fill the first column, 3 and 4 the second.
    await waitFor(async () => (await pictures()).join() === '1,3,5,2,4,6', 'the vertical order');
    await screenshot('toolbox-images-loaded');

    await click('[data-action=run]');
    await waitShown('[data-testid=images-dialog]');
    assert.match(await text('[data-testid=images-dialog]'), /7 images on 2 pages/);
    const target = path.join(out, '照片.docx');
    answer(target);
    await click('[data-testid=images-dialog] [data-action=save]');
    await waitGone('[data-testid=images-dialog]');
    await waitShown('[data-testid=tool-result]');
    outputs.push(target);
    const doc = run('unzip', ['-p', target, 'word/document.xml']);
    assert.equal((doc.match(/<wp:extent /g) ?? []).length, 7);
    await waitFor(() => history('gen-docx-history.json')?.length === 1, 'the images history file');
    const [entry] = history('gen-docx-history.json');
    assert.deepEqual([entry.inputDir, entry.count, entry.pages, entry.output], [pics, 7, 2, target]);
    assert.equal(entry.docBytes, fs.statSync(target).size);
  });

  test('a 4000 x 3000 image at resolution 10 % is 400 pixels on its long side; leaving the dialog removes the document', async () => {
    answer(big);
    await click('[data-action=pick-folder]');
    await waitFor(async () => /^1 image · /.test(await text('[data-testid=run-note]')), 'the big image');
    await setRange('resolution', 10);
    await waitFor(async () => (await text('[data-field=resolution-value]')) === '10%', 'the resolution');
    await click('[data-action=run]');
    await waitShown('[data-testid=images-dialog]');
    const target = path.join(out, 'camera.docx');
    answer(target);
    await click('[data-testid=images-dialog] [data-action=save]');
    await waitShown('[data-testid=tool-result]');
    outputs.push(target);
    const media = run('unzip', ['-Z1', target])
      .split('\n')
      .filter((n) => n.startsWith('word/media/'));
    assert.equal(media.length, 1);
    const picture = path.join(sandbox.root, 'camera-picture');
    fs.writeFileSync(picture, execFileSync('unzip', ['-p', target, media[0]]));
    assert.equal(run('identify', ['-format', '%wx%h', picture]), '400x300');

    // A finished document waiting in the dialog goes when the tool is left.
    await click('[data-action=run]');
    await waitShown('[data-testid=images-dialog]');
    assert.equal(fs.readdirSync(docxTemp).length, 1);
    await driver.executeScript(() => window.dispatchEvent(new Event('qorvex:goto-app-settings')));
    await waitFor(() => fs.readdirSync(docxTemp).length === 0, 'the temporary document to go');
  });

  test('images to document: names in number order, a damaged picture refused by name, one run from a double click', async () => {
    const numbered = path.join(sandbox.home, 'numbered');
    const damaged = path.join(sandbox.home, 'damaged');
    fs.mkdirSync(numbered);
    fs.mkdirSync(damaged);
    const picture = fs.readFileSync(path.join(sandbox.home, 'fixtures', 'pic.png'));
    for (const name of ['photo_10', 'photo_2', 'photo_1', 'chart_1', 'photo_11'])
      fs.writeFileSync(path.join(numbered, `${name}.png`), picture);
    fs.writeFileSync(path.join(damaged, 'whole.png'), picture);
    // The first 2,000 bytes of a PNG: its header reads, its pixels do not.
    fs.writeFileSync(path.join(damaged, 'cut.png'), picture.subarray(0, 2000));

    await openTool('images');
    answer(damaged);
    await click('[data-action=pick-folder]');
    await waitFor(
      async () =>
        /^Could not load images: .*cut\.png/.test(
          (await present('[data-testid=tool-error]')) ? await text('[data-testid=tool-error]') : '',
        ),
      'the damaged picture refused by name',
    );
    assert.equal(await text('[data-testid=run-note]'), 'Loading…');

    answer(numbered);
    await click('[data-action=pick-folder]');
    await waitFor(async () => /^5 images · /.test(await text('[data-testid=run-note]')), 'the numbered pictures');
    const captions = await driver.executeScript(() =>
      [...document.querySelectorAll('[data-picture]')].map((c) => c.textContent),
    );
    assert.deepEqual(captions.slice(0, 5), ['chart_1', 'photo_1', 'photo_2', 'photo_10', 'photo_11']);

    // Two clicks in one go: the second finds the tool busy.
    await driver.executeScript(() => {
      const run = document.querySelector('[data-action=run]');
      run.click();
      run.click();
    });
    await waitShown('[data-testid=images-dialog]');
    await waitFor(() => fs.readdirSync(docxTemp).length === 1, 'one temporary document');
    await driver.executeScript(() => window.dispatchEvent(new Event('qorvex:goto-app-settings')));
    await waitFor(() => fs.readdirSync(docxTemp).length === 0, 'no temporary document left');
  });

  test('the histories survive a reload of the page, read back from the core', async () => {
    await driver.navigate().refresh();
    await waitShown('.frame');
    await openTool('merge');
    await waitRows('[data-testid=history-row]', 1);
    await openTool('images');
    await waitRows('[data-testid=history-row]', 2);
    assert.equal(history('gen-docx-history.json').length, 2);
  });

  test('every output opens in LibreOffice', async () => {
    const pdfs = await convertToPdf(sandbox, path.join(sandbox.root, 'lo'), outputs);
    outputs.forEach((o, i) => assert.match(run('pdfinfo', [pdfs[i]]), /^Pages:\s+\d+$/m, o));
  });

  test('the rebuild preview draws its pages 200 px wide with whole cell captions, in Russian too', async () => {
    const setLocale = (locale) =>
      driver.executeScript((l) => {
        const settings = JSON.parse(localStorage.getItem('qorvex.settings') || '{}');
        localStorage.setItem('qorvex.settings', JSON.stringify({ ...settings, locale: l }));
        window.dispatchEvent(new Event('qorvex:settings'));
      }, locale);
    await openTool('reorder');
    for (const [locale, caption] of [
      ['ru-RU', 'Изображение 1'],
      ['en-US', 'Image 1'],
    ]) {
      await setLocale(locale);
      await waitFor(async () => (await text('[data-testid=sketch-caption]')) === caption, `the ${locale} captions`);
      const shown = await driver.executeScript(() => ({
        widths: [...document.querySelectorAll('[data-testid=reorder-sketch]')].map(
          (e) => e.getBoundingClientRect().width,
        ),
        cut: [...document.querySelectorAll('[data-testid=sketch-caption]')]
          .filter((e) => {
            const [box, cell] = [e.getBoundingClientRect(), e.parentElement.getBoundingClientRect()];
            return e.scrollWidth > e.clientWidth || box.right > cell.right + 0.5 || box.bottom > cell.bottom + 0.5;
          })
          .map((e) => e.textContent),
      }));
      assert.deepEqual(shown, { widths: [200, 200], cut: [] }, locale);
      if (locale === 'ru-RU') await screenshot('toolbox-reorder-preview-ru-1280x820');
    }
  });

  test('screenshots of the home and each tool in English and Chinese at 1280 x 820 and 900 x 600', async () => {
    const setLocale = (locale) =>
      driver.executeScript((l) => {
        const settings = JSON.parse(localStorage.getItem('qorvex.settings') || '{}');
        localStorage.setItem('qorvex.settings', JSON.stringify({ ...settings, locale: l }));
        window.dispatchEvent(new Event('qorvex:settings'));
      }, locale);
    for (const [locale, toolbox] of [
      ['en-US', 'Toolbox'],
      ['zh-CN', '工具箱'],
    ]) {
      await setLocale(locale);
      await waitFor(async () => (await text('[data-page=toolbox]')) === toolbox, `the ${locale} texts`);
      for (const [width, height] of [
        [1280, 820],
        [900, 600],
      ]) {
        await driver.manage().window().setRect({ width, height });
        await waitFor(() => driver.executeScript((w) => window.innerWidth <= w, width), 'the window size');
        const suffix = `${locale === 'en-US' ? 'en' : 'zh-CN'}-${width}x${height}`;
        await click('[data-page=toolbox]');
        if (await present('[data-action=toolbox-home]')) await click('[data-action=toolbox-home]');
        await waitShown('[data-testid=toolbox][data-screen=home]');
        await screenshot(`toolbox-home-${suffix}`);
        for (const tool of ['reorder', 'merge', 'compress', 'images', 'extract']) {
          await openTool(tool);
          if (tool === 'merge' || tool === 'compress') {
            answer([path.join(docs, 'alpha.docx'), path.join(docs, 'beta.docx')]);
            await click('[data-action=pick]');
            await waitRows('[data-testid=queue-row]', 2);
          }
          if (tool === 'images') {
            answer(pics);
            await click('[data-action=pick-folder]');
            await waitFor(async () => (await all('[data-picture="6"]')).length === 1, 'the thumbnails');
          }
          assert.equal(
            await driver.executeScript(() => document.documentElement.scrollWidth <= window.innerWidth),
            true,
            `the ${tool} page scrolls sideways`,
          );
          await screenshot(`toolbox-${tool}-${suffix}`);
          // A history table fits its card: it neither scrolls sideways nor cuts its columns.
          assert.equal(
            await driver.executeScript(() =>
              [...document.querySelectorAll('[data-testid=tool-history] table')].every(
                (table) => table.scrollWidth <= table.parentElement.clientWidth + 1,
              ),
            ),
            true,
            `the ${tool} history scrolls sideways`,
          );
          if (await present('[data-testid=tool-history]')) {
            await driver.executeScript(() => document.querySelector('[data-testid=tool-history]').scrollIntoView());
            await screenshot(`toolbox-${tool}-history-${suffix}`);
          }
        }
      }
    }
    await driver.manage().window().setRect({ width: 1280, height: 820 });
  });
});
