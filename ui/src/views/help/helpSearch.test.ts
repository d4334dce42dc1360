import { describe, expect, it } from 'vitest';
import { translateIn } from '../../i18n/translate';
import { searchHelp } from './helpSearch';

const en = (key: string) => translateIn('en-US', key);
const zh = (key: string) => translateIn('zh-CN', key);

describe('searchHelp', () => {
  it.each([
    [
      'an empty query shows everything',
      '   ',
      en,
      { faqs: [1, 2, 3, 4, 5, 6], features: ['cat', 'shot', 'exp', 'trust', 'enh'] },
    ],
    ['a feature title, in any case', 'SHA-256', en, { faqs: [], features: ['trust'] }],
    ['surrounding blanks are ignored', '  duplicates  ', en, { faqs: [], features: ['enh'] }],
    ['an answer of the FAQ', 'import case', en, { faqs: [2], features: [] }],
    ['Chinese text in the Chinese interface', '哈希', zh, { faqs: [], features: ['trust'] }],
    ['nothing', 'zzqx', en, { faqs: [], features: [] }],
  ])('%s', (_what, query, tr, matches) => {
    expect(searchHelp(query, tr)).toEqual(matches);
  });
});
