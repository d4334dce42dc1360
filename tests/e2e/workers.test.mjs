// End-to-end checks of the page's document workers in the real window: the picture-table DOCX
// streamed through the media server into a temporary file of the core, the PDF evidence document
// and the image re-encoder, driven through the page's document module.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { ARTIFACTS, convertToPdf, pageRunner, readyForDocuments, withApp } from './harness.mjs';

const MIB = 1_048_576;

const run = (cmd, args, options = {}) => execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 64 * MIB, ...options });

// Runs an async function in the page with the document module loaded.
const inPage = pageRunner(['documents']);
// English words for the PDF's evidence list and page labels: the standard font writes them as text
// that pdftotext reads back (Chinese labels are drawn as pictures).
const TEXTS = {
  evidenceTitle: 'Evidence source list',
  evidenceNote: 'SHA-256 hashes of the video files',
  columns: ['File', 'Duration', 'Size', 'SHA-256'],
  pageOf: 'Page {n} of {t}',
  pageOnly: 'Page {n}',
};

describe('document workers', () => {
  const session = withApp();
  let sandbox;
  let driver;
  let fixtures;
  let out;
  let tempDir;

  const ffmpeg = (...args) => run('ffmpeg', ['-v', 'error', '-y', ...args]);
  const tempFiles = () => (fs.existsSync(tempDir) ? fs.readdirSync(tempDir) : []);

  before(async () => {
    ({ sandbox, driver } = session);
    fixtures = path.join(sandbox.home, 'fixtures');
    out = path.join(sandbox.home, 'out');
    fs.mkdirSync(fixtures, { recursive: true });
    fs.mkdirSync(ARTIFACTS, { recursive: true });
    // Seven distinct noisy pictures of 1600 x 1200, about a megabyte each, so the DOCX streams
    // in several chunks.
    ffmpeg(
      '-f',
      'lavfi',
      '-i',
      'testsrc2=size=1600x1200:rate=1',
      '-vf',
      'noise=alls=60:allf=t',
      '-frames:v',
      '7',
      '-q:v',
      '2',
      path.join(fixtures, 'shot-%d.jpg'),
    );
    ffmpeg('-f', 'lavfi', '-i', 'testsrc2=size=3000x4000', '-frames:v', '1', path.join(fixtures, 'tall.jpg'));
    ffmpeg(
      '-f',
      'lavfi',
      '-i',
      'color=c=red@0.0:size=64x48,format=rgba',
      '-frames:v',
      '1',
      path.join(fixtures, 'clear.png'),
    );
    tempDir = await readyForDocuments(driver);
  });

  test('the window offers offscreen canvases, bitmap decoding at a requested size and digests', async () => {
    // The workers draw on OffscreenCanvas (a worker without it fails with "无 canvas 支持", which
    // the re-encoding test below would show), decode at the target size and name media by SHA-1;
    // this records what the real window offers.
    const features = await inPage(driver, async () => {
      const offscreen = typeof OffscreenCanvas === 'function';
      const blob = await new OffscreenCanvas(40, 30).convertToBlob({ type: 'image/png' });
      const bitmap = await createImageBitmap(blob, { resizeWidth: 20, resizeHeight: 10, resizeQuality: 'high' });
      return { offscreen, resized: `${bitmap.width}x${bitmap.height}`, subtle: !!crypto.subtle };
    });
    assert.deepEqual(features, { offscreen: true, resized: '20x10', subtle: true });
  });

  test('a DOCX of 7 pictures at 2 x 3 streams in chunks into the temporary file and is a valid document', async () => {
    const target = path.join(out, '证据册.docx');
    const written = await inPage(
      driver,
      async ({ documents, readFile }, dir, outPath, texts) => {
        const images = [];
        for (let i = 1; i <= 7; i += 1) {
          images.push({
            name: `shot-${i}.jpg`,
            bytes: await readFile(`${dir}/shot-${i}.jpg`),
            width: 1600,
            height: 1200,
            mime: 'image/jpeg',
          });
        }
        const totals = [];
        const opts = {
          cols: 2,
          rows: 3,
          marginPt: 36,
          showPageNo: true,
          showTotalPages: true,
          headerText: '测试证据册',
        };
        await documents.writePictureDocx(images, opts, outPath, { onWritten: (n) => totals.push(n) });
        return totals;
      },
      fixtures,
      target,
    );

    const size = fs.statSync(target).size;
    assert.equal(written.at(-1), size);
    const chunks = written.map((n, i) => n - (written[i - 1] ?? 0));
    assert.ok(chunks.length >= 3, `chunks: ${chunks}`);
    for (const c of chunks.slice(0, -1)) assert.ok(c >= MIB, `chunk of ${c} bytes`);
    assert.deepEqual(tempFiles(), []);

    const doc = run('unzip', ['-p', target, 'word/document.xml']);
    const count = (re) => (doc.match(re) ?? []).length;
    assert.equal(count(/<w:trHeight w:val="4486" w:hRule="atLeast"\/>/g), 6);
    assert.equal(count(/<w:trHeight /g), 6);
    assert.equal(count(/<wp:extent cx="3057525" cy="2295525"\/>/g), 7);
    assert.equal(count(/<w:tbl>/g), 2);
    assert.equal(count(/<w:br w:type="page"\/>/g), 1);
    assert.equal(count(/<w:tc><w:p\/><\/w:tc>/g), 5);
    const media = run('unzip', ['-Z1', target])
      .split('\n')
      .filter((n) => n.startsWith('word/media/'));
    assert.equal(media.length, 7);
    for (const m of media) assert.match(m, /^word\/media\/[0-9a-f]{40}\.jpg$/);
    const info = run('zipinfo', ['-v', target]);
    assert.equal(
      (info.match(/extended local header:\s+yes/g) ?? []).length,
      (info.match(/^Central directory entry #/gm) ?? []).length,
    );
    assert.match(info, /compression method:\s+deflated/);

    // The Debian package serves the system's Python, whatever else is first on the path.
    const opened = run('/usr/bin/python3', [
      '-c',
      [
        'import docx, sys',
        'd = docx.Document(sys.argv[1])',
        'print(len(d.tables), len(d.inline_shapes), d.sections[0].header.paragraphs[0].text)',
      ].join('\n'),
      target,
    ]);
    assert.equal(opened.trim(), '2 7 测试证据册');

    const [pdf] = await convertToPdf(sandbox, path.join(sandbox.root, 'lo'), [target]);
    assert.match(run('pdfinfo', [pdf]), /^Pages:\s+2$/m);
    const text = run('pdftotext', ['-layout', pdf, '-']);
    // The text extractor drops the blanks around Chinese characters.
    assert.match(text, /第\s*1\s*页\s*\/\s*共\s*2\s*页/);
    assert.match(text, /第\s*2\s*页\s*\/\s*共\s*2\s*页/);
    run('pdftoppm', ['-png', '-r', '50', pdf, path.join(ARTIFACTS, 'workers-docx')]);
  });

  test('a stopped DOCX leaves no temporary file', async () => {
    const target = path.join(out, 'stopped.docx');
    const result = await inPage(
      driver,
      async ({ documents, readFile }, dir, outPath, texts) => {
        const images = [];
        for (let i = 1; i <= 7; i += 1) {
          images.push({
            name: `s${i}.jpg`,
            bytes: await readFile(`${dir}/shot-${i}.jpg`),
            width: 1600,
            height: 1200,
            mime: 'image/jpeg',
          });
        }
        const stop = new AbortController();
        let written = 0;
        try {
          await documents.writePictureDocx(images, { cols: 2, rows: 3, marginPt: 36 }, outPath, {
            signal: stop.signal,
            onWritten: (n) => {
              written = n;
              stop.abort();
            },
          });
          return { finished: true };
        } catch (e) {
          return { abort: documents.isAbortError(e), written };
        }
      },
      fixtures,
      target,
    );
    assert.equal(result.abort, true);
    assert.ok(result.written >= MIB);
    assert.equal(fs.existsSync(target), false);
    assert.deepEqual(tempFiles(), []);
  });

  test('a PDF of 7 pictures at 3 x 2 with a title has 2 pages, the title in its metadata and page numbers', async () => {
    const target = path.join(out, 'evidence.pdf');
    await inPage(
      driver,
      async ({ documents, readFile }, dir, outPath, texts) => {
        const images = [];
        for (let i = 1; i <= 7; i += 1) {
          images.push({
            name: `截图-${i}@00-00-0${i}.jpg`,
            bytes: await readFile(`${dir}/shot-${i}.jpg`),
            width: 1600,
            height: 1200,
            mime: 'image/jpeg',
          });
        }
        const opts = {
          cols: 3,
          rows: 2,
          marginPt: 30,
          showPageNo: true,
          showFileName: true,
          title: '测试案件 证据册',
          texts,
        };
        await documents.writePicturePdf(images, opts, outPath);
      },
      fixtures,
      target,
      TEXTS,
    );
    const info = run('pdfinfo', [target]);
    assert.match(info, /^Pages:\s+2$/m);
    assert.match(info, /^Title:\s+测试案件 证据册$/m);
    const text = run('pdftotext', [target, '-']);
    assert.match(text, /Page 1 of 2/);
    assert.match(text, /Page 2 of 2/);
    assert.deepEqual(tempFiles(), []);
    run('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', target, path.join(ARTIFACTS, 'workers-pdf')]);
  });

  test('a PDF with an evidence list puts its pages in front, numbered with the pictures as the DOCX numbers them', async () => {
    const target = path.join(out, 'with-list.pdf');
    await inPage(
      driver,
      async ({ documents, readFile }, dir, outPath, texts) => {
        const bytes = await readFile(`${dir}/shot-1.jpg`);
        const evidenceList = [
          {
            name: '监控录像',
            files: [
              {
                fileName: '监控录像-01.mp4',
                duration: '1:02:03',
                size: '1.25 GB',
                hash: 'a1'.repeat(32),
                noHash: false,
              },
              { fileName: '监控录像-02.mp4', duration: '12:00', size: '830 MB', hash: '', noHash: true },
            ],
          },
        ];
        const opts = {
          cols: 2,
          rows: 2,
          marginPt: 36,
          showPageNo: true,
          title: '证据册',
          evidenceList,
          evidenceSource: '案号：(2024)京0105民初1234号　律所：示例律师事务所',
          texts,
        };
        await documents.writePicturePdf(
          [{ name: 'a.jpg', bytes, width: 1600, height: 1200, mime: 'image/jpeg' }],
          opts,
          outPath,
        );
      },
      fixtures,
      target,
      TEXTS,
    );
    assert.match(run('pdfinfo', [target]), /^Pages:\s+2$/m);
    assert.match(run('pdftotext', ['-f', '1', '-l', '1', target, '-']), /Page 1 of 2/);
    assert.match(run('pdftotext', ['-f', '2', '-l', '2', target, '-']), /Page 2 of 2/);
    run('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', target, path.join(ARTIFACTS, 'workers-pdf-evidence')]);
  });

  test('re-encoding: 3000 x 4000 at max width 1600 gives 1200 x 1600; a transparent PNG comes out opaque white', async () => {
    const results = await inPage(
      driver,
      async ({ documents, readFile, toBase64 }, dir) => {
        const tall = {
          name: 'tall.jpg',
          bytes: await readFile(`${dir}/tall.jpg`),
          width: 3000,
          height: 4000,
          mime: 'image/jpeg',
        };
        const clear = {
          name: 'clear.png',
          bytes: await readFile(`${dir}/clear.png`),
          width: 64,
          height: 48,
          mime: 'image/png',
        };
        const [a] = await documents.reencodePictures([tall], { format: 'jpeg', quality: 85, maxWidth: 1600 });
        const [b] = await documents.reencodePictures([clear], { format: 'png', quality: 80, maxWidth: 32 });
        return [a, b].map((r) => ({ width: r.width, height: r.height, mime: r.mime, data: toBase64(r.bytes) }));
      },
      fixtures,
    );
    const [tall, clear] = results;
    assert.deepEqual([tall.width, tall.height, tall.mime], [1200, 1600, 'image/jpeg']);
    assert.deepEqual([clear.width, clear.height, clear.mime], [32, 24, 'image/png']);
    const probe = (file) =>
      run('ffprobe', ['-v', 'error', '-show_entries', 'stream=width,height', '-of', 'csv=p=0', file]).trim();
    const tallFile = path.join(sandbox.root, 'tall-out.jpg');
    fs.writeFileSync(tallFile, Buffer.from(tall.data, 'base64'));
    assert.equal(probe(tallFile), '1200,1600');
    const clearFile = path.join(sandbox.root, 'clear-out.png');
    fs.writeFileSync(clearFile, Buffer.from(clear.data, 'base64'));
    assert.equal(probe(clearFile), '32,24');
    const rgba = execFileSync('ffmpeg', ['-v', 'error', '-i', clearFile, '-f', 'rawvideo', '-pix_fmt', 'rgba', '-']);
    assert.equal(rgba.length, 32 * 24 * 4);
    assert.ok(
      rgba.every((v) => v === 255),
      'every pixel opaque white',
    );
  });

  test("re-encoding from files: the core's JPEG is byte for byte the workers'; what it cannot match is left to them", async () => {
    // PNGs of every kind at an odd size (333 x 211, so the chroma blocks end mid-picture). The core
    // takes the 8-bit opaque ones; 16-bit samples, a gamma chunk (which makes the web view change
    // the samples), a transparent pixel, a JPEG file and a stated size that is not the file's are
    // left to the workers.
    const kinds = path.join(sandbox.home, 'kinds');
    fs.mkdirSync(kinds, { recursive: true });
    const base = path.join(kinds, 'base.png');
    const made = 'noise=alls=30:allf=t,scale=333:211,format=rgb24';
    ffmpeg('-f', 'lavfi', '-i', 'testsrc2=size=400x300', '-vf', made, '-frames:v', '1', base);
    const kind = (name, ...args) => ffmpeg('-i', base, ...args, path.join(kinds, name));
    kind('rgb.png', '-pix_fmt', 'rgb24');
    kind('rgba.png', '-pix_fmt', 'rgba');
    kind('gray.png', '-pix_fmt', 'gray');
    kind('gray-alpha.png', '-pix_fmt', 'ya8');
    kind('palette.png', '-pix_fmt', 'pal8');
    kind('mono.png', '-pix_fmt', 'monob');
    kind('rgb16.png', '-pix_fmt', 'rgb48be');
    kind('photo.jpg', '-q:v', '3');
    const plain = ['-define', 'png:exclude-chunks=all'];
    run('convert', [base, '-interlace', 'PNG', ...plain, 'png24:' + path.join(kinds, 'interlaced.png')]);
    run('convert', [base, '-gamma', '1', '-set', 'gamma', '0.6', 'png24:' + path.join(kinds, 'gamma.png')]);
    ffmpeg(
      '-i',
      base,
      '-vf',
      'format=rgba,geq=r=r(X\\,Y):g=g(X\\,Y):b=b(X\\,Y):a=if(eq(X\\,5)*eq(Y\\,7)\\,0\\,255)',
      path.join(kinds, 'one-clear.png'),
    );
    const cases = [
      ['rgb.png', 80, 333, 'core'],
      ['rgb.png', 0, 333, 'core'],
      ['rgb.png', 23, 333, 'core'],
      ['rgb.png', 100, 333, 'core'],
      ['rgba.png', 80, 333, 'core'],
      ['gray.png', 92, 333, 'core'],
      ['gray-alpha.png', 80, 333, 'core'],
      ['palette.png', 80, 333, 'core'],
      ['mono.png', 80, 333, 'core'],
      ['interlaced.png', 80, 333, 'core'],
      ['rgb16.png', 80, 333, 'workers'],
      ['gamma.png', 80, 333, 'workers'],
      ['one-clear.png', 80, 333, 'workers'],
      ['photo.jpg', 80, 333, 'workers'],
      ['rgb.png', 80, 332, 'workers'],
    ];
    const results = await inPage(
      driver,
      async ({ documents, readFile, toBase64 }, dir, cases) => {
        const out = [];
        for (const [name, quality, width] of cases) {
          const settings = { format: 'jpeg', quality, maxWidth: 0 };
          const picture = async () => ({
            name,
            bytes: await readFile(`${dir}/${name}`),
            width,
            height: 211,
            mime: 'image/png',
          });
          const [workers] = await documents.reencodePictures([await picture()], settings);
          let loaded = false;
          const file = {
            name,
            path: `${dir}/${name}`,
            width,
            height: 211,
            load: async () => ((loaded = true), picture()),
          };
          const [fromFile] = await documents.reencodeAsRead(1, async () => file, settings);
          out.push({
            by: loaded ? 'workers' : 'core',
            workers: toBase64(workers.bytes),
            fromFile: toBase64(fromFile.bytes),
          });
        }
        return out;
      },
      kinds,
      cases,
    );
    results.forEach((r, i) => {
      const [name, quality, width, by] = cases[i];
      const label = `${name} at ${quality}, stated ${width} wide`;
      assert.equal(r.by, by, label);
      assert.ok(r.workers === r.fromFile, `${label}: the same JPEG either way`);
    });
  });

  test("re-encoding reduced pictures from files: the core's JPEG is the workers' picture within one level", async () => {
    // A noisy frame, where a different resampling shows most. Reduced to an exact third both make
    // the same samples, so the same JPEG. At other ratios the core's samples may be one level off
    // the web view's, which JPEG's rounding may turn into a few levels here and there: the measure
    // is the mean absolute difference of each channel over the decoded pictures, at most one level
    // (a widened Lanczos or triangle filter in place of the web view's cubic gives 2-3.5 on such
    // content).
    const dir = path.join(sandbox.home, 'reduced');
    fs.mkdirSync(dir, { recursive: true });
    ffmpeg(
      '-f',
      'lavfi',
      '-i',
      'testsrc2=size=600x450',
      '-vf',
      'noise=alls=12:allf=t,format=rgb24',
      '-frames:v',
      '1',
      path.join(dir, 'frame.png'),
    );
    const cases = [
      [200, 'the same bytes'],
      [257, 'within one level'],
      [480, 'within one level'],
    ];
    const results = await inPage(
      driver,
      async ({ documents, readFile }, file, bounds) => {
        const pixels = async (bytes) => {
          const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }));
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const ctx = canvas.getContext('2d');
          ctx.drawImage(bitmap, 0, 0);
          return ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
        };
        const out = [];
        for (const maxWidth of bounds) {
          const settings = { format: 'jpeg', quality: 85, maxWidth };
          const picture = async () => ({
            name: 'frame.png',
            bytes: await readFile(file),
            width: 600,
            height: 450,
            mime: 'image/png',
          });
          const [workers] = await documents.reencodePictures([await picture()], settings);
          let loaded = false;
          const source = {
            name: 'frame.png',
            path: file,
            width: 600,
            height: 450,
            load: async () => ((loaded = true), picture()),
          };
          const [core] = await documents.reencodeAsRead(1, async () => source, settings);
          const a = await pixels(workers.bytes);
          const b = await pixels(core.bytes);
          const sums = [0, 0, 0];
          for (let i = 0; i < a.length; i += 1) if (i % 4 !== 3) sums[i % 4] += Math.abs(a[i] - b[i]);
          const n = a.length / 4;
          out.push({
            by: loaded ? 'workers' : 'core',
            size: [core.width, core.height, workers.width, workers.height],
            same: workers.bytes.length === core.bytes.length && workers.bytes.every((v, i) => v === core.bytes[i]),
            mean: sums.map((x) => x / n),
          });
        }
        return out;
      },
      path.join(dir, 'frame.png'),
      cases.map(([bound]) => bound),
    );
    results.forEach((r, i) => {
      const [bound, expected] = cases[i];
      const label = `600 x 450 bounded to ${bound}`;
      assert.equal(r.by, 'core', label);
      assert.equal(r.size[0], r.size[2], label);
      assert.equal(r.size[1], r.size[3], label);
      if (expected === 'the same bytes') assert.ok(r.same, `${label}: the same JPEG`);
      const means = r.mean.map((x) => x.toFixed(3)).join(', ');
      for (const m of r.mean) assert.ok(m <= 1, `${label}: mean differences ${means}`);
    });
  });

  test("bytes that are not an image fail the re-encoding with the worker's text", async () => {
    const error = await inPage(driver, async ({ documents }) => {
      const junk = {
        name: 'x.jpg',
        bytes: new TextEncoder().encode('not an image'),
        width: 10,
        height: 10,
        mime: 'image/jpeg',
      };
      try {
        await documents.reencodePictures([junk], { format: 'jpeg', quality: 80, maxWidth: 0 });
        return null;
      } catch (e) {
        return String(e.message);
      }
    });
    assert.ok(error && error.length > 0);
  });
});
