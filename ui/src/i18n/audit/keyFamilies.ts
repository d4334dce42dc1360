// The members of every key family the page builds at run time (`t(\`workspace.tab.${id}\`)` and
// the like), each pattern written with `*` in place of the interpolation. Members come from the
// page's own tables where it exports them, else they are listed as the code spells them. Read by
// the dictionary audit only.
import { WORKSPACE_TABS } from '../../shell/navigation';
import { PROFILE_FIELDS, FLOW, NOTE_TYPES } from '../../views/workspace/dashboard/dashboard';
import {
  CONCEPTS,
  FAQS,
  FEATURES,
  FLOW_STEPS,
  INTRO_CHIPS,
  INTRO_FLOW,
  QUICK_STEPS,
} from '../../views/help/helpContent';
import { NOTE_PURPOSES } from '../../views/shots/NotesSection';
import { PRESETS } from '../../views/settings/settingsMapping';
import { TERM_KEYS } from '../../profiles/profiles';
import { TOOLS as TOOLBOX_TOOLS } from '../../views/toolbox/tools';
import { TOOLS as VIEWER_TOOLS } from '../../views/viewer/editor/tools';
import { coreErrorCodes } from './sourceKeys';

/**
 * Codes the core may fail with that have no message of their own: they are shown through
 * `error.UNKNOWN` with their detail, as every code without an entry is.
 */
export const CODES_SHOWN_AS_UNKNOWN = ['APP.NOT_IMPLEMENTED', 'DB.WRITE_FAILED', 'DOCX.TIMEOUT'];

type Members = ReadonlyArray<string | number>;

const EXPORT_KINDS = ['docx', 'pdf'];
const numbers = (list: ReadonlyArray<{ n: number }>) => list.map((s) => s.n);

export const KEY_FAMILIES: Record<string, Members> = {
  'error.*': coreErrorCodes().filter((code) => !CODES_SHOWN_AS_UNKNOWN.includes(code)),
  'workspace.tab.*': WORKSPACE_TABS,
  'cls.sort.*': ['video', 'time'],
  'cases.toolbar.*': ['change.root', 'import', 'new'],
  'cases.sort.*': ['recent', 'name', 'created'],
  'cases.import.*': ['copy', 'move'],
  'cases.import.*.hint': ['copy', 'move'],
  'doc.mode.*': ['rule', 'doc'],
  'doc.align.*': ['left', 'center', 'right'],
  'assemble.files.col.*': ['name', 'modified', 'size', 'pages', 'images', 'actions'],
  'gen.check.*': ['data', 'files', 'toc', 'name', 'dir'],
  'gen.fmt.*': EXPORT_KINDS,
  'gen.fmt.*.hint': EXPORT_KINDS,
  'assemble.gen.*': EXPORT_KINDS,
  'assemble.progress.*': EXPORT_KINDS,
  'assemble.notice.generated.*': EXPORT_KINDS,
  'assemble.notice.aborted.*': EXPORT_KINDS,
  'assemble.layout.*': [
    'cols',
    'rows',
    'showPageNo',
    'showTotalPages',
    'showFileName',
    'verticalFirst',
    'landscape',
    'evidenceList',
  ],
  'assemble.mode.*': ['simple', 'advanced'],
  'settings.docFormat.font.*': ['serif', 'sans'],
  'settings.docFormat.number.*': ['western', 'european', 'space', 'indian'],
  'settings.transcode.*': PRESETS,
  'settings.group.*': ['lang', 'defaults', 'storage', 'performance', 'privacy', 'about'],
  'settings.docTerms.*': TERM_KEYS,
  'note.purpose.*': NOTE_PURPOSES,
  'note.purpose.*.hint': NOTE_PURPOSES,
  'toolbox.*.title': TOOLBOX_TOOLS.map((tool) => tool.key),
  'toolbox.*.desc': TOOLBOX_TOOLS.map((tool) => tool.key),
  'viewer.*': ['caption', 'annot', 'info'],
  'viewer.tool.*': VIEWER_TOOLS,
  'case_settings.notes.type.*': NOTE_TYPES,
  'case_settings.field.*': PROFILE_FIELDS,
  'case_settings.sec.*': ['basic', 'parties', 'agency', 'money'],
  'case_settings.sec.*.hint': ['parties'],
  'case_settings.stat.*': ['videos', 'shots', 'tags', 'exports'],
  'case_settings.flow.*': FLOW.map(([step]) => step),
  'case_settings.pending.*': ['missing', 'noShots', 'noExport'],
  'help.intro.t*': INTRO_CHIPS,
  'help.intro.flow*': INTRO_FLOW.map(([, n]) => n),
  'help.step*.title': numbers(QUICK_STEPS),
  'help.step*.desc': numbers(QUICK_STEPS),
  'help.concept.*.n': CONCEPTS,
  'help.concept.*.b': CONCEPTS,
  'help.flow.*.t': numbers(FLOW_STEPS),
  'help.flow.*.d': numbers(FLOW_STEPS),
  'help.mod.*.t': FEATURES,
  'help.mod.*.d': FEATURES,
  'help.mod.*.n': FEATURES,
  'help.faq*.q': FAQS,
  'help.faq*.a': FAQS,
  'guide.concept.*.title': ['case', 'material', 'category'],
  'guide.concept.*.body': ['case', 'material', 'category'],
  'guide.workflow.3.step*': [1, 2, 3, 4, 5],
  'guide.archive.*.label': [1, 2, 3],
  'guide.archive.*.text': [1, 2, 3],
};
