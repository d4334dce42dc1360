// The fixed parts of the picture-table DOCX package: content types, package relationships,
// styles with the document defaults, settings, font table, header, footer and properties.
import {
  DOCUMENT_NAMESPACES,
  XML_HEAD,
  escapeXml,
  field,
  paragraph,
  relType,
  relationshipsXml,
  runProps,
  textElement,
  textRun,
} from './docxXml';
import { pageLabelParts } from '../book/model/docTexts';
import type { PictureTexts } from './types';

const BODY_FONT = '宋体';

export function contentTypesXml(hasHeader: boolean): string {
  const ct = 'application/vnd.openxmlformats-officedocument.wordprocessingml';
  const overrides: Array<[string, string]> = [
    ['/word/document.xml', `${ct}.document.main+xml`],
    ['/word/styles.xml', `${ct}.styles+xml`],
    ['/word/settings.xml', `${ct}.settings+xml`],
    ['/word/fontTable.xml', `${ct}.fontTable+xml`],
    ['/word/footer1.xml', `${ct}.footer+xml`],
    ['/docProps/core.xml', 'application/vnd.openxmlformats-package.core-properties+xml'],
    ['/docProps/app.xml', 'application/vnd.openxmlformats-officedocument.extended-properties+xml'],
  ];
  if (hasHeader) overrides.push(['/word/header1.xml', `${ct}.header+xml`]);
  return (
    `${XML_HEAD}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
    '<Default Extension="xml" ContentType="application/xml"/>' +
    '<Default Extension="png" ContentType="image/png"/>' +
    '<Default Extension="jpg" ContentType="image/jpeg"/>' +
    overrides.map(([part, type]) => `<Override PartName="${part}" ContentType="${type}"/>`).join('') +
    '</Types>'
  );
}

export const packageRelsXml = () =>
  relationshipsXml([
    { id: 'rId1', type: relType('officeDocument'), target: 'word/document.xml' },
    {
      id: 'rId2',
      type: 'http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties',
      target: 'docProps/core.xml',
    },
    { id: 'rId3', type: relType('extended-properties'), target: 'docProps/app.xml' },
  ]);

export function stylesXml(): string {
  return (
    `${XML_HEAD}<w:styles ${DOCUMENT_NAMESPACES}>` +
    `<w:docDefaults><w:rPrDefault>${runProps({ font: BODY_FONT, size: 18 })}</w:rPrDefault><w:pPrDefault/></w:docDefaults>` +
    '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>' +
    '<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/><w:uiPriority w:val="99"/><w:semiHidden/>' +
    '<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/>' +
    '<w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>' +
    '</w:styles>'
  );
}

export const settingsXml = () =>
  `${XML_HEAD}<w:settings ${DOCUMENT_NAMESPACES}><w:defaultTabStop w:val="720"/>` +
  '<w:characterSpacingControl w:val="doNotCompress"/><w:compat><w:compatSetting w:name="compatibilityMode" ' +
  'w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat></w:settings>';

export const fontTableXml = () =>
  `${XML_HEAD}<w:fonts ${DOCUMENT_NAMESPACES}>` +
  `<w:font w:name="${BODY_FONT}"><w:charset w:val="86"/><w:family w:val="auto"/><w:pitch w:val="variable"/></w:font>` +
  '<w:font w:name="Consolas"><w:family w:val="modern"/><w:pitch w:val="fixed"/></w:font></w:fonts>';

export const headerXml = (text: string) =>
  `${XML_HEAD}<w:hdr ${DOCUMENT_NAMESPACES}>${paragraph(textRun(text, { size: 24 }), { center: true })}</w:hdr>`;

/**
 * The page-number run: the words of the page label with the PAGE and NUMPAGES fields in the places
 * of the page and the total ("第 ", PAGE, " 页 / 共 ", NUMPAGES, " 页" in Chinese), or the label
 * without the total.
 */
export function pageNumberRun(showTotalPages: boolean, texts: PictureTexts): string {
  const parts = pageLabelParts(showTotalPages ? texts.pageOf : texts.pageOnly);
  const content = parts
    .map((p) => (p === '{n}' ? field('PAGE') : p === '{t}' ? field('NUMPAGES') : textElement(p)))
    .join('');
  return `<w:r>${runProps({ size: 18 })}${content}</w:r>`;
}

export const footerXml = (showPageNo: boolean, showTotalPages: boolean, texts: PictureTexts) =>
  `${XML_HEAD}<w:ftr ${DOCUMENT_NAMESPACES}>${paragraph(showPageNo ? pageNumberRun(showTotalPages, texts) : '', { center: true })}</w:ftr>`;

export function coreXml(now: Date): string {
  const stamp = now.toISOString().replace(/\.\d{3}Z$/, 'Z');
  return (
    `${XML_HEAD}<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" ` +
    'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" ' +
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">' +
    `<dcterms:created xsi:type="dcterms:W3CDTF">${stamp}</dcterms:created>` +
    `<dcterms:modified xsi:type="dcterms:W3CDTF">${stamp}</dcterms:modified></cp:coreProperties>`
  );
}

export const appXml = () =>
  `${XML_HEAD}<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">` +
  `<Application>${escapeXml('Vellicor')}</Application></Properties>`;
