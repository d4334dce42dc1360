// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { docTexts } from '../model/docTexts';
import { defaultPageStyle } from '../model/pageStyle';
import type { FooterStyle } from '../model/types';
import { contentsLabel, footerLabel, roman } from './pageLabels';

describe('roman', () => {
  it.each([
    [1, 'i'],
    [2, 'ii'],
    [3, 'iii'],
    [4, 'iv'],
    [5, 'v'],
    [8, 'viii'],
    [9, 'ix'],
    [10, 'x'],
    [14, 'xiv'],
    [19, 'xix'],
    [39, 'xxxix'],
    [40, 'xxxx'],
    [49, 'xxxxix'],
    [50, 'xxxxx'],
    [90, 'xxxxxxxxx'],
    [0, ''],
  ])('%i is %s', (n, text) => {
    expect(roman(n)).toBe(text);
  });
});

describe('contentsLabel', () => {
  // A book of 4 front pages (indices 0..3) and body pages from index 4.
  it.each([
    ['continue', 2, { label: '3', page: 3 }],
    ['continue', 6, { label: '7', page: 7 }],
    ['roman', 2, { label: 'iii', page: -1 }],
    ['roman', 4, { label: '1', page: 1 }],
    ['roman', 9, { label: '6', page: 6 }],
    ['none', 1, { label: '', page: -2 }],
    ['none', 5, { label: '2', page: 2 }],
  ] as const)('%s mode, page index %i', (mode, i, expected) => {
    expect(contentsLabel(i, 4, mode)).toEqual(expected);
  });

  it('counts from the first page when every page is front matter', () => {
    expect(contentsLabel(2, -1, 'roman')).toEqual({ label: '3', page: 3 });
  });
});

describe('footerLabel', () => {
  const footer = (over: Partial<FooterStyle> = {}): FooterStyle => ({ ...defaultPageStyle().footer, ...over });
  const zh = docTexts('zh-CN');
  const en = docTexts('en-US');
  // 10 pages, the body starting at index 4.
  it.each([
    ['continue, page style in zh-CN', 5, 'continue', footer(), zh, '第 6 页 / 共 10 页'],
    ['continue with start 3', 0, 'continue', footer({ start: 3 }), zh, '第 3 页 / 共 10 页'],
    ['roman front page', 1, 'roman', footer(), zh, '第 ii 页 / 共 6 页'],
    ['roman first body page', 4, 'roman', footer(), en, 'Page 1 of 6'],
    ['roman, body with start 5', 6, 'roman', footer({ start: 5 }), en, 'Page 7 of 6'],
    ['none front page', 2, 'none', footer(), en, null],
    ['none body page, slash without total', 7, 'none', footer({ style: 'slash', total: false }), en, '4'],
    ['slash with total', 7, 'continue', footer({ style: 'slash' }), en, '8 / 10'],
    ['dash', 7, 'continue', footer({ style: 'dash' }), en, '— 8 —'],
    ['page style without total', 7, 'continue', footer({ total: false }), zh, '第 8 页'],
  ] as const)('%s', (_what, i, mode, f, texts, expected) => {
    expect(footerLabel(i, 10, 4, mode, f, texts)).toBe(expected);
  });
});
