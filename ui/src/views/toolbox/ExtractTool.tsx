// The extract tool: saves the pictures of one Word document's table cells, named after their
// captions, into a new folder inside the folder the user chooses.
import { useState } from 'react';
import { api } from '../../api/commands';
import { useI18n } from '../../i18n/useI18n';
import { pickFolder } from '../common/pickFolder';
import { containingTips, fileColumn, HistoryTable } from './HistoryTable';
import { useHistory, type ExtractRecord } from './history';
import { rememberOutputFolder } from './toolboxIo';
import { extractFolderName, outputStamp } from './toolboxLogic';
import { ErrorLine, InputCard, openFile, openFolder, PathName, ResultCard, RowButton, RunBar } from './ToolParts';
import { useOneDoc } from './useDocQueue';
import { useToolRun } from './useToolRun';
import css from './toolbox.module.css';

export default function ExtractTool() {
  const { t } = useI18n();
  const [result, setResult] = useState<{ out: string; count: number } | null>(null);
  const { busy, error, setError, clearError, work, prepare } = useToolRun();
  const { input, choose: pick } = useOneDoc(prepare, setError);
  const history = useHistory('extract', (detail) => setError(t('toolbox.extract.err.history', { detail })));

  const choose = () => {
    clearError();
    setResult(null);
    void pick();
  };

  const run = async () => {
    setError('');
    setResult(null);
    if (!input) return;
    const folder = await prepare(async () =>
      pickFolder(await api.getDefaultOutputDir(), t('toolbox.extract.dir.title')),
    );
    if (!folder) return;
    rememberOutputFolder(folder);
    await work(async () => {
      const out = `${folder}/${extractFolderName(input, outputStamp())}`;
      const saved = await api.extractDocxImagesTo(input, out);
      void history.add([{ input, output: out, count: saved.length, ts: Date.now() }]);
      setResult({ out, count: saved.length });
    });
  };

  return (
    <div className={css.tool}>
      <InputCard hint={t('toolbox.hint.docx.only')} busy={busy} onPick={choose} empty={!input}>
        {input && (
          <div className={css.fileRow} data-testid="queue-row">
            <PathName path={input} />
            <RowButton label="↗" tip={t('toolbox.action.open.file')} onClick={() => openFile(input)} />
            <RowButton label="⌘" tip={t('toolbox.action.open.containing')} onClick={() => openFolder(input)} />
          </div>
        )}
      </InputCard>
      <RunBar
        label={t(busy ? 'toolbox.extract.busy' : 'toolbox.extract.start')}
        disabled={busy || !input}
        onRun={() => void run()}
        note={t('toolbox.extract.bar.note')}
      />
      {result && (
        <ResultCard text={t('toolbox.extract.done', { count: result.count, dir: result.out })} folder={result.out} />
      )}
      <ErrorLine text={error} />
      <HistoryTable
        title={t('toolbox.extract.history.title', { count: history.entries.length })}
        entries={history.entries}
        columns={[
          fileColumn<ExtractRecord>(t('toolbox.header.source'), (e) => e.input, containingTips()),
          fileColumn<ExtractRecord>(t('toolbox.header.output.dir'), (e) => e.output, {
            folder: t('toolbox.extract.history.open.output.dir'),
            noOpen: true,
          }),
          { header: t('toolbox.header.image.count'), cell: (e) => t('toolbox.count.images', { count: e.count }) },
        ]}
      />
    </div>
  );
}
