import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { plainKeys } from './audit/dictionaryShape';
import { DICTIONARIES, loadDictionary } from './dictionaries';
import { detectLanguage, dictionaryOf, INTERFACE_LANGUAGES } from './languages';
import { setLanguage, stripUnfilled, t, translateIn } from './translate';

beforeAll(() => loadDictionary('de'));
afterEach(() => setLanguage('en-US'));

const PLURAL_FORM = /\.(zero|one|two|few|many|other)$/;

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
  it('English and Simplified Chinese hold the same keys, apart from the plural forms and counted phrases each language needs', () => {
    expect(plainKeys(DICTIONARIES['zh-CN']!).sort()).toEqual(plainKeys(DICTIONARIES.en).sort());
  });

  it('every plural form belongs to a key of its own dictionary', () => {
    for (const dict of [DICTIONARIES.en, DICTIONARIES['zh-CN']!])
      for (const key of Object.keys(dict).filter((k) => PLURAL_FORM.test(k)))
        expect(dict[key.replace(PLURAL_FORM, '')], key).toBeDefined();
  });

  it('the three English languages share one dictionary', () => {
    expect(INTERFACE_LANGUAGES.filter((l) => dictionaryOf(l) === 'en')).toEqual(['en-US', 'en-GB', 'en-IN']);
  });

  it.each([
    ['de-DE', 'app.module.cases', 'Fälle'],
    ['de-DE', 'doc.refresh.count', 'Refreshed · {n} screenshots'],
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

describe('plural forms', () => {
  it.each([
    ['project_settings.pending.groups', { count: 1 }, '1 group'],
    ['project_settings.pending.groups', { count: 2 }, '2 groups'],
    ['project_settings.pending.groups', { count: 0 }, '0 groups'],
    ['projects.shots.count', { count: 1 }, '1 shot'],
    ['projects.shots.count', { count: 1200 }, '1,200 shots'],
    ['tag.editor.notes.count', { count: 1 }, '1 note'],
    ['tag.editor.notes.count', { count: 3 }, '3 notes'],
    ['cases.card.videos', { n: 1 }, '1 video'],
    ['cases.card.videos', { n: '—' }, '— videos'],
    ['dedup.delete.confirm.message', { count: 1 }, /^This picture and its screenshot record /],
    ['dedup.delete.confirm.message', { count: 2 }, /^These 2 pictures and their screenshot records /],
  ] as const)('English %s %j', (key, params, text) => {
    const shown = translateIn('en-US', key, params);
    if (typeof text === 'string') expect(shown).toBe(text);
    else expect(shown).toMatch(text);
  });

  it("a language without its own forms uses its plain text, never another language's form", () => {
    expect(translateIn('zh-CN', 'projects.shots.count', { count: 1 })).toBe('共 1 张');
    expect(translateIn('zh-Hant', 'tag.editor.notes.count', { count: 1 })).toBe('1 条');
    expect(translateIn('de-DE', 'tag.editor.notes.count', { count: 1 })).toBe('1 Notiz');
    // A key German leaves to English shows the English text with its English form.
    expect(translateIn('de-DE', 'cases.import.fixedpaths', { count: 1 })).toBe(
      '1 video path was re-linked to the copy inside the case.',
    );
  });

  it('the sequence summary counts clips and groups each in its own form', () => {
    const summary = (lang: 'en-US' | 'zh-CN', files: number, groups: number) =>
      translateIn(lang, 'project_settings.pending.summary', {
        files: translateIn(lang, 'project_settings.pending.group.count', { n: files }),
        groups: translateIn(lang, 'project_settings.pending.groups', { count: groups }),
      });
    expect([summary('en-US', 3, 1), summary('en-US', 1, 1), summary('zh-CN', 3, 1)]).toEqual([
      '3 clips in 1 group',
      '1 clip in 1 group',
      '共 3 个片段，分为 1 组',
    ]);
  });
});

describe('placeholders', () => {
  it.each([
    ['en-US', { version: 1234.5 }, 'Version 1,234.5 is available'],
    ['de-DE', { version: 1234.5 }, 'Version 1.234,5 ist verfügbar'],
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
