// The cross-examination document: per shot with cross-examination notes, its name, its picture
// with annotations burned in and the notes, on the book's page size; and its file name.
import {
  AlignmentType,
  Document,
  Header,
  HeadingLevel,
  Packer,
  PageBreak,
  PageOrientation,
  Paragraph,
  TextRun,
} from 'docx';
import { t } from '../../../i18n/translate';
import { fileNameStamp } from '../../../format/time';
import { contentSize, defaultPageStyle, paperPoints } from '../../model/pageStyle';
import type { DocModel } from '../../model/types';
import type { AnnotationItem } from '../../layout/types';
import { renderShotImage, type RenderedImage } from '../renderShotImage';
import { halfPoints, twips } from '../units';
import { pictureRun } from './body';

export interface CrossNote {
  shotId: number;
  kind: string;
  purpose: string;
  body: string;
}

export interface CrossExamSources {
  /** The shot's name (with its extension) and the address of its image file. */
  shot: (shotId: number) => { name: string; url: string } | undefined;
  annotations: (shotId: number) => Promise<readonly AnnotationItem[]>;
}

const stem = (name: string) => name.replace(/\.[^./\\]*$/, '');

/** The cross-examination notes grouped by shot, in the order the shots first appear. */
export function crossNotesByShot(notes: readonly CrossNote[]): Map<number, string[]> {
  const groups = new Map<number, string[]>();
  for (const n of notes) {
    if (n.kind !== 'note' || n.purpose !== 'cross') continue;
    groups.set(n.shotId, [...(groups.get(n.shotId) ?? []), n.body]);
  }
  return groups;
}

async function renderFor(sources: CrossExamSources, shotId: number): Promise<RenderedImage | null> {
  const shot = sources.shot(shotId);
  if (!shot) return null;
  const bytes = await fetch(shot.url)
    .then((r) => (r.ok ? r.arrayBuffer() : null))
    .catch(() => null);
  if (!bytes) return null;
  const items = await sources.annotations(shotId).catch(() => []);
  return renderShotImage(new Uint8Array(bytes), 1600, items, 'image/jpeg', 0.86);
}

export async function exportCrossExamDocx(
  book: DocModel | null,
  notes: readonly CrossNote[],
  sources: CrossExamSources,
): Promise<Uint8Array> {
  const style = book?.page ?? defaultPageStyle();
  const area = contentSize(style);
  const groups = crossNotesByShot(notes);
  const children: Paragraph[] = [];
  let first = true;
  for (const [shotId, bodies] of groups) {
    if (!first) children.push(new Paragraph({ children: [new PageBreak()] }));
    first = false;
    const name = sources.shot(shotId)?.name;
    children.push(
      new Paragraph({
        heading: HeadingLevel.HEADING_2,
        spacing: { after: 120 },
        children: [new TextRun({ text: name ? stem(name) : `#${shotId}`, bold: true, size: halfPoints(13) })],
      }),
    );
    const image = await renderFor(sources, shotId);
    if (image)
      children.push(
        new Paragraph({
          alignment: AlignmentType.CENTER,
          spacing: { after: 160 },
          children: [pictureRun(image, area.w, 0.6 * area.h)],
        }),
      );
    for (const body of bodies) {
      children.push(
        new Paragraph({
          alignment: AlignmentType.JUSTIFIED,
          indent: { firstLine: 480 },
          spacing: { after: 100 },
          children: [new TextRun({ text: body, size: halfPoints(11) })],
        }),
      );
    }
  }
  if (groups.size === 0)
    children.push(new Paragraph({ children: [new TextRun({ text: t('gen.cross.empty'), size: halfPoints(11) })] }));
  const portrait = paperPoints(style.size, false);
  const doc = new Document({
    sections: [
      {
        properties: {
          page: {
            size: {
              width: twips(portrait.w),
              height: twips(portrait.h),
              orientation: style.landscape ? PageOrientation.LANDSCAPE : PageOrientation.PORTRAIT,
            },
            margin: {
              top: twips(style.margin.top),
              right: twips(style.margin.right),
              bottom: twips(style.margin.bottom),
              left: twips(style.margin.left),
            },
          },
        },
        headers: {
          default: new Header({
            children: [
              new Paragraph({
                alignment: AlignmentType.CENTER,
                children: [new TextRun({ text: t('gen.cross.title'), size: halfPoints(9), color: '666666' })],
              }),
            ],
          }),
        },
        children,
      },
    ],
  });
  return new Uint8Array(await Packer.toArrayBuffer(doc));
}

/** "{project}_{Cross-examination}_{UTC stamp}.docx", the name's unsafe characters replaced by "_". */
export function crossExamFileName(projectName: string, caseBookTitle: string, now: number = Date.now()): string {
  const base = (projectName || caseBookTitle || t('doc.bookName')).replace(/[\\/:*?"<>|]/g, '_');
  return `${base}_${t('gen.cross.suffix')}_${fileNameStamp(now)}.docx`;
}
