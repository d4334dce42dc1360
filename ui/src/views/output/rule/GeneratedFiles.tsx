// The documents already generated in the project's output folder: name, time, size, pages and
// images, with open, compress (DOCX only), show in folder and delete (asked first).
import { FileDown, FolderOpen, RefreshCw, Shrink, Trash2 } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import type { GeneratedFile } from '../../../api/records';
import { CASE_SIZE, formatBytes } from '../../../format/bytes';
import { formatStamp } from '../../../format/time';
import { useI18n } from '../../../i18n/useI18n';
import { editGuard } from '../../../shell/presentation';
import { ConfirmDialog } from '../../common/ConfirmDialog';
import ui from '../../common/ui.module.css';
import { RecompressDialog } from './RecompressDialog';
import css from './rule.module.css';
import type { RuleExportSession } from './ruleSession';

const count = (n: number | undefined) => (n ? String(n) : '—');

function FileRow({
  file,
  onAction,
}: {
  file: GeneratedFile;
  onAction: (a: 'open' | 'compress' | 'folder' | 'delete') => void;
}) {
  const { t } = useI18n();
  const icon = (a: 'open' | 'compress' | 'folder' | 'delete', label: string, node: ReactNode, disabled = false) => (
    <button
      type="button"
      className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
      aria-label={label}
      title={label}
      disabled={disabled}
      onClick={() => onAction(a)}
      data-action={a}
    >
      {node}
    </button>
  );
  const docx = file.kind === 'docx';
  return (
    <tr data-testid="rule-file" data-name={file.name} data-pages={file.pageCount} data-images={file.imageCount}>
      <td className={ui.ellipsis} title={file.path}>
        {file.name}
      </td>
      <td>{formatStamp(file.modifiedMs)}</td>
      <td>{formatBytes(file.size, CASE_SIZE)}</td>
      <td>{count(file.pageCount)}</td>
      <td>{count(file.imageCount)}</td>
      <td>
        <div className={css.actions}>
          {icon('open', t('assemble.files.open'), <FileDown size={15} />)}
          {icon(
            'compress',
            docx ? t('assemble.files.recompress') : t('assemble.files.recompress.disabled'),
            <Shrink size={15} />,
            !docx,
          )}
          {icon('folder', t('assemble.files.folder'), <FolderOpen size={15} />)}
          {icon('delete', t('assemble.files.delete'), <Trash2 size={15} />)}
        </div>
      </td>
    </tr>
  );
}

export function GeneratedFiles(props: {
  session: RuleExportSession;
  files: GeneratedFile[];
  loading: boolean;
  outDir: string;
}) {
  const { t } = useI18n();
  const { session, files } = props;
  const [compressing, setCompressing] = useState<GeneratedFile | null>(null);
  const [deleting, setDeleting] = useState<GeneratedFile | null>(null);
  const act = (file: GeneratedFile, a: 'open' | 'compress' | 'folder' | 'delete') => {
    if (a === 'open') session.openFile(file);
    else if (a === 'folder') session.openFolder(file);
    else if (a === 'compress') {
      if (file.kind !== 'docx') session.notice('info', t('assemble.notice.recompress.docx.only'));
      else setCompressing(file);
    } else if (editGuard() === 'ok') setDeleting(file);
  };
  let body;
  if (!props.outDir) body = <div className={ui.hint}>{t('assemble.files.no.dir')}</div>;
  else if (props.loading && files.length === 0) body = <div className={ui.hint}>{t('app.loading.view')}</div>;
  else if (files.length === 0) body = <div className={ui.hint}>{t('assemble.files.empty', { dir: props.outDir })}</div>;
  else
    body = (
      <table className={css.table}>
        <colgroup>
          <col className={css.colName} />
          <col className={css.colTime} />
          <col className={css.colNum} />
          <col className={css.colNum} />
          <col className={css.colNum} />
          <col className={css.colActions} />
        </colgroup>
        <thead>
          <tr>
            {(['name', 'modified', 'size', 'pages', 'images', 'actions'] as const).map((c) => (
              <th key={c}>{t(`assemble.files.col.${c}`)}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {files.map((f) => (
            <FileRow key={f.path} file={f} onAction={(a) => act(f, a)} />
          ))}
        </tbody>
      </table>
    );
  return (
    <section className={css.section} id="generated-files" data-testid="rule-files">
      <div className={css.sectionHead}>
        <h3 className={`${css.sectionTitle} ${css.plainTitle}`}>{t('assemble.files.title')}</h3>
        <button
          type="button"
          className={`${ui.btn} ${ui.small} ${ui.ghost}`}
          onClick={() => void session.loadFiles()}
          disabled={!props.outDir || props.loading}
          data-testid="rule-files-refresh"
        >
          <RefreshCw size={14} />
          {t('assemble.files.refresh')}
        </button>
      </div>
      {body}
      {compressing && (
        <RecompressDialog
          file={compressing}
          listed={files}
          outDir={props.outDir}
          onClose={() => setCompressing(null)}
          onDone={(message) => {
            setCompressing(null);
            session.notice('ok', message);
            void session.loadFiles();
          }}
        />
      )}
      {deleting && (
        <ConfirmDialog
          title={t('assemble.files.delete.modal')}
          message={t('assemble.files.delete.body', {
            name: deleting.name,
            time: formatStamp(deleting.modifiedMs),
            size: formatBytes(deleting.size, CASE_SIZE),
            pages: count(deleting.pageCount),
            images: count(deleting.imageCount),
          })}
          confirmText={t('assemble.files.delete')}
          onCancel={() => setDeleting(null)}
          onConfirm={() => {
            const file = deleting;
            setDeleting(null);
            void session.deleteFile(file);
          }}
        />
      )}
    </section>
  );
}
