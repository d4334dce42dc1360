// The images tool's history: input folder with its image count, the document, the sizes and pages.
import { tidyShellPath } from '../../../api/commands';
import { useI18n } from '../../../i18n/useI18n';
import { containingTips, fileColumn, HistoryTable } from '../HistoryTable';
import type { GenDocxRecord } from '../history';
import { fileNameOf, formatSize } from '../toolboxLogic';
import { openFolder, PathName, RowButton } from '../ToolParts';
import ui from '../../common/ui.module.css';
import css from '../toolbox.module.css';

export function ImagesHistory({ entries }: { entries: readonly GenDocxRecord[] }) {
  const { t } = useI18n();
  return (
    <HistoryTable
      title={t('toolbox.images.history.title', { count: entries.length })}
      entries={entries}
      columns={[
        {
          header: t('toolbox.header.input.dir'),
          wide: true,
          cell: (e) => (
            <div className={css.fileCell}>
              <PathName path={e.inputDir} name={fileNameOf(e.inputDir.replace(/[\\/]+$/, ''))} />
              <span className={`${ui.chip} ${ui.chipMuted}`}>{t('toolbox.count.images', { count: e.count })}</span>
              <RowButton
                label={t('toolbox.action.folder')}
                tip={t('toolbox.images.history.open.input.dir')}
                onClick={() => openFolder(e.inputDir)}
              />
            </div>
          ),
        },
        fileColumn<GenDocxRecord>(t('toolbox.header.output'), (e) => tidyShellPath(e.output), containingTips()),
        { header: t('toolbox.images.header.image.size'), cell: (e) => formatSize(e.imageBytes) },
        { header: t('toolbox.images.header.doc.size'), cell: (e) => formatSize(e.docBytes) },
        { header: t('toolbox.header.pages'), cell: (e) => t('toolbox.images.history.pages', { count: e.pages }) },
      ]}
    />
  );
}
