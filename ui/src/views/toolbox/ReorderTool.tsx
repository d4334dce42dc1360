// The reorder tool: re-paginates the picture tables of one Word document from a start page into a
// new document the user names in the save dialog.
import { useState } from 'react';
import { api } from '../../api/commands';
import type { DocxRebuildResult } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { fileColumn, HistoryTable } from './HistoryTable';
import { useHistory, type RebuildRecord } from './history';
import { ReorderPreview } from './ReorderPreview';
import { rememberOutputOf, saveDocxAs } from './toolboxIo';
import { docxStem, outputStamp, readInteger } from './toolboxLogic';
import { ErrorLine, InputCard, openFile, openFolder, PathName, ResultCard, RowButton, RunBar } from './ToolParts';
import { useOneDoc } from './useDocQueue';
import { useToolRun } from './useToolRun';
import ui from '../common/ui.module.css';
import css from './toolbox.module.css';

export default function ReorderTool() {
  const { t } = useI18n();
  const [startText, setStartText] = useState('1');
  const [result, setResult] = useState<DocxRebuildResult | null>(null);
  const { busy, error, setError, clearError, work, prepare } = useToolRun();
  const { input, choose: pick } = useOneDoc(prepare, setError);
  const history = useHistory('reorder', (detail) => setError(t('toolbox.reorder.err.history', { detail })));
  const startPage = readInteger(startText, 1);

  const choose = () => {
    clearError();
    setResult(null);
    void pick();
  };

  const run = async () => {
    if (!input) return;
    setError('');
    setResult(null);
    const out = await prepare(async () =>
      saveDocxAs(`${await api.getDefaultOutputDir()}/${docxStem(input)}_重建${outputStamp()}.docx`),
    );
    if (!out) return;
    await work(async () => {
      const reply = await api.rebuildDocx(input, out, startPage);
      rememberOutputOf(out);
      setResult(reply);
      void history.add([{ input, output: reply.out_path, startPage, ts: Date.now() }]);
    });
  };

  return (
    <div className={css.tool}>
      <div className={css.columns}>
        <div className={css.main}>
          <InputCard hint={t('toolbox.hint.docx.only')} busy={busy} onPick={choose} empty={!input}>
            {input && (
              <div className={css.fileRow} data-testid="queue-row">
                <PathName path={input} />
                <RowButton label="↗" tip={t('toolbox.action.open.file')} onClick={() => openFile(input)} />
                <RowButton label="⌘" tip={t('toolbox.action.open.folder')} onClick={() => openFolder(input)} />
              </div>
            )}
          </InputCard>
          <section className={`${ui.card} ${css.card}`}>
            <label className={css.inline}>
              <span className={ui.label}>{t('toolbox.reorder.start.page.label')}</span>
              <input
                className={`${ui.input} ${css.number}`}
                type="number"
                min={1}
                value={startText}
                onChange={(e) => setStartText(e.target.value)}
                data-field="start-page"
              />
            </label>
          </section>
          <RunBar
            label={t(busy ? 'toolbox.reorder.busy' : 'toolbox.reorder.start')}
            disabled={busy || !input}
            onRun={() => void run()}
            note={t('toolbox.reorder.bar.note')}
          />
          {result && (
            <ResultCard
              text={t('toolbox.reorder.done', {
                kept: result.kept_cells,
                dropped: result.dropped_cells,
                pages: result.tables,
              })}
              file={result.out_path}
            />
          )}
          <ErrorLine text={error} />
        </div>
        <ReorderPreview />
      </div>
      <HistoryTable
        title={t('toolbox.reorder.history.title', { count: history.entries.length })}
        hint={t('toolbox.hint.history.clear')}
        entries={history.entries}
        columns={[
          fileColumn<RebuildRecord>(t('toolbox.header.input'), (e) => e.input, {
            open: (path) => t('toolbox.history.open.input', { path }),
            folder: t('toolbox.history.open.input.folder'),
          }),
          fileColumn<RebuildRecord>(t('toolbox.header.output'), (e) => e.output, {
            open: (path) => t('toolbox.history.open.output', { path }),
            folder: t('toolbox.history.open.output.folder'),
          }),
          { header: t('toolbox.header.start.page'), cell: (e) => e.startPage },
        ]}
      />
    </div>
  );
}
