// The user's roads through the case library: open, new, import, archive, delete (reveal) and
// change the library folder, with the one dialog shown at a time and the busy flag that lets one
// action run at a time. Presentation mode refuses every road that changes something.
import { useCallback, useState } from 'react';
import { errorMessage } from '../../api/appError';
import { t } from '../../i18n/translate';
import { editGuard } from '../../shell/presentation';
import { ensureProject, openCase, openCaseDir } from '../../stores/caseStore';
import type { NoticeKind } from '../common/Notices';
import { pickFolder } from '../common/pickFolder';
import {
  archiveCase,
  caseHoldsVideos,
  changeLibraryRoot,
  createCase,
  importCase,
  revealForDeletion,
  type ArchiveMode,
  type Outcome,
} from './actions';
import type { CaseEntry } from './naming';

export type LibraryDialog =
  | { kind: 'create'; defaultName: string }
  | { kind: 'import' }
  | { kind: 'archive'; entry: CaseEntry }
  | { kind: 'delete'; entry: CaseEntry }
  | { kind: 'failed'; text: string }
  | null;

export function useLibraryFlows(opts: {
  count: number;
  root: string;
  notify: (kind: NoticeKind, text: string) => void;
  onOpened: () => void;
}) {
  const { count, root, notify, onOpened } = opts;
  const [dialog, setDialog] = useState<LibraryDialog>(null);
  const [busy, setBusy] = useState(false);
  const show = useCallback((o: Outcome) => notify(o.ok ? 'ok' : 'err', o.text), [notify]);

  const run = useCallback(
    async (work: () => Promise<void>) => {
      setBusy(true);
      try {
        await work();
      } catch (e) {
        notify('err', errorMessage(e));
      } finally {
        setBusy(false);
      }
    },
    [notify],
  );
  const guarded = (fn: () => void) => () => editGuard() === 'ok' && fn();
  const close = () => setDialog(null);

  const archiveTo = async (entry: CaseEntry, mode: ArchiveMode) => {
    const picked = await pickFolder(undefined, t('cases.export.title'));
    if (picked) show(await archiveCase(entry, mode, picked));
  };

  return {
    dialog,
    busy,
    close,
    open: (entry: CaseEntry) =>
      run(async () => {
        try {
          if (entry.dir !== openCaseDir()) await openCase(entry.dir);
          await ensureProject();
          onOpened();
        } catch (e) {
          console.error('[case] 打开案件失败', e);
          notify('err', t('cases.enter.failed', { dir: entry.dir }));
        }
      }),
    newCase: guarded(() => setDialog({ kind: 'create', defaultName: t('cases.default.name', { count: count + 1 }) })),
    confirmCreate: (name: string, defaultName: string) => {
      close();
      void run(async () => show(await createCase(name, defaultName)));
    },
    importCase: guarded(() => setDialog({ kind: 'import' })),
    chooseImport: (mode: 'copy' | 'move') => {
      close();
      void run(async () => {
        const source = await pickFolder(undefined, t('cases.import.title'));
        if (!source) return;
        const r = await importCase(source, mode);
        if (r.ok) notify('ok', r.text);
        else setDialog({ kind: 'failed', text: r.text });
      });
    },
    archive: (entry: CaseEntry) =>
      editGuard() === 'ok' &&
      run(async () => {
        if (await caseHoldsVideos(entry)) await archiveTo(entry, 'complete');
        else setDialog({ kind: 'archive', entry });
      }),
    chooseArchive: (entry: CaseEntry, mode: ArchiveMode) => {
      close();
      void run(() => archiveTo(entry, mode));
    },
    remove: (entry: CaseEntry) => editGuard() === 'ok' && setDialog({ kind: 'delete', entry }),
    confirmRemove: (entry: CaseEntry) => {
      close();
      void revealForDeletion(entry).then(show);
    },
    changeRoot: guarded(
      () =>
        void run(async () => {
          const picked = await pickFolder(root, t('cases.toolbar.change.root'));
          if (picked) show(changeLibraryRoot(picked));
        }),
    ),
  };
}
