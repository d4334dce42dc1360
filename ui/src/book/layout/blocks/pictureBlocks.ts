// Layout of the picture blocks: grids of shots with captions, and featured shots on pages of
// their own with their name and caption, purpose and note. A shot without a known picture size is drawn as
// a placeholder of 4:3.
import { effectiveGrid } from '../../model/grids';
import type { FeatureBlock, GridBlock } from '../../model/types';
import { annotationItems } from '../annotationItems';
import { addEntry, GAP, type PassEnv } from '../env';
import { featureTitle, featureTitleLine } from '../printedTexts';
import { shotCaption } from '../shotCaption';
import type { FontKind } from '../types';

const CAPTION_SIZE = 8.5;
const CAPTION_PITCH = CAPTION_SIZE * 1.4;

/** Places the shot's picture (or its placeholder) at the given spot; the size fits the box. */
function placePicture(
  env: PassEnv,
  blockId: string,
  shotId: number,
  box: { w: number; h: number },
  at: (w: number, h: number) => { x: number; y: number },
): void {
  const { flow, ctx, doc } = env;
  const info = ctx.images[shotId];
  if (!info || !(info.w > 0) || !(info.h > 0)) {
    const h = Math.min(0.75 * box.w, box.h);
    const w = Math.min(box.w, (4 / 3) * h);
    flow.push({ kind: 'pending', blockId, shotId, ...at(w, h), w, h });
    return;
  }
  const scale = Math.min(box.w / info.w, box.h / info.h);
  const w = info.w * scale;
  const h = info.h * scale;
  const { x, y } = at(w, h);
  flow.push({ kind: 'image', blockId, shotId, x, y, w, h, src: info.src });
  env.shotPages[shotId] ??= flow.page.index + 1;
  const annotations = ctx.annotations[shotId];
  if (doc.options.showAnnotations && annotations?.length) {
    annotationItems(flow.page.items, { blockId, shotId, x, y, w, h }, annotations);
  }
}

export function layoutGrid(env: PassEnv, block: GridBlock): void {
  const { flow, ctx, doc } = env;
  if (block.newPageBefore && !flow.isEmpty) flow.newPage();
  const { rows, cols } = effectiveGrid(block, flow.style, doc.options.orientationLayout, (id) => ctx.images[id]);
  const gap = block.gap;
  const cell = (flow.width - gap * (cols - 1)) / cols;
  const fill = block.manualFill ? block.fillPct : doc.options.gridFillPct;
  const inset = ((100 - fill) / 100) * 24;
  const rowHeight = Math.max(60, (flow.bottom - flow.top - gap * (rows - 1)) / rows);
  for (let start = 0; start < block.shotRefs.length; start += cols) {
    flow.ensure(rowHeight);
    const top = flow.y;
    block.shotRefs.slice(start, start + cols).forEach((ref, c) => {
      const left = flow.left + c * (cell + gap);
      const lines = block.showCaption ? flow.wrap(shotCaption(ctx, ref.shotId), cell - 4, CAPTION_SIZE) : [];
      const captionHeight = lines.length > 0 ? lines.length * CAPTION_PITCH + 2 : 0;
      const box = { w: cell - inset, h: rowHeight - captionHeight - inset };
      placePicture(env, block.id, ref.shotId, box, (w, h) => ({
        x: left + (cell + inset - w) / 2,
        y: top + (box.h - h) / 2,
      }));
      // The first caption line has its baseline 8.5 points below the picture box.
      lines.forEach((line, i) => {
        const y = top + box.h + CAPTION_SIZE - 0.82 * CAPTION_SIZE + i * CAPTION_PITCH;
        flow.text(block.id, line, left, y, cell, {
          size: CAPTION_SIZE,
          font: flow.style.font.family,
          color: '#4b5563',
          align: 'center',
        });
      });
    });
    flow.y = top + rowHeight + gap;
  }
  flow.y += GAP;
}

/** The lines under a featured picture: the shot's name and caption, its purpose (when shown) and its note. */
function featureLines(env: PassEnv, block: FeatureBlock, shotId: number, ref: FeatureBlock['refs'][number]) {
  const { ctx, texts } = env;
  const focus = ctx.focus[shotId];
  const purpose = (ref.purpose ?? focus?.purpose ?? '').trim();
  const note = (ref.note ?? focus?.note ?? '').trim();
  const lines: { text: string; size: number; color: string }[] = [
    { text: shotCaption(ctx, shotId), size: 9, color: '#4b5563' },
  ];
  if (block.showPurpose && purpose) lines.push({ text: texts.purpose + purpose, size: 10, color: '#1f2937' });
  if (note) lines.push({ text: texts.note + note, size: 9, color: '#4b5563' });
  return lines;
}

export function layoutFeature(env: PassEnv, block: FeatureBlock): void {
  const { flow, ctx } = env;
  if (block.breakBefore && !flow.isEmpty) flow.newPage();
  const title = featureTitle(block, ctx.language);
  block.refs.forEach((ref, i) => {
    flow.freshPage();
    let top = flow.top;
    if (i === 0 && title) {
      addEntry(env, block.id, title, 2);
      flow.text(block.id, featureTitleLine(block, env.section, ctx.language), flow.left, top, flow.width, {
        size: 16,
        font: 'bold',
        color: '#0b1220',
        align: 'center',
      });
      top += 16 * 1.4 + 8;
    }
    const lines = featureLines(env, block, ref.shotId, ref);
    const area = Math.max(80, flow.bottom - top - (lines.reduce((n, l) => n + l.size, 0) * 1.6 + 8) - 12);
    const box = { w: flow.width, h: area };
    placePicture(env, block.id, ref.shotId, box, (w, h) => ({
      x: flow.left + (box.w - w) / 2,
      y: top + (area - h) / 2,
    }));
    flow.y = top + area + 6;
    const font: FontKind = flow.style.font.family;
    for (const line of lines) {
      const style = { size: line.size, font, color: line.color, align: 'center' as const };
      flow.lines(block.id, flow.wrap(line.text, flow.width, line.size, font), style, 1.6 * line.size, undefined, false);
    }
  });
  if (block.refs.length > 0) flow.y = flow.bottom;
}
