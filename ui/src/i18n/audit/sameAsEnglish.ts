// What a translation may keep exactly as in English. A text equal to its English text passes when
// every word in it is kept in every language (the product's name, file formats, paper names,
// units, codes) or is spelled the same in the dictionary's language; a few whole texts pass as
// they are (a Chinese legal formula the documents print in every language).
import type { DictionaryId } from '../languages';

export const SAME_TEXTS = ['人民币（大写）：{amount}'];

export const SAME_WORDS: Partial<Record<DictionaryId | 'all', readonly string[]>> & { all: readonly string[] } = {
  all: ['vellicor', 'pdf', 'docx', 'word', 'sha', 'img', 'db', 'ok', 'letter', 'legal', 'mm', 'in', 'min', 'ffmpeg'],
  de: [
    'zoom',
    'version',
    'website',
    'video',
    'videos',
    'text',
    'material',
    'name',
    'status',
    'codec',
    'format',
    'block',
    'layout',
    'organisation',
  ],
  es: ['zoom', 'video', 'videos', 'material', 'manual', 'no', 'error'],
  it: ['zoom', 'video', 'info', 'file', 'no', 'privacy', 'playlist', 'codec'],
  nl: ['help', 'website', 'mail', 'video', 'pen', 'document', 'clips', 'clip', 'privacy', 'status', 'codec'],
  pt: ['zoom', 'mail', 'material', 'manual', 'codec', 'layout'],
  id: ['video', 'no', 'status', 'folder', 'margin', 'format', 'pt'],
  vi: ['video'],
  fr: [
    'notes',
    'note',
    'actions',
    'source',
    'sources',
    'rectangle',
    'documentation',
    'version',
    'faq',
    'images',
    'image',
    'documents',
    'document',
    'type',
    'date',
    'parties',
    'pages',
    'page',
    'compression',
    'simple',
    'format',
    'section',
    'sections',
    'orientation',
    'portrait',
    'dimensions',
    'centre',
    'zoom',
  ],
};

/** Whether a text equal to its English text may stay so in the dictionary. */
export function mayStayEnglish(id: DictionaryId, text: string): boolean {
  if (SAME_TEXTS.includes(text)) return true;
  const words = new Set([...SAME_WORDS.all, ...(SAME_WORDS[id] ?? [])]);
  const found =
    text
      .replace(/\{\w+\}/g, '')
      .toLowerCase()
      .match(/\p{L}+/gu) ?? [];
  return found.every((w) => w.length < 2 || words.has(w));
}
