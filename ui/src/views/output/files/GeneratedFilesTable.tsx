// The documents already generated in an output folder: name (path as tooltip), time, size, pages
// and images, with open, show in folder and delete, and optionally one more action of the caller
// (the rule export's compression). Delete asks first and is refused in presentation mode.
import { FileDown, FolderOpen, RefreshCw, Trash2 } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import type { GeneratedFile } from '../../../api/records';
import { formatStamp } from '../../../format/time';
import { useI18n } from '../../../i18n/useI18n';
import { editGuard } from '../../../shell/presentation';
import { ConfirmDialog } from '../../common/ConfirmDialog';
import ui from '../../common/ui.module.css';
import css from './generatedFiles.module.css';

/** A count, or "—" for none. */
export const countText = (n: number | undefined): string => (n ? String(n) : '—');

/** An action the caller adds before "show in folder". */
export interface ExtraFileAction {
  id: string;
  label: (file: GeneratedFile) => string;
  icon: ReactNode;
  disabled?: (file: GeneratedFile) => boolean;
  run: (file: GeneratedFile) => void;
}

export interface GeneratedFilesTableProps {
  files: readonly GeneratedFile[];
  loading: boolean;
  /** The output folder; empty when none is set. */
  outDir: string;
  /** Prefix of the test ids: "{prefix}-files", "{prefix}-file", "{prefix}-files-refresh". */
  testId: string;
  sizeText: (bytes: number) => string;
  onRefresh: () => void;
  onOpen: (file: GeneratedFile) => void;
  onFolder: (file: GeneratedFile) => void;
  /** Called once the user confirmed the deletion (never in presentation mode). */
  onDelete: (file: GeneratedFile) => void;
  extra?: ExtraFileAction;
}

function IconButton(props: {
  action: string;
  label: string;
  icon: ReactNode;
  disabled?: boolean;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
      aria-label={props.label}
      title={props.label}
      disabled={props.disabled}
      onClick={props.onClick}
      data-action={props.action}
    >
      {props.icon}
    </button>
  );
}

export function GeneratedFilesTable(props: GeneratedFilesTableProps) {
  const { t } = useI18n();
  const { files, extra } = props;
  const [deleting, setDeleting] = useState<GeneratedFile | null>(null);
  const askDelete = (file: GeneratedFile) => {
    if (editGuard() === 'ok') setDeleting(file);
  };
  let body;
  if (!props.outDir) body = <div className={ui.hint}>{t('assemble.files.no.dir')}</div>;
  else if (props.loading && files.length === 0) body = <div className={ui.hint}>{t('app.loading.view')}</div>;
  else if (files.length === 0) body = <div className={ui.hint}>{t('assemble.files.empty', { dir: props.outDir })}</div>;
  else
    body = (
      <div className={css.scroll}>
        <table className={css.table}>
          <colgroup>
            <col className={css.colName} />
            <col className={css.colTime} />
            <col className={css.colNum} />
            <col className={css.colNum} />
            <col className={css.colNum} />
            <col className={extra ? css.colActions : css.colActionsShort} />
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
              <tr
                key={f.path}
                data-testid={`${props.testId}-file`}
                data-name={f.name}
                data-pages={f.pageCount}
                data-images={f.imageCount}
              >
                <td className={ui.ellipsis} title={f.path}>
                  {f.name}
                </td>
                <td>{formatStamp(f.modifiedMs)}</td>
                <td>{props.sizeText(f.size)}</td>
                <td>{countText(f.pageCount)}</td>
                <td>{countText(f.imageCount)}</td>
                <td>
                  <div className={css.actions}>
                    <IconButton
                      action="open"
                      label={t('assemble.files.open')}
                      icon={<FileDown size={15} />}
                      onClick={() => props.onOpen(f)}
                    />
                    {extra && (
                      <IconButton
                        action={extra.id}
                        label={extra.label(f)}
                        icon={extra.icon}
                        disabled={extra.disabled?.(f)}
                        onClick={() => extra.run(f)}
                      />
                    )}
                    <IconButton
                      action="folder"
                      label={t('assemble.files.folder')}
                      icon={<FolderOpen size={15} />}
                      onClick={() => props.onFolder(f)}
                    />
                    <IconButton
                      action="delete"
                      label={t('assemble.files.delete')}
                      icon={<Trash2 size={15} />}
                      onClick={() => askDelete(f)}
                    />
                  </div>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    );
  return (
    <section className={css.section} id="generated-files" data-testid={`${props.testId}-files`}>
      <div className={css.head}>
        <h3 className={css.title}>{t('assemble.files.title')}</h3>
        <button
          type="button"
          className={`${ui.btn} ${ui.small} ${ui.ghost}`}
          onClick={props.onRefresh}
          disabled={!props.outDir || props.loading}
          data-testid={`${props.testId}-files-refresh`}
        >
          <RefreshCw size={14} />
          {t('assemble.files.refresh')}
        </button>
      </div>
      {body}
      {deleting && (
        <ConfirmDialog
          title={t('assemble.files.delete.modal')}
          message={t('assemble.files.delete.body', {
            name: deleting.name,
            time: formatStamp(deleting.modifiedMs),
            size: props.sizeText(deleting.size),
            pages: deleting.pageCount || '—',
            images: deleting.imageCount || '—',
          })}
          confirmText={t('assemble.files.delete')}
          onCancel={() => setDeleting(null)}
          onConfirm={() => {
            const file = deleting;
            setDeleting(null);
            props.onDelete(file);
          }}
        />
      )}
    </section>
  );
}
