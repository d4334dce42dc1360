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
    ['latin text by character classes', 'mmmmm', 40, ['mmmm', 'm']],
  ])('%s', (_what, text, width, lines) => {
    expect(wrapText(text, width, 10)).toEqual(lines);
  });

  it('uses a given measure', () => {
    const perChar = (t: string, size: number) => [...t].length * size;
    expect(wrapText('abcdef', 30, 10, 'serif', perChar)).toEqual(['abc', 'def']);
  });
});
