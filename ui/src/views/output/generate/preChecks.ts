// The pre-checks of the generate screen, each ok or a warning (warnings do not block): the data,
// the referenced shots whose picture could not be measured (missing files), the pages and
// contents, the file name's length and the output folder.
import { NAME_LENGTH_LIMIT } from './fileNames';

export type CheckId = 'data' | 'files' | 'toc' | 'name' | 'dir';

export interface PreCheck {
  id: CheckId;
  ok: boolean;
  /** The text key of the check's line and its values. */
  key: string;
  params: Record<string, string | number>;
}

export interface CheckInput {
  /** The shots the book references, each once. */
  referenced: readonly number[];
  /** Shots with picture information (measured files); null while it is read. */
  present: ReadonlySet<number> | null;
  sections: number;
  pages: number;
  tocEntries: number;
  /** The name the export starts from: the field, else the default name. */
  name: string;
  folder: string;
  /** Whether the folder accepts files; no folder counts as not writable. */
  writable: boolean;
}

/** The referenced shots without picture information. */
export function missingShots(referenced: readonly number[], present: ReadonlySet<number> | null): number[] {
  return present ? referenced.filter((id) => !present.has(id)) : [];
}

export function preChecks(input: CheckInput): PreCheck[] {
  const missing = missingShots(input.referenced, input.present).length;
  const nameLength = [...input.name].length;
  return [
    {
      id: 'data',
      ok: true,
      key: 'gen.check.data.desc',
      params: { shots: input.referenced.length, secs: input.sections },
    },
    missing === 0
      ? { id: 'files', ok: true, key: 'gen.check.files.ok', params: { n: input.referenced.length } }
      : { id: 'files', ok: false, key: 'gen.check.files.miss', params: { n: missing } },
    { id: 'toc', ok: true, key: 'gen.check.toc.desc', params: { pages: input.pages, toc: input.tocEntries } },
    nameLength > NAME_LENGTH_LIMIT
      ? { id: 'name', ok: false, key: 'gen.check.name.warn', params: { n: nameLength } }
      : { id: 'name', ok: true, key: 'gen.check.name.ok', params: {} },
    !input.folder || !input.writable
      ? { id: 'dir', ok: false, key: 'gen.check.dir.warn', params: { dir: input.folder } }
      : { id: 'dir', ok: true, key: '', params: { dir: input.folder } },
  ];
}
