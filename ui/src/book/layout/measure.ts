// The layout's text measure and line wrapping. The measure counts a width factor per character
// (the font is not considered), so that a layout is the same wherever it is computed; lines
// break at word boundaries (`breakLine`), keeping closing punctuation off the start of a line and
// opening brackets off its end.
import { breakLine, type SpanWidth } from '../../format/lineBreaks';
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

/**
 * The width of spans of a line with the layout's own measure (`measureText`) or with none, grown
 * one character at a time while the span keeps its start, so that a line is walked once instead
 * of measured again per character. With `measureText` the factors are summed from the left and
 * then scaled, as that measure does; without a measure the scaled factors are added up. The
 * widths come out the same to the last bit either way.
 */
function factorWidths(line: string, size: number, scaledSum: boolean): SpanWidth {
  let from = -1;
  let to = -1;
  let sum = 0;
  let scaled = 0;
  return (start, end) => {
    if (start !== from || end < to) {
      from = start;
      to = start;
      sum = 0;
      scaled = 0;
    }
    while (to < end) {
      const code = line.codePointAt(to) as number;
      const factor = charFactor(code);
      sum += factor;
      scaled += factor * size;
      to += code > 0xffff ? 2 : 1;
    }
    return scaledSum ? sum * size : scaled;
  };
}

function wrapLine(line: string, maxWidth: number, size: number, measure: Measure | undefined, out: string[]): void {
  const width =
    measure === undefined || measure === measureText
      ? factorWidths(line, size, measure === measureText)
      : (from: number, to: number) => measure(line.slice(from, to), size);
  breakLine(line, maxWidth, width, out);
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
