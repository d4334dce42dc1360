// The dictionary audit of the dictionaries in the main script: English holds every key the page
// uses, literal or built at run time; Simplified Chinese holds exactly the English keys with the
// same placeholders; language detection picks the expected language.
import { describe, expect, it } from 'vitest';
import { isForm, placeholderMismatches, plainKeys } from './audit/dictionaryShape';
import { CODES_SHOWN_AS_UNKNOWN, KEY_FAMILIES } from './audit/keyFamilies';
import { coreErrorCodes, scanSourceKeys } from './audit/sourceKeys';
import { DICTIONARIES } from './dictionaries';
import { detectLanguage } from './languages';

const en = DICTIONARIES.en;
const zh = DICTIONARIES['zh-CN']!;

/** Quoted literals shaped like keys that name something else (shell operations, a file name). */
const NOT_KEYS = ['app.version', 'dialog.open', 'dialog.save', 'settings.xml'];

describe('keys the page uses', () => {
  const families = new Set(Object.keys(en).map((k) => k.split('.')[0]));
  const { literal, templates } = scanSourceKeys(families);

  it('every literal key is in the English dictionary', () => {
    expect(literal.size).toBeGreaterThan(1000);
    const missing = [...literal].filter(([k]) => en[k] === undefined && !NOT_KEYS.includes(k));
    expect(Object.fromEntries(missing)).toEqual({});
  });

  it('every key built at run time belongs to a family whose members are listed', () => {
    expect([...templates.keys()].filter((p) => !(p in KEY_FAMILIES))).toEqual([]);
  });

  it('every member of every family is in the English dictionary', () => {
    const missing = Object.entries(KEY_FAMILIES).flatMap(([pattern, members]) =>
      members.map((m) => pattern.replace('*', String(m))).filter((k) => en[k] === undefined),
    );
    expect(missing).toEqual([]);
  });

  it('the only core error codes without a message are those shown as unknown failures', () => {
    expect(coreErrorCodes().filter((c) => en[`error.${c}`] === undefined)).toEqual(CODES_SHOWN_AS_UNKNOWN);
  });
});

describe('Simplified Chinese', () => {
  it('holds exactly the English keys, with forms only where Chinese needs them (never)', () => {
    expect(plainKeys(zh).sort()).toEqual(plainKeys(en).sort());
    expect(Object.keys(zh).filter((k) => isForm(zh, k))).toEqual([]);
  });

  it('uses the placeholders of the English text', () => {
    expect(placeholderMismatches(zh, en)).toEqual([]);
    expect(placeholderMismatches(en, en)).toEqual([]);
  });
});

describe('language detection', () => {
  it.each([
    ['en-AU', 'en-GB'],
    ['en-CA', 'en-US'],
    ['pt-PT', 'pt-BR'],
    ['zh-TW', 'zh-Hant'],
    ['zh-SG', 'zh-CN'],
    ['sv-SE', 'en-US'],
    ['es-MX', 'es-419'],
  ])('%s gives %s', (tag, lang) => {
    expect(detectLanguage(tag)).toBe(lang);
  });
});
