// The right card of the images tool: a sketch of the first page with the chosen grid, margin,
// header, orientation and fill order, showing the folder's thumbnails.
import { useI18n } from '../../../i18n/useI18n';
import { stripExtension } from '../../../workers/pictureGrid';
import { cellPicture } from '../toolboxLogic';
import type { ImagesLayout } from './imagesSettings';
import type { LoadedImage } from './imagesWork';
import ui from '../../common/ui.module.css';
import css from '../toolbox.module.css';

export function ImagesPreview({
  layout,
  headerText,
  landscape,
  verticalFirst,
  showFileName,
  images,
  thumbnails,
}: {
  layout: ImagesLayout;
  headerText: string;
  landscape: boolean;
  verticalFirst: boolean;
  showFileName: boolean;
  images: readonly LoadedImage[];
  thumbnails: readonly string[];
}) {
  const { t } = useI18n();
  const { cols, rows, marginPt } = layout;
  const cells = Array.from({ length: layout.perPage }, (_, m) => cellPicture(m, cols, rows, verticalFirst));
  return (
    <section className={`${ui.card} ${css.card} ${css.side}`}>
      <h3 className={css.cardTitle}>{t('toolbox.images.preview.title')}</h3>
      <div
        className={`${css.sketch} ${landscape ? css.landscape : ''}`}
        data-testid="images-preview"
        data-cols={cols}
        data-rows={rows}
      >
        <div className={css.sketchHead}>{headerText || t('toolbox.images.layout.no.header')}</div>
        <div
          className={css.sketchGrid}
          style={{
            gridTemplateColumns: `repeat(${Math.max(1, cols)}, minmax(0, 1fr))`,
            gridTemplateRows: `repeat(${Math.max(1, rows)}, minmax(0, 1fr))`,
            padding: Math.round((marginPt / 595) * 200),
          }}
        >
          {cells.map((f, m) => (
            <div key={m} className={css.sketchCell} data-picture={f < images.length ? f + 1 : ''}>
              {thumbnails[f] ? (
                <img className={css.sketchThumb} src={thumbnails[f]} alt="" />
              ) : (
                <span className={css.sketchPicture} />
              )}
              {showFileName && images[f] && <span className={css.sketchCaption}>{stripExtension(images[f].name)}</span>}
            </div>
          ))}
        </div>
      </div>
    </section>
  );
}
