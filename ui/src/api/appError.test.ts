import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../i18n/translate';
import { AppError, errorMessage, toAppError, toErrorPayload } from './appError';

afterEach(() => setLanguage('en-US'));

describe('toErrorPayload', () => {
  const cyclic: Record<string, unknown> = {};
  cyclic.self = cyclic;
  it.each([
    [
      'core error object',
      { code: 'DB.TIMEOUT', detail: 'x', params: { path: '/p' } },
      { code: 'DB.TIMEOUT', detail: 'x', params: { path: '/p' } },
    ],
    ['plain string', 'Command foo not found', { code: 'UNKNOWN', detail: 'Command foo not found' }],
    ['exception', new Error('boom'), { code: 'UNKNOWN', detail: 'boom' }],
    ['number', 42, { code: 'UNKNOWN', detail: '42' }],
    ['object without code', { a: 1 }, { code: 'UNKNOWN', detail: '{"a":1}' }],
    ['unserialisable', cyclic, { code: 'UNKNOWN', detail: '[object Object]' }],
  ])('%s', (_n, value, expected) => {
    expect(toErrorPayload(value)).toEqual(expected);
  });

  it('toAppError keeps an AppError and names new ones', () => {
    const e = new AppError({ code: 'X.Y' });
    expect(toAppError(e)).toBe(e);
    const made = toAppError('text');
    expect(made).toBeInstanceOf(AppError);
    expect([made.name, made.code, made.message]).toEqual(['AppError', 'UNKNOWN', 'text']);
    expect(new AppError({ code: 'A.B' }).message).toBe('A.B');
  });
});

describe('errorMessage', () => {
  it.each([
    ['path filled', 'en-US', { code: 'FILE.NOT_FOUND', params: { path: '/a/b.mp4' } }, 'File not found: /a/b.mp4'],
    ['missing path removed with its blank', 'en-US', { code: 'FILE.NOT_FOUND' }, 'File not found:'],
    [
      'empty detail',
      'en-US',
      { code: 'DB.TIMEOUT', detail: '' },
      'Database operation timed out. Please retry or rebuild this case:',
    ],
    ['unknown code with detail', 'en-US', { code: 'X.NEW', detail: 'why' }, 'Operation failed: why'],
    ['unknown code without detail', 'en-US', { code: 'X.NEW' }, 'Operation failed: X.NEW'],
    ['plain string from the core', 'en-US', 'case_scan timed out', 'Operation failed: case_scan timed out'],
    [
      'OS phrase in English',
      'en-US',
      { code: 'FILE.READ_FAILED', detail: '读取失败：权限不足 (os error 13)' },
      'Could not read the file: Permission denied.',
    ],
    ['OS phrase kept in Chinese', 'zh-CN', { code: 'FILE.READ_FAILED', detail: '权限不足' }, '读取文件失败：权限不足'],
    [
      'file phrase',
      'de-DE',
      { code: 'FILE.READ_FAILED', detail: 'x 找不到文件 y' },
      'Die Datei konnte nicht gelesen werden: File not found.',
    ],
    [
      'request phrase',
      'en-US',
      { code: 'UNKNOWN', detail: '要求无法完成' },
      'Operation failed: The request could not be completed.',
    ],
    [
      'operation phrase',
      'en-US',
      { code: 'UNKNOWN', detail: '未能完成操作。' },
      'Operation failed: The operation could not be completed.',
    ],
    [
      'detail wins over params.detail',
      'en-US',
      { code: 'DB.READ_FAILED', detail: 'a', params: { detail: 'b' } },
      'Could not read the case data: a',
    ],
    [
      'two placeholders',
      'en-US',
      { code: 'VIDEO.CACHE_DIR_FAILED', detail: 'denied', params: { path: '/c' } },
      'Could not create the transcode cache folder: /c (denied)',
    ],
  ] as const)('%s', async (_n, lang, value, text) => {
    expect(await setLanguage(lang)).toBe(lang);
    expect(errorMessage(value)).toBe(text);
  });

  it('is the text form of an AppError', () => {
    expect(String(new AppError({ code: 'DOC.CONFLICT' }))).toBe('Document was modified in another window.');
  });
});
