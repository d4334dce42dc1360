// The plural table: every text that counts something takes the forms of its language's plural
// categories. A number counts when a word follows it in the text ("{count} pages", "5 Seiten");
// a text that shows it another way ("Pages: {pages}", "{n} стр.") needs no forms. A text whose
// number stands beside other words gives each of them a counted phrase ("toolbox.reorder.done.kept").
import { describe, expect, it } from 'vitest';
import { isForm, isPhrase, phrasePlaceholder, placeholders } from './audit/dictionaryShape';
import { DICTIONARIES, loadDictionary } from './dictionaries';
import type { DictionaryId, InterfaceLanguage } from './languages';
import { translateIn } from './translate';

const en = DICTIONARIES.en;

/** English texts whose number stands before a word that does not change with it. */
const NOT_COUNTED: Record<string, string> = {
  'cls.batch.selected': '"selected"',
  'tag.editor.count': '"linked"',
  'player.nav.overflow.left': '"more"',
  'player.nav.overflow.right': '"more"',
  'dedup.keep.others': '"marked"',
  'dedup.delete.others': '"marked"',
  'dedup.delete.confirm.more': '"more"',
  'project_settings.pending.summary': 'its counts are phrases the caller builds',
  'project_settings.selected': '"selected"',
  'project_settings.row.missing.count': '"missing"',
  'player.fileattr.duration': 'a time in seconds',
  'player.remain.mins': 'a time',
  'player.remain.secs': 'a time',
  'player.notice.shot.continuous': 'a screenshot number',
  'assemble.loading.done': '"loaded"',
  'gen.check.files.ok': '"present"',
  'gen.check.files.miss': '"missing"',
};

/** The languages with plural categories besides "other", by the dictionary that holds their texts. */
const INFLECTED: Array<[DictionaryId, InterfaceLanguage]> = [
  ['en', 'en-US'],
  ['de', 'de-DE'],
  ['nl', 'nl-NL'],
  ['fr', 'fr-FR'],
  ['es', 'es-419'],
  ['it', 'it-IT'],
  ['pt', 'pt-BR'],
  ['ru', 'ru-RU'],
];

/**
 * The categories a counted text must give as forms: all but "other", which its plain text serves.
 * In French, Spanish, Italian and Portuguese "many" holds only whole millions, where the noun reads
 * as in the plain text.
 */
function formsNeeded(lang: InterfaceLanguage): string[] {
  const all = new Intl.PluralRules(lang).resolvedOptions().pluralCategories as string[];
  const romance = ['fr', 'es', 'it', 'pt'].includes(lang.slice(0, 2));
  return all.filter((c) => c !== 'other' && !(romance && c === 'many'));
}

/**
 * The placeholders that count things. Progress ("{done} / {total}"), outcomes ("{ok} succeeded")
 * and shares ("{perPage} per page") are numbers that no noun agrees with.
 */
const COUNTS = ['count', 'n', 'pages', 'files', 'images', 'shots', 'secs', 'toc', 'kept', 'dropped', 'groups'];

/** Nouns that read the same with every number. */
const INVARIABLE: Partial<Record<DictionaryId, string[]>> = { ru: ['видео'] };

/** The counts of a text that a word follows (a number followed by an abbreviation or an invariable noun aside). */
function countedIn(text: string, id: DictionaryId): string[] {
  return [...text.matchAll(/\{(\w+)\}[ -](\p{L}+)(?![\p{L}.])/gu)]
    .filter((m) => COUNTS.includes(m[1]!) && !INVARIABLE[id]?.includes(m[2]!))
    .map((m) => m[1]!)
    .filter((p, i, all) => all.indexOf(p) === i);
}

/** Where a dictionary's counted texts lack a form: "key: category" (or "key.name: phrase"). */
function missingForms(id: DictionaryId, lang: InterfaceLanguage): string[] {
  const dict = DICTIONARIES[id]!;
  const needed = formsNeeded(lang);
  return Object.entries(dict).flatMap(([key, text]) => {
    if (isForm(dict, key) || NOT_COUNTED[key] !== undefined) return [];
    const self = isPhrase(dict, key) ? phrasePlaceholder(key) : null;
    return countedIn(text, id).flatMap((name) => {
      if (name === self || ['count', 'n'].includes(name))
        return needed.filter((c) => dict[`${key}.${c}`] === undefined).map((c) => `${key}: ${c}`);
      return dict[`${key}.${name}`] === undefined ? [`${key}.${name}: phrase`] : [];
    });
  });
}

describe('plural table', () => {
  // Fetching a dictionary the first time compiles it, which takes seconds on a busy machine.
  it.each(INFLECTED)(
    '%s gives every counted text the forms of its categories',
    async (id, lang) => {
      await loadDictionary(id);
      expect(missingForms(id, lang)).toEqual([]);
    },
    60_000,
  );

  it('every English text left without forms has a count that a word follows', () => {
    expect(Object.keys(NOT_COUNTED).filter((k) => countedIn(en[k] ?? '', 'en').length === 0)).toEqual([]);
  });

  it('a counted phrase fills only its own placeholder', () => {
    const phrases = Object.keys(en).filter((k) => isPhrase(en, k));
    expect(phrases.length).toBeGreaterThan(0);
    expect(phrases.filter((k) => placeholders(en[k]!).join() !== phrasePlaceholder(k))).toEqual([]);
  });
});

describe('texts with several counts', () => {
  it.each([
    [
      'en-US',
      'toolbox.reorder.done',
      { kept: 1, dropped: 3, pages: 1 },
      'Kept 1 cell · removed 3 cells · 1 page total',
    ],
    [
      'en-US',
      'toolbox.reorder.done',
      { kept: 5, dropped: 1, pages: 2 },
      'Kept 5 cells · removed 1 cell · 2 pages total',
    ],
    ['en-US', 'assemble.gen.badge', { count: 1, perPage: 6, pages: 1 }, '1 screenshot · 6 per page → 1 page'],
    [
      'en-US',
      'assemble.gen.badge',
      { count: 1200, perPage: 6, pages: 200 },
      '1,200 screenshots · 6 per page → 200 pages',
    ],
    ['en-US', 'toolbox.merge.done', { files: 2, images: 1 }, 'Merged 2 documents · 1 image'],
    ['en-US', 'toolbox.reorder.history.title', { count: 1 }, 'Latest 1 rebuild'],
    ['en-US', 'doc.section.pages', { n: 1 }, '1 page'],
    [
      'en-US',
      'assemble.files.delete.body',
      { name: 'a.docx', time: '09:30', size: '1 MB', pages: 1, images: '—' },
      '“a.docx” (09:30, 1 MB, 1 page, — images) will be moved to the Trash.',
    ],
    ['de-DE', 'toolbox.merge.modal.desc', { files: 1, images: 4 }, /^1 Dokument mit 4 Bildern zusammengeführt\./],
    ['de-DE', 'toolbox.reorder.history.title', { count: 1 }, 'Letzter Neuaufbau'],
    ['fr-FR', 'gen.check.toc.desc', { pages: 0, toc: 2 }, '0 page · 2 entrées de sommaire'],
    ['zh-CN', 'toolbox.reorder.done', { kept: 1, dropped: 3, pages: 1 }, '保留 1 格 · 移除 3 格 · 共 1 页'],
  ] as const)('%s %s %j', async (lang, key, params, text) => {
    await loadDictionary(lang === 'de-DE' ? 'de' : lang === 'fr-FR' ? 'fr' : 'en');
    const shown = translateIn(lang, key, params);
    if (typeof text === 'string') expect(shown).toBe(text);
    else expect(shown).toMatch(text);
  });

  it("a language that needs no phrase shows the number, never another language's phrase", async () => {
    await loadDictionary('ru');
    expect(translateIn('ru-RU', 'toolbox.reorder.done', { kept: 1, dropped: 3, pages: 1 })).toBe(
      'Оставлено ячеек: 1 · удалено ячеек: 3 · всего страниц: 1',
    );
  });
});

describe('the quoted English texts, counts filled in', () => {
  it.each([
    [
      'assemble.notice.recover.summary',
      { ok: 3, failed: 2, detail: 'a；b' },
      'Re-capture: 3 succeeded, 2 failed (a；b)',
    ],
    ['projects.shots.count', { count: 4 }, '4 shots'],
    ['toolbox.images.err.pack', {}, 'Failed to package the docx'],
    ['toolbox.reorder.done', { kept: 7, dropped: 2, pages: 3 }, 'Kept 7 cells · removed 2 cells · 3 pages total'],
    ['toolbox.merge.done', { files: 2, images: 9 }, 'Merged 2 documents · 9 images'],
    ['toolbox.images.summary', { count: 9, size: '2 MB', pages: 2 }, '9 images · 2 MB · 2 pages'],
    ['toolbox.images.done', { count: 9, pages: 2 }, 'Created a 2-page document from 9 images'],
    ['assemble.gen.badge', { count: 7, perPage: 6, pages: 2 }, '7 screenshots · 6 per page → 2 pages'],
    ['gen.check.data.desc', { shots: 5, secs: 2 }, '5 images · 2 sections'],
    ['gen.check.toc.desc', { pages: 4, toc: 6 }, '4 pages · 6 TOC entries'],
  ])('%s', (key, params, text) => {
    expect(translateIn('en-US', key, params)).toBe(text);
  });
});
