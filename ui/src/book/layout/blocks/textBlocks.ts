// Layout of the text-like blocks: headings, paragraphs, dividers, the cover and blank pages.
import { formatDatePattern } from '../../../format/time';
import { localizedAllShots, localizedTitle } from '../../model/localize';
import type { BlankBlock, CoverBlock, DividerBlock, HeadingBlock, TextBlock } from '../../model/types';
import { addEntry, GAP, type PassEnv } from '../env';
import { headingNumber } from '../printedTexts';

const INK = '#0b1220';
export const BODY_COLOR = '#111827';

const HEADING = {
  1: { size: 20, before: 18, after: 14 },
  2: { size: 14, before: 12, after: 8 },
} as const;

export function layoutHeading(env: PassEnv, block: HeadingBlock): void {
  if (block.level === 1) env.level1 += 1;
  if (block.text.trim() === '') return;
  const { flow } = env;
  const { size, before, after } = HEADING[block.level];
  const text = localizedAllShots(block.text, env.ctx.language);
  const number = block.level === 1 ? headingNumber(env.chapter, env.level1) : null;
  const lines = flow.wrap(number ? `${number.shown} ${text}` : text, flow.width, size, 'bold');
  flow.ensure(before + lines.length * 1.4 * size + after);
  flow.y += before;
  if (block.inToc) addEntry(env, block.id, text, block.level, number?.chapter);
  const style = {
    size,
    font: 'bold' as const,
    color: INK,
    align: block.level === 1 ? ('center' as const) : ('left' as const),
  };
  flow.lines(block.id, lines, style, 1.4 * size, undefined, false);
  flow.y += after;
}

export function layoutText(env: PassEnv, block: TextBlock): void {
  if (block.text.trim() === '') return;
  const { flow } = env;
  const { family, size: bodySize, lineHeight } = flow.style.font;
  const size = block.size ?? bodySize;
  const row = size * (block.lineHeight ?? lineHeight);
  const lines = flow.wrap(localizedAllShots(block.text, env.ctx.language), flow.width, size, family);
  flow.lines(block.id, lines, { size, font: family, color: BODY_COLOR, align: block.align }, row);
  flow.y += GAP;
}

export function layoutDivider(env: PassEnv, block: DividerBlock): void {
  const { flow } = env;
  if (block.style === 'page') {
    flow.freshPage();
    return;
  }
  flow.ensure(12);
  flow.push({
    kind: 'line',
    blockId: block.id,
    x1: flow.left,
    y1: flow.y + 6,
    x2: flow.right,
    y2: flow.y + 6,
    color: '#9aa7b4',
    lineWidth: 0.6,
  });
  flow.y += 12 + GAP;
}

export function layoutCover(env: PassEnv, block: CoverBlock): void {
  const { flow, ctx } = env;
  flow.freshPage();
  flow.page.cover = true;
  flow.y = flow.top + 0.24 * (flow.bottom - flow.top);
  const parts: [text: string, size: number, bold: boolean, gap: number][] = [
    [localizedTitle('cover', block.title, ctx.language), 26, true, 12],
    [block.subtitle, 14, false, 28],
    [block.org, 11, false, 4],
    [block.author, 11, false, 4],
    [block.date.trim() ? block.date : formatDatePattern(ctx.dateFormat ?? ''), 11, false, 0],
  ];
  for (const [text, size, bold, gap] of parts) {
    if (text.trim() === '') continue;
    const font = bold ? ('bold' as const) : flow.style.font.family;
    flow.lines(
      block.id,
      flow.wrap(text, flow.width, size, font),
      { size, font, color: INK, align: 'center' },
      1.4 * size,
      undefined,
      false,
    );
    flow.y += gap;
  }
  flow.newPage();
}

export function layoutBlank(env: PassEnv, block: BlankBlock): void {
  const { flow } = env;
  flow.freshPage();
  if (block.note.trim() !== '') {
    flow.text(block.id, block.note, flow.left, flow.y, flow.width, {
      size: 9,
      font: flow.style.font.family,
      color: '#9aa7b4',
      align: 'center',
    });
    flow.y += 9 * 1.4;
  }
  flow.kept.add(flow.page.index);
  for (let i = 1; i < block.pages; i += 1) {
    flow.newPage();
    flow.kept.add(flow.page.index);
  }
  flow.newPage();
}
