// End-to-end checks of the book engine in the real window, driven through its bundled module:
// a fixture book (front matter in roman numerals, a chapter with a grid and featured pictures, a
// landscape chapter) laid out, exported as DOCX and PDF through the temporary-file path, the
// DOCX opened by LibreOffice, and the pages of the page view saved beside LibreOffice's. Then,
// in the same window, one book of a case exported from the generate screen: a source video
// changed after it was hashed, the key-image block moved above its chapter's grid, a captioned
// key image and a hidden chapter; the DOCX (opened by LibreOffice) and the PDF agree with the
// editor's pages.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { By } from 'selenium-webdriver';
import { createHash } from 'node:crypto';
import { ARTIFACTS, convertToPdf, ok, pageRunner, readyForDocuments, waitFor, withApp } from './harness.mjs';
import { openDocTab } from './docFixtures.mjs';
import { addProject, addShot, addVideo, writeFrames } from './shotFixtures.mjs';

const MIB = 1_048_576;
const SHOTS = 13;
// The page view is shot at zoom 0.6: 0.8 pixels per point, which is 57.6 dots per inch.
const ZOOM = 0.6;

const run = (cmd, args, options = {}) => execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 64 * MIB, ...options });
const inPage = pageRunner(['book']);
const refs = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => ({ shotId: from + i }));

const BOOK = {
  v: 2,
  options: { frontNumbering: 'roman' },
  page: { header: { text: '测试案件 · 证据册' } },
  sections: [
    {
      id: 'front',
      key: 'front',
      blocks: [
        {
          id: 'cover',
          kind: 'cover',
          title: '证据材料',
          subtitle: '测试案件',
          org: '示例律师事务所',
          author: '张三',
          date: '2025-03-05',
        },
        { id: 'toc', kind: 'toc' },
        { id: 'src', kind: 'source', title: '检材清单' },
        { id: 'notes', kind: 'notesIndex', title: '备注索引' },
      ],
    },
    {
      id: 'c1',
      key: 'cat:1',
      blocks: [
        { id: 'h1', kind: 'heading', text: '现场', level: 1 },
        { id: 'g1', kind: 'grid', manualLayout: true, cols: 3, rows: 2, shotRefs: refs(1, 7) },
        { id: 'fe', kind: 'feature', title: '重点图', breakBefore: false, refs: refs(8, 9) },
      ],
    },
    {
      id: 'c2',
      key: 'cat:2',
      page: { landscape: true },
      blocks: [
        { id: 'h2', kind: 'heading', text: '车辆', level: 1 },
        { id: 't2', kind: 'text', text: '以下为车辆停放位置的截图。' },
        { id: 'g2', kind: 'grid', manualLayout: true, cols: 2, rows: 2, shotRefs: refs(10, 13) },
      ],
    },
  ],
};

const CONTEXT = {
  captions: { 2: '门口车辆' },
  names: Object.fromEntries(
    Array.from({ length: SHOTS }, (_, i) => [i + 1, `监控-01@00-00-${String(i + 1).padStart(2, '0')}`]),
  ),
  notes: [
    { shotId: 1, shotName: '监控-01@00-00-01', kind: 'note', purpose: 'evidence', body: '嫌疑人进入画面' },
    { shotId: 2, shotName: '监控-01@00-00-02', kind: 'note', purpose: 'evidence', body: '车辆停靠' },
    { shotId: 2, shotName: '监控-01@00-00-02', kind: 'note', purpose: 'cross', body: '画面时间与记录不符' },
  ],
  focus: { 8: { purpose: '证明嫌疑人当晚在场', note: '画面右侧' } },
  annotations: {
    1: [
      { kind: 'rect', x: 0.55, y: 0.2, w: 0.3, h: 0.35, size: 4 },
      { kind: 'arrow', x1: 0.1, y1: 0.8, x2: 0.5, y2: 0.45, size: 4 },
      { kind: 'text', x: 0.1, y: 0.15, text: '嫌疑人', relSize: 0.06 },
      { kind: 'mosaic', x: 0.05, y: 0.5, w: 0.2, h: 0.2 },
    ],
  },
  videos: [
    {
      name: '监控',
      files: [
        {
          name: '监控-01.mp4',
          sizeBytes: 1_300_000_000,
          durationSec: 3723,
          hash: 'a1'.repeat(32),
          trust: [{ name: 'ts', value: '时间戳签名' }],
        },
      ],
    },
  ],
  images2: [{ name: '现场.jpg', width: 4000, height: 3000, sizeBytes: 2_400_000, sha256: 'b2'.repeat(32) }],
  language: 'zh-CN',
  dateFormat: 'YYYY-MM-DD',
};

describe('book engine', () => {
  const session = withApp();
  let sandbox;
  let driver;
  let fixtures;
  let out;
  let tempDir;
  let exported;

  const ffmpeg = (...args) => run('ffmpeg', ['-v', 'error', '-y', ...args]);

  before(async () => {
    ({ sandbox, driver } = session);
    fixtures = path.join(sandbox.home, 'fixtures');
    out = path.join(sandbox.home, 'out');
    fs.mkdirSync(fixtures, { recursive: true });
    fs.mkdirSync(ARTIFACTS, { recursive: true });
    ffmpeg(
      '-f',
      'lavfi',
      '-i',
      'testsrc2=size=1600x1200:rate=1',
      '-frames:v',
      String(SHOTS),
      '-q:v',
      '3',
      path.join(fixtures, 'shot-%d.jpg'),
    );
    tempDir = await readyForDocuments(driver);

    // Lay the book out and export it both ways; the page keeps the layout for the page view.
    exported = await inPage(
      driver,
      async ({ book, base, toBase64 }, raw, context, dir, outDir, shots) => {
        const url = (id) => `${base}/stream?path=${encodeURIComponent(`${dir}/shot-${id}.jpg`)}`;
        const ids = Array.from({ length: shots }, (_, i) => i + 1);
        const doc = book.normalizeDocModel(raw);
        const ctx = {
          ...context,
          images: Object.fromEntries(ids.map((id) => [id, { w: 1600, h: 1200, src: url(id) }])),
        };
        const layout = book.paginate(doc, ctx);
        window.__bookPages = layout.pages;
        const images = await book.prepareShotImages(
          doc,
          ids.map((id) => ({ id, url: url(id) })),
          ctx.annotations,
          { compress: true, dpi: 200 },
        );
        // The workers' pictures are the page's own, byte for byte: a plain and an annotated shot
        // (text, mosaic) rendered again on the page with the same choices.
        const samePictures = await Promise.all(
          [1, 2].map(async (id) => {
            const items = ctx.annotations[id] ?? null;
            const choice = book.renderChoice(book.printWidthFor(doc, id), Boolean(items), { compress: true, dpi: 200 });
            const bytes = new Uint8Array(await (await fetch(url(id))).arrayBuffer());
            const own = await book.renderShotImage(bytes, choice.maxWidth, items, choice.mime, choice.quality);
            const pooled = images.get(id);
            return (
              own.w === pooled.w &&
              own.h === pooled.h &&
              own.bytes.every((b, i) => b === pooled.bytes[i]) &&
              own.bytes.length === pooled.bytes.length
            );
          }),
        );
        const docx = await book.exportDocx(doc, { ...ctx, images, layout });
        await book.writeDocumentBytes(docx, `${outDir}/证据册.docx`);
        const pdfPages = book.withOriginalImages(layout.pages, url);
        const pdf = await book.exportPdf(pdfPages);
        // Pages encoded on the page itself, to compare with those the workers encoded for the PDF.
        const pageJpegs = [];
        for (const page of pdfPages) pageJpegs.push(toBase64(await book.renderPageJpeg(page)));
        await book.writeDocumentBytes(pdf, `${outDir}/证据册.pdf`);
        const crossNotes = context.notes.map((n) => ({ ...n }));
        const cross = await book.exportCrossExamDocx(doc, crossNotes, {
          shot: (id) => ({ name: `${context.names[id]}.jpg`, url: url(id) }),
          annotations: async (id) => context.annotations[id] ?? [],
        });
        await book.writeDocumentBytes(cross, `${outDir}/质证意见.docx`);
        return {
          pages: layout.pages.map((p) => ({ w: p.w, h: p.h })),
          headings: layout.headings.map((h) => [h.text, h.label]),
          rendered: [...images.keys()].length,
          samePictures,
          pageJpegs,
          footers: layout.pages.map((p) =>
            p.items
              .filter((i) => i.blockId === '__footer')
              .map((i) => i.text)
              .join(''),
          ),
        };
      },
      BOOK,
      CONTEXT,
      fixtures,
      out,
      SHOTS,
    );
  });

  test('the layout numbers the front matter in roman numerals and the chapters from 1', () => {
    assert.equal(exported.pages.length, 10);
    assert.equal(exported.rendered, SHOTS);
    assert.deepEqual(exported.samePictures, [true, true]);
    assert.deepEqual(exported.headings, [
      ['检材清单', 'iii'],
      ['备注索引', 'iv'],
      ['现场', '1'],
      ['重点证据', '3'],
      ['车辆', '5'],
    ]);
    assert.deepEqual(exported.footers.slice(0, 5), [
      '',
      '第 ii 页 / 共 6 页',
      '第 iii 页 / 共 6 页',
      '第 iv 页 / 共 6 页',
      '第 1 页 / 共 6 页',
    ]);
    assert.deepEqual(fs.readdirSync(tempDir), []);
  });

  test('the DOCX has the roman front section, the zh-CN footer fields, contents bookmarks and exact grid rows', () => {
    const target = path.join(out, '证据册.docx');
    const doc = run('unzip', ['-p', target, 'word/document.xml']);
    const numbering = [...doc.matchAll(/<w:pgNumType ([^>]*)\/>/g)].map((m) => m[1].trim());
    assert.deepEqual(numbering, ['w:start="1" w:fmt="lowerRoman"', 'w:start="1" w:fmt="decimal"', 'w:fmt="decimal"']);

    const names = run('unzip', ['-Z1', target])
      .split('\n')
      .filter((n) => /^word\/footer\d+\.xml$/.test(n));
    const footerRuns = names.map((n) =>
      [
        ...run('unzip', ['-p', target, n]).matchAll(
          /<w:t xml:space="preserve">([^<]*)<\/w:t>|<w:instrText xml:space="preserve">([^<]*)<\/w:instrText>/g,
        ),
      ].map((m) => m[1] ?? m[2]),
    );
    assert.ok(
      footerRuns.some((r) => JSON.stringify(r) === JSON.stringify(['第 ', 'PAGE', ' 页 / 共 ', 'NUMPAGES', ' 页'])),
      JSON.stringify(footerRuns),
    );

    assert.deepEqual(
      [...doc.matchAll(/<w:bookmarkStart w:name="([^"]+)"/g)].map((m) => m[1]),
      ['toc_1', 'toc_2', 'toc_3', 'toc_4'],
    );
    assert.deepEqual(
      [...new Set([...doc.matchAll(/<w:hyperlink [^>]*w:anchor="([^"]+)"/g)].map((m) => m[1]))],
      ['toc_1', 'toc_2', 'toc_3', 'toc_4'],
    );
    assert.match(doc, /<w:tab w:val="right" w:pos="9120" w:leader="dot"\/>/);

    // Portrait A4, 56-point margins, 2 rows, gap 4, fill 95 %: (729.89 - 4) / 2 x 0.95 = 344.798 pt;
    // landscape A4: (483.28 - 4) / 2 x 0.95 = 227.658 pt.
    const heights = [...doc.matchAll(/<w:trHeight w:val="(\d+)" w:hRule="(\w+)"\/>/g)].map((m) => `${m[1]} ${m[2]}`);
    assert.deepEqual(heights, ['6896 exact', '6896 exact', '6896 exact', '4553 exact', '4553 exact']);
    assert.match(doc, /<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"\/>/);
  });

  test("LibreOffice converts the DOCX with the layout's page count", async () => {
    const [pdf] = await convertToPdf(sandbox, path.join(sandbox.root, 'lo'), [path.join(out, '证据册.docx')]);
    const loDir = path.dirname(pdf);
    assert.match(run('pdfinfo', [pdf]), new RegExp(`^Pages:\\s+${exported.pages.length}$`, 'm'));
    const text = run('pdftotext', ['-layout', pdf, '-']);
    assert.match(text, /第\s*1\s*页\s*\/\s*共/);
    assert.match(text, /检材清单\.+\s*iii/);
    run('pdftoppm', ['-png', '-r', String(ZOOM * 96), pdf, path.join(loDir, 'lo')]);
  });

  test("the PDF has the layout's pages and sizes, each one JPEG", () => {
    const pdf = path.join(out, '证据册.pdf');
    const info = run('pdfinfo', ['-f', '1', '-l', String(exported.pages.length), pdf]);
    assert.match(info, new RegExp(`^Pages:\\s+${exported.pages.length}$`, 'm'));
    const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => [
      Math.round(m[1]),
      Math.round(m[2]),
    ]);
    assert.deepEqual(
      sizes,
      exported.pages.map((p) => [Math.round(p.w), Math.round(p.h)]),
    );
    assert.deepEqual(sizes.slice(-2), [
      [842, 595],
      [842, 595],
    ]);
    const images = run('pdfimages', ['-list', pdf])
      .split('\n')
      .slice(2)
      .filter((l) => l.trim())
      .map((l) => l.trim().split(/\s+/));
    assert.deepEqual(
      images.map((c) => Number(c[0])),
      exported.pages.map((_, i) => i + 1),
    );
    assert.ok(
      images.every((c) => c[2] === 'image' && c[8] === 'jpeg'),
      JSON.stringify(images),
    );
    // Three pixels per point.
    assert.deepEqual(
      images.map((c) => [Number(c[3]), Number(c[4])]),
      exported.pages.map((p) => [Math.round(p.w * 3), Math.round(p.h * 3)]),
    );
    // Each page's picture is the one the page itself encodes, byte for byte.
    const extracted = path.join(sandbox.root, 'pdf-pages');
    fs.mkdirSync(extracted, { recursive: true });
    run('pdfimages', ['-j', pdf, path.join(extracted, 'p')]);
    const files = fs.readdirSync(extracted).sort();
    assert.equal(files.length, exported.pageJpegs.length);
    files.forEach((f, i) =>
      assert.ok(fs.readFileSync(path.join(extracted, f)).equals(Buffer.from(exported.pageJpegs[i], 'base64')), f),
    );
  });

  test("the cross-examination document lists the cross notes with the shot's picture", () => {
    const opened = run('/usr/bin/python3', [
      '-c',
      [
        'import docx, sys',
        'd = docx.Document(sys.argv[1])',
        'print(len(d.inline_shapes), d.sections[0].header.paragraphs[0].text)',
        'print("|".join(p.text for p in d.paragraphs if p.text))',
      ].join('\n'),
      path.join(out, '质证意见.docx'),
    ]);
    // The header is in the interface language (English here).
    assert.equal(opened.trim(), '1 Cross-examination notes\n监控-01@00-00-02|画面时间与记录不符');
  });

  test("pages drawn by the page view, saved beside LibreOffice's", async () => {
    await inPage(driver, async () => {
      const link = document.createElement('link');
      link.rel = 'stylesheet';
      link.href = 'app://localhost/assets/book.css';
      await new Promise((resolve, reject) => {
        link.onload = resolve;
        link.onerror = () => reject(new Error('book.css did not load'));
        document.head.appendChild(link);
      });
      const host = document.createElement('div');
      host.id = 'book-pages';
      host.style.cssText = 'position:fixed;left:0;top:0;z-index:2147483000;background:#9ca3af;padding:8px';
      document.body.appendChild(host);
    });
    const loDir = path.join(sandbox.root, 'lo');
    for (let i = 0; i < exported.pages.length; i += 1) {
      // One page at a time at the window's top-left corner, shot with the whole window.
      await inPage(
        driver,
        async ({ book }, index, zoom) => {
          window.__unmountPage?.();
          window.__unmountPage = book.mountPages(document.getElementById('book-pages'), [window.__bookPages[index]], {
            zoom,
          });
        },
        i,
        ZOOM,
      );
      const page = await waitFor(
        async () => {
          const found = await driver.findElements(By.css(`#book-pages .doc-page-html[data-page-index="${i}"]`));
          return found[0];
        },
        `page ${i + 1}`,
      );
      // Every picture has loaded and is decoded for painting.
      await waitFor(
        () =>
          driver.executeAsyncScript((e, done) => {
            Promise.all(
              [...e.querySelectorAll('img')].map((img) => img.decode().then(() => img.naturalWidth > 0)),
            ).then(
              (loaded) => requestAnimationFrame(() => requestAnimationFrame(() => done(loaded.every(Boolean)))),
              () => done(false),
            );
          }, page),
        `the pictures of page ${i + 1}`,
      );
      const rect = await driver.executeScript((e) => {
        const r = e.getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map((v) => Math.round(v * window.devicePixelRatio));
      }, page);
      const expected = exported.pages[i];
      assert.ok(
        Math.abs(rect[2] - expected.w * ZOOM * (4 / 3)) <= 2 && Math.abs(rect[3] - expected.h * ZOOM * (4 / 3)) <= 2,
        `page ${i + 1}: ${rect}`,
      );
      const windowPng = path.join(sandbox.root, `window-${i}.png`);
      fs.writeFileSync(windowPng, Buffer.from(await driver.takeScreenshot(), 'base64'));
      const loPng = path.join(loDir, `lo-${String(i + 1).padStart(2, '0')}.png`);
      run('convert', [
        '(',
        windowPng,
        '-crop',
        `${rect[2]}x${rect[3]}+${rect[0]}+${rect[1]}`,
        '+repage',
        ')',
        loPng,
        '-background',
        '#9ca3af',
        '-splice',
        '8x0',
        '+append',
        path.join(ARTIFACTS, `book-page-${i + 1}.png`),
      ]);
    }
  });
  describe('a book exported from the generate screen', () => {
    const GATE = [1, 2, 3, 4].map((i) => `gate@${i}.00.png`);
    const LOBBY = [1, 2, 3, 4].map((i) => `lobby@${i}.00.png`);
    const CAPTION = 'Blue van at the barrier';
    const sha256 = (file) => createHash('sha256').update(fs.readFileSync(file)).digest('hex');
    const squeeze = (t) => t.replace(/\s+/g, ' ').trim();
    let gateVideo;
    let oldHash;
    let newHash;
    let folder;
    let editorPages;
    let docxName;
    let pdfName;
    let loPages;

    /**
     * Every page of the editor's page view (its texts and its footer), each page shown in turn; a
     * reading is kept only when no new layout came while it was taken.
     */
    const readEditorPages = async () => {
      const layoutSeq = () =>
        driver.executeScript(() => {
          const tab = document.querySelector('[data-testid=doc-output]');
          return [tab.getAttribute('data-layout-seq'), Number(tab.getAttribute('data-pages'))];
        });
      const [seq, count] = await layoutSeq();
      const pages = [];
      for (let i = 0; i < count; i += 1) {
        const page = await waitFor(
          () =>
            driver.executeScript((index) => {
              const slot = document.querySelector(`.doc-page-slot[data-page-index="${index}"]`);
              if (!slot) return { gone: true };
              slot.scrollIntoView({ block: 'center', behavior: 'instant' });
              const html = slot.querySelector('.doc-page-html');
              if (!html) return null;
              const of = (sel) => [...html.querySelectorAll(sel)].map((e) => e.innerText.trim()).filter(Boolean);
              return { texts: of('[data-block-id]'), footer: of('[data-block-id="__footer"]').join(' ') };
            }, i),
          `page ${i + 1} of the editor`,
        );
        if (page.gone) return null;
        pages.push(page);
      }
      const [after] = await layoutSeq();
      return after === seq ? { seq: Number(seq), pages } : null;
    };
    const pageWith = (pages, needle) => pages.findIndex((p) => p.texts.some((t) => t.includes(needle)));
    const exportAs = async (format) => {
      const { click, waitShown } = session;
      await click(`[data-testid=gen-fmt-${format}]`);
      const before = new Set(fs.readdirSync(folder));
      await click('[data-testid=gen-start]');
      await waitShown('[data-testid=gen-progress][data-done=true]');
      const name = fs.readdirSync(folder).find((f) => !before.has(f) && f.endsWith(`.${format}`));
      assert.ok(name, `a new ${format} in ${folder}`);
      await click('[data-testid=gen-progress-back]');
      return name;
    };

    before(async () => {
      const caseDir = path.join(sandbox.home, 'Evidence-Library', 'Book case');
      fs.mkdirSync(caseDir, { recursive: true });
      const evidence = path.join(sandbox.home, 'evidence');
      fs.mkdirSync(evidence, { recursive: true });
      gateVideo = path.join(evidence, 'gate.mp4');
      const lobbyVideo = path.join(evidence, 'lobby.mp4');
      for (const [file, source] of [
        [gateVideo, 'testsrc2=size=320x240:rate=5'],
        [lobbyVideo, 'smptebars=size=320x240:rate=5'],
      ])
        ffmpeg('-f', 'lavfi', '-i', source, '-t', '2', '-pix_fmt', 'yuv420p', file);

      const snapshot = await ok(driver, 'case_open', { path: caseDir });
      const project = await addProject(driver, caseDir, snapshot.case.id, 'p-book', 'Book material');
      folder = path.join(project.workDir, 'output');
      fs.mkdirSync(folder, { recursive: true });
      const gate = await addVideo(driver, project.id, 'v-gate', 'Gate camera', 0, [gateVideo]);
      const lobby = await addVideo(driver, project.id, 'v-lobby', 'Lobby camera', 1, [lobbyVideo]);
      oldHash = sha256(gateVideo);
      await ok(driver, 'video_file_set', { video_id: 'v-gate', seq_index: 0, patch: { hash: oldHash } });
      await ok(driver, 'video_file_set', { video_id: 'v-lobby', seq_index: 0, patch: { hash: sha256(lobbyVideo) } });
      writeFrames(project, [...GATE, ...LOBBY]);
      const shots = {};
      for (const [i, name] of GATE.entries()) shots[name] = await addShot(driver, caseDir, project, gate, name, i + 1);
      for (const [i, name] of LOBBY.entries())
        shots[name] = await addShot(driver, caseDir, project, lobby, name, i + 1);
      const tags = [
        ['Vehicles', 'Vehicles at the gate', GATE],
        ['People', 'People in the lobby', LOBBY.slice(0, 2)],
        ['Archive', 'Archived footage', LOBBY.slice(2)],
      ];
      for (const [name, long, names] of tags) {
        const made = await ok(driver, 'tag_create', { name, name_long: long });
        await ok(driver, 'shot_tags_apply', {
          shot_ids: names.map((n) => shots[n].id),
          add_tag_ids: [made.id],
          remove_tag_ids: [],
        });
      }
      await ok(driver, 'shot_set_featured', { shot_id: shots[GATE[1]].id, featured: true });
      await ok(driver, 'shot_caption_set', { shot_id: shots[GATE[1]].id, body: CAPTION });
      // Written in an order unlike the document's: the lobby first, then the gate; the archived
      // chapter's shot is hidden later.
      for (const [name, body] of [
        [LOBBY[0], 'A man enters the lobby'],
        [GATE[2], 'The van leaves the gate'],
        [LOBBY[2], 'Archived remark'],
      ])
        await ok(driver, 'shot_note_upsert', { note: { shotId: shots[name].id, body, purpose: 'evidence' } });
      await ok(driver, 'case_close', {});
      // One byte appended after the hash was stored.
      fs.appendFileSync(gateVideo, Buffer.from([0]));
      newHash = sha256(gateVideo);

      await openDocTab(session, caseDir);
      const { click, waitShown } = session;
      // The key-image block, placed at the end of the first chapter, moves above its grid.
      const feature = '[data-testid=doc-outline-block][data-kind=feature]';
      await click(feature);
      await waitShown(`${feature}[data-selected="1"]`);
      await click(`${feature} [data-testid=doc-block-up]`);
      await waitFor(
        () =>
          driver.executeScript((sel) => {
            const row = document.querySelector(sel);
            return Boolean(row?.parentElement.previousElementSibling?.querySelector('[data-kind=heading]'));
          }, feature),
        'the key-image block right after the chapter heading',
      );
      // The archived chapter is hidden from the document.
      const archive = await driver.executeScript(
        () =>
          [...document.querySelectorAll('[data-testid=doc-outline-section]')]
            .find((s) => s.innerText.includes('Archived footage'))
            ?.getAttribute('data-section-id') ?? null,
      );
      assert.ok(archive, 'the archived chapter in the outline');
      const hiddenFrom = Number(await (await session.$('[data-testid=doc-output]')).getAttribute('data-layout-seq'));
      await click(`[data-testid=doc-outline-section][data-section-id="${archive}"] [data-testid=doc-section-eye]`);
      await waitShown(`[data-testid=doc-outline-section][data-section-id="${archive}"][data-off="1"]`);
      // The pages once laid out without the hidden chapter, with the captions and notes read.
      editorPages = await waitFor(async () => {
        const read = await readEditorPages();
        const loaded = (needle) => read?.pages.some((p) => p.texts.some((t) => t.includes(needle)));
        return read && read.seq > hiddenFrom && loaded(CAPTION) && loaded('A man enters the lobby') ? read.pages : null;
      }, "the editor's pages");
    });

    test('the editor shows the key image with its caption before the grid, and an index in document order', () => {
      const featured = pageWith(editorPages, CAPTION);
      const grid = pageWith(editorPages, 'gate@1.00');
      assert.ok(featured > 0 && featured < grid, `key image on page ${featured + 1}, grid on ${grid + 1}`);
      assert.ok(
        editorPages[featured].texts.includes(`gate@2.00\u3000${CAPTION}`),
        editorPages[featured].texts.join('|'),
      );
      const index = editorPages.find((p) => p.texts.some((t) => t.includes('A man enters the lobby')));
      const lines = index.texts.join('\n');
      assert.ok(lines.indexOf('gate@3.00') < lines.indexOf('lobby@1.00'), lines);
      assert.ok(!editorPages.some((p) => p.texts.some((t) => /Archived|lobby@3/.test(t))));
    });

    test('the export asks about the changed video: cancel writes nothing, continue prints the fresh hash', async () => {
      const { click, text, waitShown, waitGone } = session;
      await click('[data-testid=doc-generate]');
      await waitShown('[data-testid=gen-screen]');
      const before = fs.readdirSync(folder);
      await click('[data-testid=gen-fmt-docx]');
      await click('[data-testid=gen-start]');
      await waitShown('[data-testid=gen-hash-dialog]');
      const question = await text('[data-testid=gen-hash-dialog]');
      assert.match(
        question,
        new RegExp(`gate\\.mp4[\\s\\S]*DB ${oldHash.slice(0, 12)}…[\\s\\S]*Now ${newHash.slice(0, 12)}…`),
      );
      await session.screenshot('book-generate-hash-question-en');
      await click('[data-testid=gen-hash-cancel]');
      await waitShown('[data-testid=gen-progress][data-ended=true]');
      assert.equal(
        await text('[data-testid=gen-progress-title]'),
        'Export cancelled: video file hashes do not match the database records',
      );
      assert.deepEqual(fs.readdirSync(folder), before);
      await click('[data-testid=gen-progress-back]');

      await click('[data-testid=gen-start]');
      await waitShown('[data-testid=gen-hash-dialog]');
      await click('[data-testid=gen-hash-continue]');
      await waitGone('[data-testid=gen-hash-dialog]');
      await waitShown('[data-testid=gen-progress][data-done=true]');
      docxName = fs.readdirSync(folder).find((f) => !before.includes(f) && f.endsWith('.docx'));
      assert.ok(docxName, 'the DOCX');
      await click('[data-testid=gen-progress-back]');
      const xml = run('unzip', ['-p', path.join(folder, docxName), 'word/document.xml']);
      assert.ok(xml.includes(newHash), 'the fresh hash in the DOCX');
      assert.ok(!xml.includes(oldHash), 'no stale hash in the DOCX');
      // The fresh hash is stored: the PDF goes without a question.
      pdfName = await exportAs('pdf');
      assert.equal(await session.present('[data-testid=gen-hash-dialog]'), false);
    });

    test('LibreOffice opens the DOCX with the pages, labels, key image, captions and index of the editor and the PDF', async () => {
      const [loPdf] = await convertToPdf(sandbox, path.join(sandbox.root, 'lo-generated'), [
        path.join(folder, docxName),
      ]);
      const pageCount = (file) => Number(/^Pages:\s+(\d+)$/m.exec(run('pdfinfo', [file]))[1]);
      assert.equal(pageCount(path.join(folder, pdfName)), editorPages.length, 'the PDF has the editor pages');
      assert.equal(pageCount(loPdf), editorPages.length, 'the DOCX has the editor pages');
      loPages = editorPages.map((_, i) =>
        squeeze(run('pdftotext', ['-layout', '-f', String(i + 1), '-l', String(i + 1), loPdf, '-'])),
      );
      // The PDF draws the editor's pages; the DOCX prints the same footer label on each page.
      editorPages.forEach((p, i) => {
        if (p.footer)
          assert.ok(loPages[i].includes(squeeze(p.footer)), `page ${i + 1}: "${p.footer}" in "${loPages[i]}"`);
      });
      const featured = pageWith(editorPages, CAPTION);
      assert.ok(
        loPages[featured].includes(`gate@2.00 ${CAPTION}`) || loPages[featured].includes(`gate@2.00\u3000${CAPTION}`),
        loPages[featured],
      );
      const index = loPages.find((t) => t.includes('A man enters the lobby'));
      assert.ok(index.indexOf('The van leaves the gate') < index.indexOf('A man enters the lobby'), index);
      assert.ok(!loPages.some((t) => /Archived|lobby@3/.test(t)), 'nothing of the hidden chapter');
    });
  });
});
