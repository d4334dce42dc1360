// Compresses a generated DOCX into "{base}_little{n}.docx": the pictures are inspected first, the
// quality is a share of the estimated one and the resolution a share of the largest edge.
import { useEffect, useState } from 'react';
import { api } from '../../../api/commands';
import { errorMessage } from '../../../api/appError';
import type { DocxInspection, GeneratedFile } from '../../../api/records';
import { CASE_SIZE, formatBytes } from '../../../format/bytes';
import { useI18n } from '../../../i18n/useI18n';
import { lastComponent } from '../../../stores/casePaths';
import { documentSizes, savedPercent } from '../../common/fileSizes';
import { Modal } from '../../common/Modal';
import ui from '../../common/ui.module.css';
import { littleCopyPath } from './exportNames';
import { RangeField } from './RangeField';
import css from './rule.module.css';
import { clamp } from './ruleSettings';

export function RecompressDialog(props: {
  file: GeneratedFile;
  listed: readonly GeneratedFile[];
  outDir: string;
  onDone: (message: string) => void;
  onClose: () => void;
}) {
  const { t } = useI18n();
  // undefined while inspecting, null when the inspection failed.
  const [info, setInfo] = useState<DocxInspection | null | undefined>(undefined);
  const [quality, setQuality] = useState(60);
  const [resolution, setResolution] = useState(80);
  const [format, setFormat] = useState<'jpeg' | 'png'>('jpeg');
  const [running, setRunning] = useState(false);
  const [error, setError] = useState('');
  const path = props.file.path;

  useEffect(() => {
    api.inspectDocx(path).then(setInfo, (e: unknown) => {
      console.warn('inspect_docx', path, e);
      setInfo(null);
    });
  }, [path]);

  const base = info?.estimated_quality ?? 100;
  const effective = clamp(Math.round((base * quality) / 100), 1, 100);
  const outPath = littleCopyPath(
    path,
    props.listed.map((f) => f.name),
    props.outDir,
  );
  const edge = info?.max_longest_edge ?? 0;

  const run = async () => {
    setRunning(true);
    setError('');
    try {
      const r = await api.compressDocx(path, outPath, format, effective, resolution);
      // The copy's size on disk beside the listed original's, as the list shows them.
      const [copy] = [...(await documentSizes([r.out_path])).values()];
      props.onDone(
        t('assemble.notice.recompressed', {
          name: lastComponent(r.out_path),
          size: formatBytes(copy, CASE_SIZE),
          pct: savedPercent(props.file.size, copy ?? props.file.size),
        }),
      );
    } catch (e) {
      setError(errorMessage(e));
      setRunning(false);
    }
  };

  return (
    <Modal
      title={t('assemble.recompress.title', { name: props.file.name })}
      onClose={running ? undefined : props.onClose}
      width={500}
      testId="rule-recompress"
      footer={
        <>
          <button type="button" className={ui.btn} onClick={props.onClose} disabled={running}>
            {t('dialog.cancel')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            onClick={() => void run()}
            disabled={running}
            data-testid="rule-recompress-run"
          >
            {running ? t('assemble.recompress.running') : t('assemble.recompress.run')}
          </button>
        </>
      }
    >
      <div className={css.fields}>
        <RangeField
          label={t('assemble.recompress.quality')}
          value={quality}
          shown={`${quality}%`}
          onChange={setQuality}
        />
        <RangeField
          label={t('assemble.recompress.resolution')}
          value={resolution}
          shown={`${resolution}%`}
          onChange={setResolution}
        />
        <label className={ui.field}>
          <span className={ui.label}>{t('assemble.recompress.format')}</span>
          <select
            className={ui.select}
            value={format}
            onChange={(e) => setFormat(e.target.value === 'png' ? 'png' : 'jpeg')}
          >
            <option value="jpeg">JPEG</option>
            <option value="png">PNG</option>
          </select>
        </label>
      </div>
      <p className={ui.hint}>
        {info === undefined
          ? t('app.loading.view')
          : info
            ? t('assemble.recompress.info', {
                from: edge,
                to: Math.round((edge * resolution) / 100),
                quality: effective,
                base,
                pct: quality,
              })
            : t('assemble.recompress.info.unknown')}
      </p>
      <p
        className={`${ui.hint} ${ui.ellipsis}`}
        title={outPath}
        data-testid="rule-recompress-target"
        data-path={outPath}
      >
        {t('assemble.recompress.target', { name: lastComponent(outPath) })}
      </p>
      {error && <p className={ui.error}>{error}</p>}
    </Modal>
  );
}
