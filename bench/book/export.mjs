// Benchmark: the visual DOCX and PDF export of books of about 75, 150 and 300 pages in the real
// page. Each shot has a picture of its own (1280 x 960 JPEG) read through the media server. The
// DOCX side renders every shot for print (annotations burned in), builds the document and writes
// it through the temporary-file path; the PDF side rasterises every page at 3 pixels per point
// (in the page's pool of workers) and writes the pages the same way as they come in. Prints the
// time of each step and the peak memory of the page's web process during it (sampled from /proc),
// then the cost per page at each size so that growth shows. BOOK_EXPORT_SHOTS=1240 (or a list,
// 310,1240) changes the sizes.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { makeSandbox, pageRunner, startApp, waitFor } from '../../tests/e2e/harness.mjs';
import { mib, sampler, settledRss, webProcessRss } from '../pageMemory.mjs';
import { bigBook } from './bookFixture.mjs';

const SIZES = (process.env.BOOK_EXPORT_SHOTS ?? '310,620,1240').split(',').map(Number);
const inPage = pageRunner(['book']);

const sandbox = makeSandbox();
const fixtures = path.join(sandbox.home, 'pictures');
const out = path.join(sandbox.home, 'out');
fs.mkdirSync(fixtures, { recursive: true });
fs.mkdirSync(out, { recursive: true });
execFileSync('ffmpeg', [
  '-v',
  'error',
  '-f',
  'lavfi',
  '-i',
  'testsrc2=size=1280x960:rate=25',
  '-vf',
  'noise=alls=8:allf=t',
  '-frames:v',
  String(Math.max(...SIZES)),
  '-q:v',
  '4',
  path.join(fixtures, 'shot-%d.jpg'),
]);

const app = await startApp({ sandbox });
try {
  const { driver } = app;
  await waitFor(async () => (await driver.findElements({ css: '.frame' })).length > 0, 'the frame');
  await driver.manage().setTimeouts({ script: 60 * 60 * 1000 });

  /** Runs one step in the page, timing it and sampling the page's memory meanwhile. */
  const step = async (fn, ...args) => {
    const memory = sampler(sandbox);
    const value = await inPage(driver, fn, ...args);
    return { ...value, peak: memory.stop().web };
  };

  /** Exports a book of `SHOTS` shots to DOCX and to PDF; prints its figures and answers them. */
  const measure = async (SHOTS) => {
    const { book, context } = bigBook({ shots: SHOTS });
    const baseline = webProcessRss(sandbox);
    const laid = await step(
      async ({ book: engine, base }, raw, ctx, dir) => {
        const url = (id) => `${base}/stream?path=${encodeURIComponent(`${dir}/shot-${id}.jpg`)}`;
        const ids = Object.keys(ctx.names).map(Number);
        const doc = engine.normalizeDocModel(raw);
        const full = { ...ctx, images: Object.fromEntries(ids.map((id) => [id, { w: 1280, h: 960, src: url(id) }])) };
        const started = performance.now();
        const layout = engine.paginate(doc, full);
        window.__bench = { doc, ctx: full, layout, ids, url };
        return { ms: performance.now() - started, pages: layout.pages.length };
      },
      book,
      context,
      fixtures,
    );

    const rendered = await step(async ({ book: engine }) => {
      const { doc, ctx, ids, url } = window.__bench;
      const started = performance.now();
      window.__bench.images = await engine.prepareShotImages(
        doc,
        ids.map((id) => ({ id, url: url(id) })),
        ctx.annotations,
        { compress: true, dpi: 200 },
      );
      const bytes = [...window.__bench.images.values()].reduce((n, i) => n + i.bytes.length, 0);
      return { ms: performance.now() - started, bytes };
    });
    const withImages = await settledRss(sandbox);

    const docx = await step(async ({ book: engine }, outDir) => {
      const { doc, ctx, layout, images } = window.__bench;
      const started = performance.now();
      const bytes = await engine.exportDocx(doc, { ...ctx, images, layout });
      const built = performance.now();
      await engine.writeDocumentBytes(bytes, `${outDir}/book.docx`);
      delete window.__bench.images;
      return { buildMs: built - started, writeMs: performance.now() - built, bytes: bytes.length };
    }, out);
    const afterDocx = await settledRss(sandbox);

    const pdf = await step(async ({ book: engine }, outDir) => {
      const { layout, url } = window.__bench;
      const started = performance.now();
      // As the application does: the pages go to the file as they are drawn.
      const bytes = await engine.writeDocumentStream(`${outDir}/book.pdf`, (out) =>
        engine.writePdf(engine.withOriginalImages(layout.pages, url), out),
      );
      return { ms: performance.now() - started, bytes };
    }, out);
    const afterPdf = await settledRss(sandbox);

    const pdfPages = /Pages:\s+(\d+)/.exec(
      execFileSync('pdfinfo', [path.join(out, 'book.pdf')], { encoding: 'utf8' }),
    )?.[1];
    const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
    console.log(
      `book_export: ${SHOTS} shots laid out in ${laid.pages} pages (layout ${s(laid.ms)}); web process ${mib(baseline)} at the start`,
    );
    console.log(
      `  DOCX: rendering the shots for print ${s(rendered.ms)} (${mib(rendered.bytes)} of pictures, peak ${mib(rendered.peak)}, held ${mib(withImages)})`,
    );
    console.log(
      `        building ${s(docx.buildMs)}, writing ${s(docx.writeMs)}: ${mib(docx.bytes)}; peak ${mib(docx.peak)}, after ${mib(afterDocx)}`,
    );
    console.log(
      `  PDF:  rasterising ${pdfPages} pages and writing them as they come ${s(pdf.ms)} (${(pdf.ms / laid.pages).toFixed(0)} ms per page): ${mib(pdf.bytes)}; peak ${mib(pdf.peak)}, after ${mib(afterPdf)}`,
    );
    console.log(`  total: DOCX ${s(rendered.ms + docx.buildMs + docx.writeMs)}, PDF ${s(pdf.ms)}`);
    fs.rmSync(path.join(out, 'book.docx'), { force: true });
    fs.rmSync(path.join(out, 'book.pdf'), { force: true });
    return {
      shots: SHOTS,
      pages: laid.pages,
      docxMs: rendered.ms + docx.buildMs + docx.writeMs,
      pdfMs: pdf.ms,
      docxPeak: Math.max(rendered.peak, docx.peak),
      pdfPeak: pdf.peak,
    };
  };

  const rows = [];
  for (const shots of SIZES) rows.push(await measure(shots));
  const cell = (v, w) => String(v).padStart(w);
  console.log('cost per page (growth from the smallest book to the largest)');
  console.log(
    `  ${cell('shots', 6)} ${cell('pages', 6)} ${cell('DOCX', 9)} ${cell('a page', 9)} ${cell('peak', 11)} ${cell('PDF', 9)} ${cell('a page', 9)} ${cell('peak', 11)}`,
  );
  for (const r of rows) {
    const perPage = (ms) => `${(ms / r.pages).toFixed(0)} ms`;
    console.log(
      `  ${cell(r.shots, 6)} ${cell(r.pages, 6)} ${cell(`${(r.docxMs / 1000).toFixed(1)} s`, 9)} ${cell(perPage(r.docxMs), 9)} ${cell(mib(r.docxPeak), 11)} ${cell(`${(r.pdfMs / 1000).toFixed(1)} s`, 9)} ${cell(perPage(r.pdfMs), 9)} ${cell(mib(r.pdfPeak), 11)}`,
    );
  }
  if (rows.length > 1) {
    const [first, last] = [rows[0], rows.at(-1)];
    const growth = (key) => `${(last[key] / last.pages / (first[key] / first.pages)).toFixed(2)}x`;
    console.log(`  growth of the cost per page: DOCX ${growth('docxMs')}, PDF ${growth('pdfMs')}`);
  }
  console.log(
    `  goal: DOCX and PDF of about 300 pages each under 20 s; before: DOCX 54 s (44 s rendering the pictures), PDF 38 s (127 ms a page), peak 1.0-1.1 GiB`,
  );
} finally {
  await app.stop();
  fs.rmSync(sandbox.root, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
