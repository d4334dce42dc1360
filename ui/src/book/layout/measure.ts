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

function wrapLine(line: string, maxWidth: number, size: number, measure: Measure | undefined, out: string[]): void {
  const chars = Array.from(line);
  let current: string[] = [];
  let width = 0;
  const widthOf = (cs: string[]) =>
    measure ? measure(cs.join(''), size) : cs.reduce((s, c) => s + charFactor(c.codePointAt(0) as number) * size, 0);
  for (const ch of chars) {
    const added = measure
      ? measure(current.join('') + ch, size)
      : width + charFactor(ch.codePointAt(0) as number) * size;
    if (current.length === 0 || added <= maxWidth) {
      current.push(ch);
      width = added;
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
    width = widthOf(current);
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
