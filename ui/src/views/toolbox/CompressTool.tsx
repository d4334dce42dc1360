// The compress tool: re-encodes the pictures of each chosen Word document into a new document in an
// output folder the user chooses. The first failure stops the batch; only a whole batch enters the
// history.
import { useState } from 'react';
import { api } from '../../api/commands';
import { useI18n } from '../../i18n/useI18n';
import { documentSizes } from '../common/fileSizes';
import { pickFolder } from '../common/pickFolder';
import { DocQueue } from './DocQueue';
import { containingTips, fileColumn, HistoryTable } from './HistoryTable';
import { useHistory, type CompressRecord } from './history';
import { Slider } from './Slider';
import { rememberOutputFolder } from './toolboxIo';
import { docxStem, formatSize, outputStamp } from './toolboxLogic';
import { InputCard, openFile, openFolder, ResultCard, RowButton, RunBar } from './ToolParts';
import { useDocQueue } from './useDocQueue';
import { useToolRun } from './useToolRun';
import ui from '../common/ui.module.css';
import css from './toolbox.module.css';

interface Result {
  folder: string;
  count: number;
  original: number;
  compressed: number;
}

export default function CompressTool() {
  const { t } = useI18n();
  const [quality, setQuality] = useState(80);
  const [resolution, setResolution] = useState(100);
  const [result, setResult] = useState<Result | null>(null);
  const { busy, error, setError, clearError, work, prepare } = useToolRun();
  const { paths, choose, remove } = useDocQueue(prepare, clearError);
  const history = useHistory('compress', (detail) => setError(t('toolbox.compress.err.history', { detail })));

  const run = async () => {
    if (paths.length === 0) {
      setError(t('toolbox.compress.err.empty'));
      return;
    }
    setError('');
    setResult(null);
    const folder = await prepare(async () =>
      pickFolder(await api.getDefaultOutputDir(), t('toolbox.compress.dir.title')),
    );
    if (!folder) return;
    rememberOutputFolder(folder);
    await work(async () => {
      const done: CompressRecord[] = [];
      for (const input of paths) {
        const out = `${folder}/${docxStem(input)}_压缩${outputStamp()}.docx`;
        const r = await api.compressDocx(input, out, 'jpeg', quality, resolution);
        done.push({
          input,
          output: r.out_path,
          originalBytes: r.original_bytes,
          compressedBytes: r.compressed_bytes,
          imageCount: r.image_count,
          savedPercent: r.saved_percent,
          ts: Date.now(),
        });
      }
      void history.add(done);
      // The documents' sizes on disk, not the totals of their pictures the command answers.
      const sizes = await documentSizes(done.flatMap((e) => [e.input, e.output]));
      const total = (paths: string[]) => paths.reduce((sum, p) => sum + (sizes.get(p) ?? 0), 0);
      setResult({
        folder,
        count: done.length,
        original: total(done.map((e) => e.input)),
        compressed: total(done.map((e) => e.output)),
      });
    });
  };

  return (
    <div className={css.tool}>
      <div className={css.columns}>
        <div className={css.main}>
          <InputCard
            hint={t('toolbox.hint.docx.multi')}
            busy={busy}
            onPick={() => void choose()}
            empty={paths.length === 0}
          >
            <DocQueue
              paths={paths}
              busy={busy}
              removeTip={t('toolbox.compress.pending.remove')}
              onRemove={remove}
              actions={(path) => (
                <>
                  <RowButton label="↗" tip={t('toolbox.action.open.file')} onClick={() => openFile(path)} />
                  <RowButton label="⌘" tip={t('toolbox.action.open.containing')} onClick={() => openFolder(path)} />
                </>
              )}
            />
          </InputCard>
          <RunBar
            label={t(busy ? 'toolbox.compress.busy' : 'toolbox.compress.start')}
            disabled={busy || paths.length === 0}
            onRun={() => void run()}
            note={t('toolbox.compress.bar.note', { n: paths.length })}
          >
            {error && (
              <span className={`${ui.chip} ${ui.chipWarning} ${css.badge}`} role="alert" data-testid="tool-error">
                {error}
              </span>
            )}
          </RunBar>
          {result && (
            <ResultCard
              text={t('toolbox.compress.done', {
                count: result.count,
                original: formatSize(result.original),
                compressed: formatSize(result.compressed),
              })}
              folder={result.folder}
            />
          )}
        </div>
        <section className={`${ui.card} ${css.card} ${css.side}`}>
          <h3 className={css.cardTitle}>{t('toolbox.settings.compress')}</h3>
          <Slider
            name="quality"
            label={t('toolbox.settings.quality')}
            hint={t('toolbox.compress.quality.hint')}
            min={20}
            max={100}
            value={quality}
            fallback={80}
            onChange={setQuality}
            disabled={busy}
          />
          <Slider
            name="resolution"
            label={t('toolbox.settings.resolution')}
            hint={t('toolbox.compress.resolution.hint')}
            min={10}
            max={100}
            unit="%"
            value={resolution}
            fallback={100}
            onChange={setResolution}
            disabled={busy}
          />
        </section>
      </div>
      <HistoryTable
        title={t('toolbox.compress.history.title', { count: history.entries.length })}
        entries={history.entries}
        columns={[
          fileColumn<CompressRecord>(t('toolbox.header.input'), (e) => e.input, containingTips()),
          fileColumn<CompressRecord>(t('toolbox.header.output'), (e) => e.output, containingTips()),
          { header: t('toolbox.compress.header.original'), cell: (e) => formatSize(e.originalBytes) },
          { header: t('toolbox.compress.header.compressed'), cell: (e) => formatSize(e.compressedBytes) },
        ]}
      />
    </div>
  );
}
