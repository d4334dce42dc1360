// The layout's text measure and line wrapping. The measure counts a width factor per character
// (the font is not considered), so that a layout is the same wherever it is computed; the
// wrapping keeps closing punctuation off the start of a line and opening brackets off its end.
import type { Measure } from './types';

/** The width factor of one character (as a code point). */
export function charFactor(code: number): number {
  if (
    (code >= 0x3400 && code <= 0x4dbf) ||
    (code >= 0x4e00 && code <= 0x9fff) ||
    (code >= 0xf900 && code <= 0xfaff) ||
    (code >= 0x3000 && code <= 0x303f) ||
    (code >= 0xff00 && code <= 0xffef)
  ) {
    return 1;
  }
  switch (code) {
    case 0x69: // i
    case 0x49: // I
    case 0x6c: // l
    case 0x31: // 1
    case 0x2e: // .
    case 0x2c: // ,
    case 0x3a: // :
    case 0x3b: // ;
    case 0x27: // '
    case 0x21: // !
    case 0x7c: // |
      return 0.3;
    case 0x6d: // m
    case 0x77: // w
    case 0x4d: // M
    case 0x57: // W
      return 0.85;
    default:
      return 0.55;
  }
}

export const measureText: Measure = (text, size) => {
  let sum = 0;
  for (const ch of text) sum += charFactor(ch.codePointAt(0) as number);
  return sum * size;
};

const NO_LINE_START = new Set('。，、；：？！）》」』】%…·');
const NO_LINE_END = new Set('（《「『【');

const NO_LINE_START_CODES = new Set(Array.from(NO_LINE_START, (c) => c.codePointAt(0) as number));
const NO_LINE_END_CODES = new Set(Array.from(NO_LINE_END, (c) => c.codePointAt(0) as number));

/**
 * The wrapping with the layout's own measure (`measureText`) or with none: the width grows by one
 * character's factor at a time, so the line is walked once instead of measured again per
 * character. With `measureText` the factors are summed from the left and then scaled, as that
 * measure does; without a measure the scaled factors are added up. The widths come out the same
 * to the last bit either way.
 */
function wrapLineByFactors(line: string, maxWidth: number, size: number, scaledSum: boolean, out: string[]): void {
  // The current line runs from `start` (UTF-16 index); `last` is where its last character begins.
  let start = 0;
  let last = 0;
  let count = 0;
  let sum = 0;
  let width = 0;
  // Sets the factor sum and the width of the characters from `from` to `to`.
  const restart = (from: number, to: number): void => {
    sum = 0;
    let scaled = 0;
    for (let j = from; j < to;) {
      const code = line.codePointAt(j) as number;
      const factor = charFactor(code);
      sum += factor;
      scaled += factor * size;
      j += code > 0xffff ? 2 : 1;
    }
    width = scaledSum ? sum * size : scaled;
  };
  for (let i = 0; i < line.length;) {
    const code = line.codePointAt(i) as number;
    const next = i + (code > 0xffff ? 2 : 1);
    const factor = charFactor(code);
    const added = scaledSum ? (sum + factor) * size : width + factor * size;
    if (count === 0 || added <= maxWidth) {
      count += 1;
      sum += factor;
      width = added;
      last = i;
      i = next;
      continue;
    }
    if (count > 1 && (NO_LINE_START_CODES.has(code) || NO_LINE_END_CODES.has(line.codePointAt(last) as number))) {
      out.push(line.slice(start, last));
      start = last;
      count = 2;
    } else {
      out.push(line.slice(start, i));
      start = i;
      count = 1;
    }
    restart(start, next);
    last = i;
    i = next;
  }
  out.push(line.slice(start));
}

function wrapLine(line: string, maxWidth: number, size: number, measure: Measure | undefined, out: string[]): void {
  if (measure === undefined || measure === measureText) {
    wrapLineByFactors(line, maxWidth, size, measure === measureText, out);
    return;
  }
  const chars = Array.from(line);
  let current: string[] = [];
  for (const ch of chars) {
    const added = measure(current.join('') + ch, size);
    if (current.length === 0 || added <= maxWidth) {
      current.push(ch);
      continue;
    }
    if (current.length > 1 && (NO_LINE_START.has(ch) || NO_LINE_END.has(current[current.length - 1]))) {
      const moved = current.pop() as string;
      out.push(current.join(''));
      current = [moved, ch];
    } else {
      out.push(current.join(''));
      current = [ch];
    }
  }
  out.push(current.join(''));
}

/** The lines of a text at a width; line feeds always break, and an empty line stays empty. */
export function wrapText(text: string, maxWidth: number, size: number, _font?: string, measure?: Measure): string[] {
  const out: string[] = [];
  for (const line of text.split('\n')) {
    if (line === '') out.push('');
    else wrapLine(line, maxWidth, size, measure, out);
  }
  return out;
}
