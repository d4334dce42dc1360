// @vitest-environment node
import { PDFDocument, PDFName, PDFRawStream } from 'pdf-lib';
import { describe, expect, it } from 'vitest';
import { joinBytes } from '../../../api/imageBytes';
import { JpegPagesPdf } from './jpegPagesPdf';

/** A JPEG's header of the given size and components, told apart by a comment (never decoded here). */
function jpeg(tag: string, width: number, height: number, components = 3): Uint8Array {
  const text = [...tag].map((c) => c.charCodeAt(0));
  const sof = [0xff, 0xc0, 0, 8 + 3 * components, 8, height >> 8, height & 255, width >> 8, width & 255, components];
  for (let c = 1; c <= components; c++) sof.push(c, 0x11, 0);
  return Uint8Array.from([0xff, 0xd8, 0xff, 0xfe, 0, text.length + 2, ...text, ...sof, 0xff, 0xd9]);
}

const latin1 = (bytes: Uint8Array) => new TextDecoder('latin1').decode(bytes);

/** The document `build` makes; it is told what has been written so far. */
function made(build: (pdf: JpegPagesPdf, written: () => string) => void): { bytes: Uint8Array } {
  const parts: Uint8Array[] = [];
  const pdf = new JpegPagesPdf((b) => parts.push(b), new Date(Date.UTC(2026, 11, 18, 1, 2, 3)));
  build(pdf, () => latin1(joinBytes(parts)));
  return { bytes: joinBytes(parts) };
}

describe('JpegPagesPdf', () => {
  it('writes each page as it is added and a cross-reference table that points at every object', async () => {
    const pictures = [jpeg('first', 1785, 2526), jpeg('second', 2526, 1785, 1)];
    const { bytes } = made((pdf, written) => {
      pdf.addPage(pictures[0]!, 595.2756, 841.8898);
      // The first page, picture included, is out before the next is added.
      expect(written()).toMatch(/first[^]*\/Type \/Page [^]*endobj\n$/);
      pdf.addPage(pictures[1]!, 841.89, 595.28);
      pdf.finish();
    });
    const text = latin1(bytes);
    expect(text.startsWith('%PDF-1.7\n%')).toBe(true);
    expect(text.endsWith('%%EOF\n')).toBe(true);
    // Every object is where the table says; the table is where startxref says.
    const start = Number(/startxref\n(\d+)\n%%EOF\n$/.exec(text)![1]);
    expect(text.startsWith('xref\n0 10\n', start)).toBe(true);
    const offsets = [...text.slice(start).matchAll(/^(\d{10}) 00000 n $/gm)].map((m) => Number(m[1]));
    expect(offsets).toHaveLength(9);
    offsets.forEach((at, i) => expect(text.startsWith(`${i + 1} 0 obj\n`, at)).toBe(true));
    expect(text).toContain('/CreationDate (D:20261218010203Z)');

    const doc = await PDFDocument.load(bytes);
    expect(doc.getPages().map((p) => [p.getWidth(), p.getHeight()])).toEqual([
      [595.2756, 841.8898],
      [841.89, 595.28],
    ]);
    doc.getPages().forEach((page, i) => {
      const xobjects = page.node.Resources()!.lookup(PDFName.of('XObject')) as unknown as {
        lookup: (n: PDFName) => PDFRawStream;
      };
      const image = xobjects.lookup(PDFName.of('Im0'));
      expect(image.contents).toEqual(pictures[i]);
      expect(image.dict.get(PDFName.of('ColorSpace'))?.toString()).toBe(i === 0 ? '/DeviceRGB' : '/DeviceGray');
      expect(image.dict.get(PDFName.of('Width'))?.toString()).toBe(i === 0 ? '1785' : '2526');
    });
  });

  it('is a document of no pages when none is added', async () => {
    const { bytes } = made((pdf) => pdf.finish());
    expect((await PDFDocument.load(bytes)).getPageCount()).toBe(0);
  });

  it.each([
    ['bytes that are not a JPEG', new Uint8Array([0x89, 0x50, 0x4e, 0x47])],
    ['a CMYK JPEG', jpeg('cmyk', 10, 10, 4)],
  ])('refuses %s', (_, bytes) => {
    made((pdf) => expect(() => pdf.addPage(bytes, 10, 10)).toThrow('not a JPEG in grey or RGB colour'));
  });

  it('refuses pages and a second end once finished', () => {
    made((pdf) => {
      pdf.finish();
      expect(() => pdf.addPage(jpeg('late', 10, 10), 10, 10)).toThrow('the PDF is finished');
      expect(() => pdf.finish()).toThrow('the PDF is finished');
    });
  });
});
