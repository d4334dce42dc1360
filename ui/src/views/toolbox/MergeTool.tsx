// The merge tool: joins two or more Word documents, in the order of the list, into a temporary
// document; its dialog then saves it where the user chooses, or removes it. Leaving the tool
// while the dialog waits removes the temporary document too.
import { useEffect, useRef, useState } from 'react';
import { errorMessage } from '../../api/appError';
import { api, removeOwnTemporary } from '../../api/commands';
import { ignoreFailure } from '../../api/ignoreFailure';
import { useI18n } from '../../i18n/useI18n';
import { DocQueue } from './DocQueue';
import { containingTips, FileCell, fileColumn, HistoryTable } from './HistoryTable';
import { useHistory, type MergeRecord } from './history';
import { PlaceFailure, ResultDialog } from './ResultDialog';
import { swapAt } from './toolboxLogic';
import { ErrorLine, InputCard, ResultCard, RunBar } from './ToolParts';
import { useDocQueue } from './useDocQueue';
import { useToolRun } from './useToolRun';
import ui from '../common/ui.module.css';
import css from './toolbox.module.css';

interface PendingMerge {
  temp: string;
  files: number;
  images: number;
  inputs: string[];
}

// The merge's own result, also in presentation mode (it runs there too).
const removeTemporary = (path: string) =>
  ignoreFailure(removeOwnTemporary(path), 'a temporary document left behind is removed with the temporary folder');

export default function MergeTool() {
  const { t } = useI18n();
  const [pending, setPending] = useState<PendingMerge | null>(null);
  const [result, setResult] = useState<{ out: string; files: number; images: number } | null>(null);
  const { busy, error, setError, clearError, work, prepare } = useToolRun();
  const { paths, setPaths, choose, remove } = useDocQueue(prepare, clearError);
  const history = useHistory('merge', (detail) => setError(t('toolbox.merge.err.history', { detail })));

  // The temporary document still waiting in the dialog when the tool is left.
  const waiting = useRef<string | null>(null);
  waiting.current = pending?.temp ?? null;
  useEffect(
    () => () => {
      if (waiting.current) void removeTemporary(waiting.current);
    },
    [],
  );

  const run = async () => {
    if (paths.length < 2) {
      setError(t('toolbox.merge.err.min'));
      return;
    }
    setError('');
    setResult(null);
    await work(async () => {
      const temp = await api.tempFilePath(`合并文档_${Date.now()}.docx`);
      const reply = await api.mergeDocx(paths, temp, true, true);
      setPending({ temp: reply.out_path, files: reply.files, images: reply.images, inputs: [...paths] });
    });
  };

  const cancel = () => {
    if (pending) void removeTemporary(pending.temp);
    setPending(null);
  };

  const place = async (out: string) => {
    try {
      await api.moveFile(pending!.temp, out);
    } catch (e) {
      throw new PlaceFailure(t('toolbox.merge.err.save', { detail: errorMessage(e) }));
    }
  };

  const saved = (out: string, p: PendingMerge) => {
    setPending(null);
    setResult({ out, files: p.files, images: p.images });
    void history.add([{ inputs: p.inputs, output: out, useFirstHeader: true, restartPageNum: true, ts: Date.now() }]);
  };

  return (
    <div className={css.tool}>
      <InputCard
        hint={t('toolbox.hint.docx.multi')}
        busy={busy}
        onPick={() => void choose()}
        empty={paths.length === 0}
      >
        <DocQueue
          paths={paths}
          numbered
          busy={busy}
          removeTip={t('toolbox.merge.pending.remove')}
          onRemove={remove}
          actions={(_, i) => (
            <>
              <button
                type="button"
                className={`${ui.btn} ${ui.small} ${css.rowBtn}`}
                title={t('toolbox.action.move.up')}
                disabled={busy || i === 0}
                onClick={() => setPaths((list) => swapAt(list, i, i - 1))}
                data-action="up"
              >
                ▲
              </button>
              <button
                type="button"
                className={`${ui.btn} ${ui.small} ${css.rowBtn}`}
                title={t('toolbox.action.move.down')}
                disabled={busy || i === paths.length - 1}
                onClick={() => setPaths((list) => swapAt(list, i, i + 1))}
                data-action="down"
              >
                ▼
              </button>
            </>
          )}
        />
      </InputCard>
      <RunBar
        label={t(busy ? 'toolbox.merge.busy' : 'toolbox.merge.start')}
        disabled={busy || paths.length < 2}
        onRun={() => void run()}
        note={t('toolbox.merge.bar.note')}
      >
        <button
          type="button"
          className={`${ui.btn}`}
          disabled={busy || paths.length === 0}
          onClick={() => setPaths([])}
          data-action="clear"
        >
          {t('toolbox.action.clear')}
        </button>
      </RunBar>
      {result && (
        <ResultCard text={t('toolbox.merge.done', { files: result.files, images: result.images })} file={result.out} />
      )}
      <ErrorLine text={error} />
      {pending && (
        <ResultDialog
          title={t('toolbox.merge.modal.title')}
          message={t('toolbox.merge.modal.desc', { files: pending.files, images: pending.images })}
          baseName="合并文档"
          place={place}
          onCancel={cancel}
          onSaved={(out) => saved(out, pending)}
          testId="merge-dialog"
        />
      )}
      <HistoryTable
        title={t('toolbox.merge.history.title', { count: history.entries.length })}
        entries={history.entries}
        columns={[
          {
            header: t('toolbox.header.input'),
            wide: true,
            cell: (e) => (
              <div className={css.cellList}>
                {e.inputs.map((p, i) => (
                  <FileCell
                    key={`${i}-${p}`}
                    path={p}
                    openTip={t('toolbox.history.open', { path: p })}
                    folderTip={t('toolbox.action.open.containing')}
                  />
                ))}
              </div>
            ),
          },
          fileColumn<MergeRecord>(t('toolbox.header.output'), (e) => e.output, containingTips()),
        ]}
      />
    </div>
  );
}
