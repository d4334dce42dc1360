// WordprocessingML fragments of the picture-table DOCX: runs, paragraphs, tables and the package's
// fixed parts. Elements are written without indentation or line breaks between them.

export const XML_HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>';

const NS_W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';
const NS_R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const NS_PKG_RELS = 'http://schemas.openxmlformats.org/package/2006/relationships';
const REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

export const DOCUMENT_NAMESPACES =
  `xmlns:w="${NS_W}" xmlns:r="${NS_R}" ` +
  'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" ' +
  'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" ' +
  'xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"';

export function escapeXml(text: string): string {
  return text.replace(
    /[&<>"']/g,
    (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' })[c]!,
  );
}

export interface RunStyle {
  bold?: boolean;
  font?: string;
  /** Half-points. */
  size?: number;
  color?: string;
}

export function runProps(style: RunStyle): string {
  const parts: string[] = [];
  if (style.font) {
    const f = escapeXml(style.font);
    parts.push(`<w:rFonts w:ascii="${f}" w:eastAsia="${f}" w:hAnsi="${f}" w:cs="${f}"/>`);
  }
  if (style.bold) parts.push('<w:b/><w:bCs/>');
  if (style.color) parts.push(`<w:color w:val="${style.color}"/>`);
  if (style.size) parts.push(`<w:sz w:val="${style.size}"/><w:szCs w:val="${style.size}"/>`);
  return parts.length ? `<w:rPr>${parts.join('')}</w:rPr>` : '';
}

export const textElement = (text: string) => `<w:t xml:space="preserve">${escapeXml(text)}</w:t>`;

export const textRun = (text: string, style: RunStyle = {}) => `<w:r>${runProps(style)}${textElement(text)}</w:r>`;

export interface ParagraphStyle {
  before?: number;
  after?: number;
  center?: boolean;
}

export function paragraph(content: string, style: ParagraphStyle = {}): string {
  const spacing =
    style.before !== undefined || style.after !== undefined
      ? `<w:spacing${style.before !== undefined ? ` w:before="${style.before}"` : ''}${style.after !== undefined ? ` w:after="${style.after}"` : ''}/>`
      : '';
  const jc = style.center ? '<w:jc w:val="center"/>' : '';
  const props = spacing || jc ? `<w:pPr>${spacing}${jc}</w:pPr>` : '';
  return `<w:p>${props}${content}</w:p>`;
}

export const PAGE_BREAK = '<w:p><w:r><w:br w:type="page"/></w:r></w:p>';

const BORDER = 'w:val="single" w:sz="4" w:space="0" w:color="auto"';

/** Table properties of every table: full width, single borders, fixed layout. */
export const TABLE_PROPS =
  '<w:tblPr><w:tblW w:w="100%" w:type="pct"/><w:tblBorders>' +
  ['top', 'left', 'bottom', 'right', 'insideH', 'insideV'].map((e) => `<w:${e} ${BORDER}/>`).join('') +
  '</w:tblBorders><w:tblLayout w:type="fixed"/></w:tblPr>';

export const tableGrid = (cols: number) => `<w:tblGrid>${'<w:gridCol w:w="100"/>'.repeat(cols)}</w:tblGrid>`;

/** A field of the footer: begin, instruction, separate, end, with no cached result. */
export const field = (instruction: string) =>
  '<w:fldChar w:fldCharType="begin"/>' +
  `<w:instrText xml:space="preserve">${instruction}</w:instrText>` +
  '<w:fldChar w:fldCharType="separate"/><w:fldChar w:fldCharType="end"/>';

export interface Relationship {
  id: string;
  type: string;
  target: string;
}

export const relType = (kind: string) => `${REL}/${kind}`;

export function relationshipsXml(rels: Relationship[]): string {
  const items = rels
    .map((r) => `<Relationship Id="${r.id}" Type="${r.type}" Target="${escapeXml(r.target)}"/>`)
    .join('');
  return `${XML_HEAD}<Relationships xmlns="${NS_PKG_RELS}">${items}</Relationships>`;
}
