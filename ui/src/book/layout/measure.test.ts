// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { measureText, wrapText } from './measure';

describe('measureText', () => {
  it.each([
    ['中', 10, 10],
    ['㐀', 10, 10],
    ['，', 10, 10],
    ['　', 10, 10],
    ['Ａ', 10, 10],
    ["iIl1.,:;'!|", 10, 33],
    ['mwMW', 10, 34],
    ['abc', 10, 16.5],
    ['a中i', 2, 3.7],
    ['😀', 10, 5.5],
    ['', 12, 0],
  ])('%j at %i is %f wide', (text, size, width) => {
    expect(measureText(text, size)).toBeCloseTo(width, 9);
  });
});

describe('wrapText', () => {
  // At size 10 a CJK character is 10 points wide; a width of 40 holds four of them.
  it.each([
    ['fits on one line', '证据材料', 40, ['证据材料']],
    ['breaks after four', '证据材料清单', 40, ['证据材料', '清单']],
    ['keeps a closing mark off the line start', '证据材料。清单', 40, ['证据材', '料。清单']],
    ['keeps a comma off the line start', '一二三四，五', 40, ['一二三', '四，五']],
    ['keeps an opening bracket off the line end', '一二三（四）', 40, ['一二三', '（四）']],
    ['moves an opening bracket with the next character', '甲乙丙（丁', 40, ['甲乙丙', '（丁']],
    ['a lone character always takes a line', '中中', 5, ['中', '中']],
    ['a closing mark after one character stays', '中。', 5, ['中', '。']],
    ['line feeds break and empty lines stay', '一\n\n二', 40, ['一', '', '二']],
    ['a word wider than the line is cut by character classes', 'mmmmm', 40, ['mmmm', 'm']],
    // At size 10 a plain Latin letter is 5.5 points wide, "l" and "i" 3, "w" 8.5.
    ['English breaks between words, not inside them', 'the cell wraps here', 60, ['the cell', 'wraps here']],
    ['the blanks at a break are dropped', 'aaaa   bbbb', 25, ['aaaa', 'bbbb']],
    ['after a hyphen inside a word', 'a left-hand car', 40, ['a left-', 'hand', 'car']],
    ['a caption breaks at the ideographic space after the name', 'shot-1\u3000车辆驶入', 50, ['shot-1', '车辆驶入']],
    ['Latin beside Chinese breaks between the scripts', '车辆Vehicle', 50, ['车辆', 'Vehicle']],
    ['no break before a closing mark of a Latin word', 'ab cd) ef', 30, ['ab', 'cd)', 'ef']],
  ])('%s', (_what, text, width, lines) => {
    expect(wrapText(text, width, 10)).toEqual(lines);
  });

  it('uses a given measure', () => {
    const perChar = (t: string, size: number) => [...t].length * size;
    expect(wrapText('abcdef', 30, 10, 'serif', perChar)).toEqual(['abc', 'def']);
  });
});

describe('wrapText with the layout measure', () => {
  // The layout's own measure is summed character by character; the lines must be those of
  // measuring the whole line again for every added character.
  const measuredAgain = (t: string, size: number) => measureText(t, size);
  it.each([
    ['mixed scripts and marks', '车辆自画面左侧驶入，停于门口（见图）。Vehicle 12 enters, mmmm iiii!', 37.3, 8.5],
    ['characters outside the basic plane', '😀证据😀材料😀。😀（😀）𝄞𝄞𝄞', 21, 10],
    ['widths at the edge of a character', 'il1.,:;mwMW中文字abc', 16.5, 10],
    ['a width below one character', '中。文，字', 3, 10],
    ['lone surrogates', '\ud800中\udc00文。\ud800', 20, 10],
    ['words and blanks', 'The cell wraps at words, not in them — left-hand side 证据 shot-1\u3000车辆', 48, 8.5],
  ])('%s', (_what, text, width, size) => {
    for (const line of [text, `${text}\n${text}${text}`]) {
      expect(wrapText(line, width, size, 'serif', measureText)).toEqual(
        wrapText(line, width, size, 'serif', measuredAgain),
      );
    }
  });
});
