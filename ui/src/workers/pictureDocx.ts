// Builds the picture-table DOCX as a list of package parts: an optional evidence list, then one
// table of cols x rows picture cells per page with a page break between two tables, and the
// section with header, footer and page numbering. Identical pictures share one media part named
// by the SHA-1 digest of their bytes.
import { docxGeometry, pictureExtent, type DocxGeometry } from './docxGeometry';
import {
  appXml,
  contentTypesXml,
  coreXml,
  fontTableXml,
  footerXml,
  headerXml,
  packageRelsXml,
  settingsXml,
  stylesXml,
} from './docxParts';
import {
  DOCUMENT_NAMESPACES,
  PAGE_BREAK,
  TABLE_PROPS,
  XML_HEAD,
  paragraph,
  relType,
  relationshipsXml,
  tableGrid,
  textRun,
  type Relationship,
} from './docxXml';
import { pageCount, pictureIndex, stripExtension } from './pictureGrid';
import { CHINESE_PICTURE_TEXTS } from './pictureTexts';
import type { EvidenceEntry, PictureDocxOptions, PictureImage, PictureTexts } from './types';

/** One part of the package: XML text or stored bytes. */
export interface DocxPart {
  name: string;
  data: string | Uint8Array;
}

/** The evidence table's column widths in percent: file name, duration, size, hash. */
const EVIDENCE_WIDTHS = [25, 10, 12, 53];

async function sha1Hex(bytes: Uint8Array): Promise<string> {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-1', bytes as BufferSource));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

const mediaExtension = (mime: string) => (mime === 'image/jpeg' ? 'jpg' : 'png');

interface MediaPlan {
  /** Relationship id of each picture, by picture index. */
  relIds: string[];
  rels: Relationship[];
  parts: DocxPart[];
}

/** Names each distinct picture (same bytes and type) once, by its digest. */
async function planMedia(images: PictureImage[], firstRel: number): Promise<MediaPlan> {
  const byName = new Map<string, string>();
  const plan: MediaPlan = { relIds: [], rels: [], parts: [] };
  for (const image of images) {
    const file = `${await sha1Hex(image.bytes)}.${mediaExtension(image.mime)}`;
    let id = byName.get(file);
    if (!id) {
      id = `rId${firstRel + plan.rels.length}`;
      byName.set(file, id);
      plan.rels.push({ id, type: relType('image'), target: `media/${file}` });
      plan.parts.push({ name: `word/media/${file}`, data: image.bytes });
    }
    plan.relIds.push(id);
  }
  return plan;
}

function evidenceCell(text: string, widthPct: number, header: boolean, hashColumn: boolean, dash: boolean): string {
  const style = {
    bold: header,
    size: header ? 16 : 14,
    font: hashColumn && !header ? 'Consolas' : '宋体',
    color: dash ? '94A3B8' : undefined,
  };
  return `<w:tc><w:tcPr><w:tcW w:w="${widthPct}%" w:type="pct"/></w:tcPr>${paragraph(textRun(text || ' ', style))}</w:tc>`;
}

function evidenceRow(cells: string[], header: boolean, noHash = false): string {
  const props = header ? '<w:trPr><w:tblHeader/></w:trPr>' : '';
  const body = cells
    .map((text, i) => evidenceCell(text, EVIDENCE_WIDTHS[i]!, header, i === 3, i === 3 && noHash))
    .join('');
  return `<w:tr>${props}${body}</w:tr>`;
}

function evidenceListXml(entries: EvidenceEntry[], source: string | undefined, texts: PictureTexts): string {
  const out = [
    paragraph(textRun(texts.evidenceTitle, { bold: true, font: '宋体', size: 32 }), { before: 60, after: 40 }),
  ];
  if (source) out.push(paragraph(textRun(source, { size: 18, color: '475569' }), { before: 40, after: 20 }));
  out.push(paragraph(textRun(texts.evidenceNote, { size: 16, color: '64748B' }), { after: 160 }));
  const rows = [evidenceRow(texts.columns, true)];
  for (const entry of entries) {
    for (const f of entry.files)
      rows.push(evidenceRow([f.fileName, f.duration, f.size, f.noHash ? '—' : f.hash], false, f.noHash));
  }
  out.push(`<w:tbl>${TABLE_PROPS}${tableGrid(4)}${rows.join('')}</w:tbl>`, PAGE_BREAK);
  return out.join('');
}

function drawingXml(cx: number, cy: number, relId: string, n: number): string {
  return (
    '<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0">' +
    `<wp:extent cx="${cx}" cy="${cy}"/><wp:docPr id="${n}" name="Picture ${n}"/>` +
    '<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect="1"/></wp:cNvGraphicFramePr>' +
    '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>' +
    `<pic:nvPicPr><pic:cNvPr id="${n}" name="Picture ${n}"/><pic:cNvPicPr/></pic:nvPicPr>` +
    `<pic:blipFill><a:blip r:embed="${relId}"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>` +
    `<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="${cx}" cy="${cy}"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>` +
    '</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>'
  );
}

export const EMPTY_CELL = '<w:tc><w:p/></w:tc>';

function pictureCell(image: PictureImage, relId: string, n: number, g: DocxGeometry, showFileName: boolean): string {
  const { cx, cy } = pictureExtent(image.width, image.height, g);
  let xml = `<w:tc><w:tcPr><w:vAlign w:val="center"/></w:tcPr>${paragraph(drawingXml(cx, cy, relId, n), { after: 0, center: true })}`;
  if (showFileName && image.name) {
    xml += paragraph(textRun(stripExtension(image.name), { size: 14, color: '6B7280' }), {
      before: 2,
      after: 0,
      center: true,
    });
  }
  return `${xml}</w:tc>`;
}

function pictureTables(images: PictureImage[], relIds: string[], opts: PictureDocxOptions, g: DocxGeometry): string {
  const { cols, rows } = opts;
  const tables: string[] = [];
  for (let k = 0; k < pageCount(images.length, cols * rows); k += 1) {
    let xml = `<w:tbl>${TABLE_PROPS}${tableGrid(cols)}`;
    for (let y = 0; y < rows; y += 1) {
      xml += `<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val="${g.rowHeight}" w:hRule="atLeast"/></w:trPr>`;
      for (let x = 0; x < cols; x += 1) {
        const i = pictureIndex(k, y, x, cols, rows, !!opts.verticalFirst);
        xml += i < images.length ? pictureCell(images[i]!, relIds[i]!, i + 1, g, !!opts.showFileName) : EMPTY_CELL;
      }
      xml += '</w:tr>';
    }
    tables.push(`${xml}</w:tbl>`);
  }
  return tables.join(PAGE_BREAK);
}

function sectionXml(opts: PictureDocxOptions, g: DocxGeometry, headerRel: string | null, footerRel: string): string {
  const m = g.margin;
  return (
    '<w:sectPr>' +
    (headerRel ? `<w:headerReference w:type="default" r:id="${headerRel}"/>` : '') +
    `<w:footerReference w:type="default" r:id="${footerRel}"/>` +
    `<w:pgSz w:w="${g.pageWidth}" w:h="${g.pageHeight}"/>` +
    `<w:pgMar w:top="${m}" w:right="${m}" w:bottom="${m}" w:left="${m}" w:header="708" w:footer="708" w:gutter="0"/>` +
    `<w:pgNumType w:start="${opts.pageStart ?? 1}"/><w:docGrid w:linePitch="360"/></w:sectPr>`
  );
}

/** The package parts of the document; media parts hold the pictures' own bytes. */
export async function buildPictureDocx(images: PictureImage[], opts: PictureDocxOptions): Promise<DocxPart[]> {
  const g = docxGeometry(opts);
  const headerText = opts.headerText ?? '';
  const rels: Relationship[] = [
    { id: 'rId1', type: relType('styles'), target: 'styles.xml' },
    { id: 'rId2', type: relType('settings'), target: 'settings.xml' },
    { id: 'rId3', type: relType('fontTable'), target: 'fontTable.xml' },
    { id: 'rId4', type: relType('footer'), target: 'footer1.xml' },
  ];
  if (headerText) rels.push({ id: 'rId5', type: relType('header'), target: 'header1.xml' });
  const media = await planMedia(images, rels.length + 1);
  rels.push(...media.rels);

  const texts = opts.texts ?? CHINESE_PICTURE_TEXTS;
  const evidence = opts.evidenceList?.length ? evidenceListXml(opts.evidenceList, opts.evidenceSource, texts) : '';
  const body =
    evidence + pictureTables(images, media.relIds, opts, g) + sectionXml(opts, g, headerText ? 'rId5' : null, 'rId4');
  const parts: DocxPart[] = [
    { name: '[Content_Types].xml', data: contentTypesXml(!!headerText) },
    { name: '_rels/.rels', data: packageRelsXml() },
    { name: 'docProps/core.xml', data: coreXml(new Date()) },
    { name: 'docProps/app.xml', data: appXml() },
    {
      name: 'word/document.xml',
      data: `${XML_HEAD}<w:document ${DOCUMENT_NAMESPACES}><w:body>${body}</w:body></w:document>`,
    },
    { name: 'word/_rels/document.xml.rels', data: relationshipsXml(rels) },
    { name: 'word/styles.xml', data: stylesXml() },
    { name: 'word/settings.xml', data: settingsXml() },
    { name: 'word/fontTable.xml', data: fontTableXml() },
    { name: 'word/footer1.xml', data: footerXml(!!opts.showPageNo, opts.showTotalPages ?? true, texts) },
  ];
  if (headerText) parts.push({ name: 'word/header1.xml', data: headerXml(headerText) });
  return [...parts, ...media.parts];
}
