// The first page as the document will lay it out: header, the grid with the first pictures'
// thumbnails (column by column when asked) and their names, and the page footer.
import { useEffect, useMemo } from 'react';
import { assetUrl } from '../../../api/media';
import type { ShotMetaRow } from '../../../api/records';
import type { PictureImage } from '../../../documents';
import { useI18n } from '../../../i18n/useI18n';
import { stemOf } from '../../../stores/casePaths';
import css from './rule.module.css';
import { pictureInCell, previewPadding } from './pagePreview';
import type { LayoutSet } from './ruleSettings';

export interface PreviewPicture {
  name: string;
  src: string;
}

/** The thumbnails of the shots in order, then of the extra pictures (object URLs, released on change). */
export function usePreviewPictures(
  ordered: readonly ShotMetaRow[],
  extras: readonly PictureImage[],
  thumbs: string,
  count: number,
): PreviewPicture[] {
  const shots = useMemo(
    () =>
      ordered.slice(0, count).map((r) => ({
        name: r.name,
        src: `${assetUrl(`${thumbs}/${r.name}`)}?v=${r.size ?? r.createdMs}`,
      })),
    [ordered, thumbs, count],
  );
  const handed = useMemo(
    () =>
      extras
        .slice(0, Math.max(0, count - shots.length))
        .map((p) => ({ name: p.name, src: URL.createObjectURL(new Blob([p.bytes as BlobPart], { type: p.mime })) })),
    [extras, count, shots.length],
  );
  useEffect(() => () => handed.forEach((p) => URL.revokeObjectURL(p.src)), [handed]);
  return [...shots, ...handed];
}

export function PagePreview({
  layout,
  pictures,
  pages,
}: {
  layout: LayoutSet;
  pictures: PreviewPicture[];
  pages: number;
}) {
  const { t } = useI18n();
  const cells = layout.cols * layout.rows;
  const end = layout.pageStart + pages - 1;
  const footer = !layout.showPageNo
    ? ''
    : layout.showTotalPages
      ? t('assemble.layout.page.of', { start: layout.pageStart, end })
      : t('assemble.layout.page', { start: layout.pageStart });
  const pad = previewPadding(layout.marginPt);
  return (
    <section className={css.section} data-testid="rule-preview">
      <div className={css.sectionHead}>
        <h3 className={`${css.sectionTitle} ${css.plainTitle}`}>{t('assemble.preview.title')}</h3>
      </div>
      <div className={css.sheetWrap}>
        <div
          className={`${css.sheet} ${layout.landscape ? css.sheetLandscape : ''}`}
          style={{ aspectRatio: layout.landscape ? '297 / 210' : '210 / 297', padding: pad }}
        >
          <div className={css.sheetHeader} title={layout.headerText}>
            {layout.headerText || t('assemble.layout.no.header')}
          </div>
          <div
            className={css.sheetGrid}
            style={{
              gridTemplateColumns: `repeat(${layout.cols}, minmax(0, 1fr))`,
              gridTemplateRows: `repeat(${layout.rows}, minmax(0, 1fr))`,
            }}
          >
            {Array.from({ length: cells }, (_, k) => {
              const p = pictures[pictureInCell(k, layout.cols, layout.rows, layout.verticalFirst)];
              return (
                <div key={k} className={css.cell} data-testid="rule-preview-cell" data-name={p?.name ?? ''}>
                  {p ? <img src={p.src} alt="" loading="lazy" /> : <div className={css.cellEmpty} />}
                  {p && layout.showFileName && (
                    <span className={css.cellName} title={p.name}>
                      {stemOf(p.name)}
                    </span>
                  )}
                </div>
              );
            })}
          </div>
          <div className={css.sheetFooter} data-testid="rule-preview-footer">
            {footer}
          </div>
        </div>
      </div>
    </section>
  );
}
