// The structure of the help centre: its sections and navigation groups, and the keys of every
// text block. The texts themselves are in the dictionaries.
import {
  ArrowDownToLine,
  BookOpen,
  Camera,
  FileText,
  Globe,
  Lock,
  MessageCircle,
  PenLine,
  Rocket,
  Tag,
} from 'lucide-react';

export const SECTIONS = [
  ['intro', 'help.sec.intro'],
  ['overview', 'help.quick.title'],
  ['concept', 'help.sec.concept'],
  ['flow', 'help.sec.flow'],
  ['modules', 'help.sec.modules'],
  ['faq', 'help.faq.title'],
  ['keys', 'help.keys.title'],
  ['contact', 'help.contact.title'],
] as const;

export type SectionId = (typeof SECTIONS)[number][0];

export const sectionTitle = (id: SectionId) => SECTIONS.find(([s]) => s === id)![1];

export const GROUPS: Array<{ title: string; sections: SectionId[] }> = [
  { title: 'help.grp.start', sections: ['intro', 'overview', 'concept', 'flow'] },
  { title: 'help.sec.modules', sections: ['modules'] },
  { title: 'help.grp.ref', sections: ['faq', 'keys', 'contact'] },
];

export type HelpAction = 'capture' | 'export';

export const ENTRIES = [
  { icon: BookOpen, key: 'help.entry.guide', action: 'guide' },
  { icon: Globe, key: 'help.entry.docs', action: 'docs' },
  { icon: MessageCircle, key: 'help.entry.contact', action: 'contact' },
  { icon: Rocket, key: 'help.entry.version', action: 'version' },
] as const;

export type EntryAction = (typeof ENTRIES)[number]['action'];

export const QUICK_STEPS: Array<{ n: number; action?: HelpAction }> = [
  { n: 1 },
  { n: 2 },
  { n: 3, action: 'capture' },
  { n: 4, action: 'export' },
];
export const CONCEPTS = ['root', 'case', 'project', 'category', 'shot', 'trust'] as const;
export const FLOW_STEPS: Array<{ n: number; action?: HelpAction }> = [
  { n: 1 },
  { n: 2 },
  { n: 3, action: 'capture' },
  { n: 4 },
  { n: 5, action: 'export' },
];
export const FEATURES = ['cat', 'shot', 'exp', 'trust', 'enh'] as const;
export const FAQS = [1, 2, 3, 4, 5, 6] as const;
/** The player's keys (its key map, `keyAction`), each with what it does. */
export const SHORTCUTS: Array<[label: string, keys: string[]]> = [
  ['help.key.play', ['Space']],
  ['help.key.step', ['←', '→']],
  ['help.key.frame', ['Shift+←', 'Shift+→']],
  ['help.key.shot', ['Enter']],
  ['help.key.mode', ['Tab']],
  ['help.key.fullscreen', ['F']],
  ['help.key.tag', ['1', '2', '3']],
];
export const INTRO_CHIPS = [1, 2, 3, 4, 5] as const;
export const INTRO_FLOW: Array<[icon: typeof Camera, n: number]> = [
  [Camera, 1],
  [ArrowDownToLine, 2],
  [Tag, 3],
  [PenLine, 4],
  [FileText, 5],
  [Lock, 6],
];

export type Feature = (typeof FEATURES)[number];
export type Faq = (typeof FAQS)[number];
