// A PDF whose every page is one JPEG picture covering the whole page, written as the pages come
// in: each page's objects (its picture, its drawing and the page) go out as soon as it is added,
// and the page tree, the catalogue, the document information and the cross-reference table follow
// the last page. The document can so be written to its file while later pages are still drawn,
// and is never held in memory as a whole.
import { jpegFrame } from '../../../api/imageSize';

const encoder = new TextEncoder();

/** The colour spaces of a JPEG's component counts that a page may use. */
const COLOUR_SPACES: Readonly<Record<number, string>> = { 1: '/DeviceGray', 3: '/DeviceRGB' };

/** A number as PDF writes it: at most four decimals, never in exponent form. */
function pdfNumber(value: number): string {
  const text = value.toFixed(4).replace(/\.?0+$/, '');
  return text === '-0' ? '0' : text;
}

/** A date as a PDF date string in universal time: D:YYYYMMDDHHmmSSZ. */
function pdfDate(date: Date): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return (
    `D:${date.getUTCFullYear()}${two(date.getUTCMonth() + 1)}${two(date.getUTCDate())}` +
    `${two(date.getUTCHours())}${two(date.getUTCMinutes())}${two(date.getUTCSeconds())}Z`
  );
}

// Objects 1 and 2 are the catalogue and the page tree, written last; each page then takes three
// numbers from 3 on (picture, drawing, page); the information dictionary takes the next one.
const CATALOG = 1;
const PAGES = 2;

export class JpegPagesPdf {
  private offset = 0;
  /** Each object's number and its place in the file. */
  private readonly offsets = new Map<number, number>();
  private readonly pages: number[] = [];
  private finished = false;

  /**
   * `write` receives the file's bytes in order; `created` is the document's creation date.
   * The header is written at once.
   */
  constructor(
    private readonly write: (bytes: Uint8Array) => void,
    private readonly created: Date = new Date(),
  ) {
    // The comment of bytes above 127 tells readers that the file holds binary data.
    this.emit(Uint8Array.of(...encoder.encode('%PDF-1.7\n%'), 0xe2, 0xe3, 0xcf, 0xd3, 0x0a));
  }

  /** Pages added so far. */
  get pageCount(): number {
    return this.pages.length;
  }

  /**
   * Adds a page of `width` x `height` points covered by the JPEG, kept byte for byte. Fails on
   * bytes that are not a JPEG in grey or RGB colour, or once the document is finished.
   */
  addPage(jpeg: Uint8Array, width: number, height: number): void {
    if (this.finished) throw new Error('the PDF is finished');
    const frame = jpegFrame(jpeg);
    const space = frame && COLOUR_SPACES[frame.components];
    if (!frame || !space) throw new Error('not a JPEG in grey or RGB colour');
    const picture = 3 + 3 * this.pages.length;
    this.stream(
      picture,
      `/Type /XObject /Subtype /Image /Width ${frame.width} /Height ${frame.height} /ColorSpace ${space} ` +
        `/BitsPerComponent 8 /Filter /DCTDecode`,
      jpeg,
    );
    this.stream(
      picture + 1,
      '',
      encoder.encode(`q\n${pdfNumber(width)} 0 0 ${pdfNumber(height)} 0 0 cm\n/Im0 Do\nQ\n`),
    );
    this.object(
      picture + 2,
      `<< /Type /Page /Parent ${PAGES} 0 R /MediaBox [0 0 ${pdfNumber(width)} ${pdfNumber(height)}] ` +
        `/Resources << /XObject << /Im0 ${picture} 0 R >> >> /Contents ${picture + 1} 0 R >>`,
    );
    this.pages.push(picture + 2);
  }

  /** Writes the page tree, the catalogue, the document information and the cross-reference table. */
  finish(): void {
    if (this.finished) throw new Error('the PDF is finished');
    this.finished = true;
    const kids = this.pages.map((n) => `${n} 0 R`).join(' ');
    this.object(PAGES, `<< /Type /Pages /Kids [${kids}] /Count ${this.pages.length} >>`);
    this.object(CATALOG, `<< /Type /Catalog /Pages ${PAGES} 0 R >>`);
    const info = 3 + 3 * this.pages.length;
    const date = pdfDate(this.created);
    this.object(info, `<< /CreationDate (${date}) /ModDate (${date}) >>`);
    const size = info + 1;
    const table = [`xref\n0 ${size}\n`, '0000000000 65535 f \n'];
    for (let n = 1; n < size; n++) table.push(`${String(this.offsets.get(n)).padStart(10, '0')} 00000 n \n`);
    const start = this.offset;
    table.push(`trailer\n<< /Size ${size} /Root ${CATALOG} 0 R /Info ${info} 0 R >>\nstartxref\n${start}\n%%EOF\n`);
    this.emit(encoder.encode(table.join('')));
  }

  private object(n: number, body: string): void {
    this.offsets.set(n, this.offset);
    this.emit(encoder.encode(`${n} 0 obj\n${body}\nendobj\n`));
  }

  private stream(n: number, dictionary: string, bytes: Uint8Array): void {
    this.offsets.set(n, this.offset);
    const entries = dictionary ? `${dictionary} ` : '';
    this.emit(encoder.encode(`${n} 0 obj\n<< ${entries}/Length ${bytes.length} >>\nstream\n`));
    this.emit(bytes);
    this.emit(encoder.encode('\nendstream\nendobj\n'));
  }

  private emit(bytes: Uint8Array): void {
    this.write(bytes);
    this.offset += bytes.length;
  }
}
