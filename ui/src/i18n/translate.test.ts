import { afterEach, describe, expect, it } from 'vitest';
import { DICTIONARIES } from './dictionaries';
import { detectLanguage, dictionaryOf, INTERFACE_LANGUAGES } from './languages';
import { setLanguage, stripUnfilled, t, translateIn } from './translate';

afterEach(() => setLanguage('en-US'));

describe('detectLanguage', () => {
  it.each([
    ['en-AU', 'en-GB'],
    ['en-gb', 'en-GB'],
    ['en-NZ', 'en-GB'],
    ['en-SG', 'en-GB'],
    ['en-IN', 'en-IN'],
    ['en-CA', 'en-US'],
    ['en', 'en-US'],
    ['pt-PT', 'pt-BR'],
    ['zh-TW', 'zh-Hant'],
    ['zh-HK', 'zh-Hant'],
    ['zh-Hant-MO', 'zh-Hant'],
    ['zh', 'zh-CN'],
    ['zh-SG', 'zh-CN'],
    ['sv-SE', 'en-US'],
    ['es-ES', 'es-419'],
    ['de-AT', 'de-DE'],
    ['ja', 'ja-JP'],
    ['ko-KR', 'ko-KR'],
    ['nl-BE', 'nl-NL'],
    ['', 'en-US'],
  ])('%s -> %s', (tag, lang) => {
    expect(detectLanguage(tag)).toBe(lang);
  });
});

describe('lookup and fallback', () => {
  it('English and Simplified Chinese hold the same keys', () => {
    expect(Object.keys(DICTIONARIES['zh-CN']!).sort()).toEqual(Object.keys(DICTIONARIES.en).sort());
  });

  it('the three English languages share one dictionary', () => {
    expect(INTERFACE_LANGUAGES.filter((l) => dictionaryOf(l) === 'en')).toEqual(['en-US', 'en-GB', 'en-IN']);
  });

  it.each([
    ['de-DE', 'app.module.cases', 'Cases'],
    ['zh-Hant', 'app.module.cases', '案件管理'],
    ['zh-CN', 'app.module.cases', '案件管理'],
    ['en-GB', 'app.module.cases', 'Cases'],
    ['de-DE', 'no.such.key', 'no.such.key'],
  ] as const)('%s %s', (lang, key, text) => {
    expect(translateIn(lang, key)).toBe(text);
  });

  it('setLanguage switches every later lookup and the document attributes', () => {
    setLanguage('zh-CN');
    expect(t('dialog.cancel')).toBe('取消');
    expect(document.documentElement.lang).toBe('zh-CN');
    expect(document.title).toBe('Vellicor');
    setLanguage('not-a-language');
    expect(document.documentElement.lang).toBe(detectLanguage(navigator.language));
  });
});

describe('placeholders', () => {
  it.each([
    ['en-US', { version: 1234.5 }, 'Version 1,234.5 is available'],
    ['de-DE', { version: 1234.5 }, 'Version 1.234,5 is available'],
    ['en-US', { version: '2.2.0' }, 'Version 2.2.0 is available'],
    ['en-US', { version: null }, 'Version {version} is available'],
    ['en-US', {}, 'Version {version} is available'],
  ] as const)('%s %j', (lang, params, text) => {
    expect(translateIn(lang, 'app.help.newTitle', params)).toBe(text);
  });

  it('stripUnfilled removes placeholders with the white space before them', () => {
    expect(stripUnfilled('File not found: {path}')).toBe('File not found:');
    expect(stripUnfilled('a {x}{y} b')).toBe('a b');
  });
});
