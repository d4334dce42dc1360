// The help centre's search: the trimmed, lower-cased query against the FAQ (question and answer)
// and the feature guide (title, usage and caution joined by blanks), in the current language.
import { FAQS, FEATURES, type Faq, type Feature } from './helpContent';

export interface HelpMatches {
  faqs: Faq[];
  features: Feature[];
}

export function searchHelp(query: string, tr: (key: string) => string): HelpMatches {
  const q = query.trim().toLowerCase();
  if (!q) return { faqs: [...FAQS], features: [...FEATURES] };
  const has = (text: string) => text.toLowerCase().includes(q);
  return {
    faqs: FAQS.filter((n) => has(tr(`help.faq${n}.q`) + tr(`help.faq${n}.a`))),
    features: FEATURES.filter((f) =>
      has([tr(`help.mod.${f}.t`), tr(`help.mod.${f}.d`), tr(`help.mod.${f}.n`)].join(' ')),
    ),
  };
}
