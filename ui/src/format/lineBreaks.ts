// Line breaking of printed text, shared by the book's layout (the page view and its PDF) and the
// picture PDF: lines break at word boundaries as a word processor breaks them — after blanks,
// after a hyphen inside a word, and between two characters where either is Chinese or Japanese —
// never before closing punctuation nor after an opening bracket. A word wider than a whole line
// is broken between its characters, still keeping a closing mark off the start of a line and an
// opening bracket off its end. Blanks at a break are dropped.

/** The width of the text from UTF-16 index `from` up to `to` (exclusive). */
export type SpanWidth = (from: number, to: number) => number;

const codes = (chars: string) => new Set(Array.from(chars, (c) => c.codePointAt(0) as number));

/** Marks that never start a line. */
const NO_LINE_START = codes('。，、；：？！）》」』】%…·.,;:!?)]}');
/** Marks that never end a line. */
const NO_LINE_END = codes('（《「『【([{');
/** The marks of the two sets above that may still move as a pair when a word is cut (the CJK ones). */
const PAIR_START = codes('。，、；：？！）》」』】%…·');
const PAIR_END = codes('（《「『【');
const BLANKS = codes(' \t\u3000');
const HYPHEN = 0x2d;

export const isBlank = (code: number): boolean => BLANKS.has(code);

/** Chinese, Japanese and the full-width forms: a line may break between any two of them. */
function isIdeographic(code: number): boolean {
  return (
    (code >= 0x2e80 && code <= 0x303f) ||
    (code >= 0x3040 && code <= 0x31ff) ||
    (code >= 0x3400 && code <= 0x4dbf) ||
    (code >= 0x4e00 && code <= 0x9fff) ||
    (code >= 0xf900 && code <= 0xfaff) ||
    (code >= 0xfe30 && code <= 0xfe4f) ||
    (code >= 0xff00 && code <= 0xffef) ||
    (code >= 0x20000 && code <= 0x3ffff)
  );
}

const isWordChar = (code: number) =>
  (code >= 0x30 && code <= 0x39) || (code >= 0x41 && code <= 0x5a) || (code >= 0x61 && code <= 0x7a) || code > 0xbf;

/** Whether a line may break between the characters `before` and `after`. */
export function mayBreakBetween(before: number, after: number): boolean {
  if (isBlank(after)) return false;
  if (isBlank(before)) return true;
  if (NO_LINE_START.has(after) || NO_LINE_END.has(before)) return false;
  if (isIdeographic(before) || isIdeographic(after)) return true;
  return before === HYPHEN && isWordChar(after);
}

const trimBlanksEnd = (text: string) => text.replace(/[ \t\u3000]+$/, '');

/** The last place after `start` and up to `end` where the line may break, or 0 for none. */
function lastBreak(line: string, start: number, end: number): number {
  let found = 0;
  let prev = line.codePointAt(start) as number;
  for (let j = start + (prev > 0xffff ? 2 : 1); j <= end && j < line.length;) {
    const code = line.codePointAt(j) as number;
    if (mayBreakBetween(prev, code)) found = j;
    prev = code;
    j += code > 0xffff ? 2 : 1;
  }
  return found;
}

/**
 * Breaks one line (without line feeds) to the width; `width` measures a span of it. A line always
 * takes at least one character. Appends the lines to `out`. The places to break are only looked
 * for when a line is full, so a line is walked about once.
 */
export function breakLine(line: string, maxWidth: number, width: SpanWidth, out: string[]): void {
  let start = 0;
  let count = 0;
  let prevAt = 0;
  let i = 0;
  while (i < line.length) {
    const code = line.codePointAt(i) as number;
    const next = i + (code > 0xffff ? 2 : 1);
    if (count === 0 || width(start, next) <= maxWidth) {
      count += 1;
      prevAt = i;
      i = next;
      continue;
    }
    let at: number;
    if (isBlank(code)) {
      // The blanks at the break are dropped.
      out.push(trimBlanksEnd(line.slice(start, i)));
      at = i;
      while (at < line.length && isBlank(line.charCodeAt(at))) at += 1;
      if (at === line.length) return;
    } else {
      const found = lastBreak(line, start, i);
      if (found > start) {
        out.push(trimBlanksEnd(line.slice(start, found)));
        at = found;
      } else if (count > 1 && (PAIR_START.has(code) || PAIR_END.has(line.codePointAt(prevAt) as number))) {
        // A word cut between its characters: the last character goes along with the closing mark
        // that does not fit, or the opening bracket goes to the next line.
        out.push(line.slice(start, prevAt));
        at = prevAt;
      } else {
        out.push(line.slice(start, i));
        at = i;
      }
    }
    start = at;
    i = at;
    count = 0;
  }
  out.push(line.slice(start));
}
