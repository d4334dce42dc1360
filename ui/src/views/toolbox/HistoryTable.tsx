// A tool's history: a table of its last runs under its title (hidden while the list is empty).
// The columns are the tool's; the time column is shared, and so is the cell of a file with its
// Open and Folder buttons.
import type { ReactNode } from 'react';
import { formatStamp } from '../../format/time';
import { t } from '../../i18n/translate';
import { useI18n } from '../../i18n/useI18n';
import { openFile, openFolder, PathName, RowButton } from './ToolParts';
import ui from '../common/ui.module.css';
import css from './toolbox.module.css';

export interface HistoryColumn<T> {
  header: string;
  cell: (entry: T) => ReactNode;
  wide?: boolean;
}

export function HistoryTable<T extends { ts: number }>({
  title,
  hint,
  entries,
  columns,
}: {
  title: string;
  hint?: string;
  entries: readonly T[];
  columns: readonly HistoryColumn<T>[];
}) {
  const { t } = useI18n();
  if (entries.length === 0) return null;
  return (
    <section className={`${ui.card} ${css.card}`} data-testid="tool-history">
      <div className={css.cardHead}>
        <h3 className={css.cardTitle}>{title}</h3>
        {hint && <span className={ui.hint}>{hint}</span>}
      </div>
      <div className={css.tableWrap}>
        <table className={css.table}>
          <thead>
            <tr>
              {columns.map((c) => (
                <th key={c.header} className={c.wide ? css.wide : undefined}>
                  {c.header}
                </th>
              ))}
              <th className={css.time}>{t('toolbox.header.time')}</th>
            </tr>
          </thead>
          <tbody>
            {entries.map((entry, i) => (
              <tr key={`${entry.ts}-${i}`} data-testid="history-row">
                {columns.map((c) => (
                  <td key={c.header} className={c.wide ? css.wide : undefined}>
                    {c.cell(entry)}
                  </td>
                ))}
                <td className={css.time}>{formatStamp(entry.ts, undefined, 'datetimeSec')}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}

/** A file of a history entry: its name, Open (unless left out) and Folder. */
export function FileCell({
  path,
  name,
  openTip,
  folderTip,
  noOpen,
}: {
  path: string;
  name?: string;
  openTip?: string;
  folderTip: string;
  noOpen?: boolean;
}) {
  const { t } = useI18n();
  return (
    <div className={css.fileCell}>
      <PathName path={path} name={name} />
      {!noOpen && <RowButton label={t('toolbox.action.open')} tip={openTip ?? path} onClick={() => openFile(path)} />}
      <RowButton label={t('toolbox.action.folder')} tip={folderTip} onClick={() => openFolder(path)} />
    </div>
  );
}

export interface FileTips {
  open?: (path: string) => string;
  folder: string;
  noOpen?: boolean;
}

/** The common tooltips: Open names the file, Folder opens the containing folder. */
export const containingTips = (): FileTips => ({
  open: (path) => t('toolbox.history.open', { path }),
  folder: t('toolbox.action.open.containing'),
});

/** A wide column of one file of each entry, with its Open and Folder buttons. */
export function fileColumn<T>(header: string, pathOf: (entry: T) => string, tips: FileTips): HistoryColumn<T> {
  return {
    header,
    wide: true,
    cell: (entry) => {
      const path = pathOf(entry);
      return <FileCell path={path} openTip={tips.open?.(path)} folderTip={tips.folder} noOpen={tips.noOpen} />;
    },
  };
}
