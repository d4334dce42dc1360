// A small picture of the automatic grids on the book's paper: one page for wide images and one
// for tall images, drawn with their rows and columns.
import { gridSizeFor, paperPoints, type DocModel } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import css from './inspector.module.css';

const PREVIEW_HEIGHT = 72;

function MiniPage({ book, portrait }: { book: DocModel; portrait: boolean }) {
  const { t } = useI18n();
  const { rows, cols } = gridSizeFor(book.page, book.options.orientationLayout, portrait);
  const paper = paperPoints(book.page.size, book.page.landscape);
  const width = Math.round((PREVIEW_HEIGHT * paper.w) / paper.h);
  const cells = Array.from({ length: rows * cols }, (_, i) => <span key={i} className={css.miniCell} />);
  return (
    <figure className={css.mini}>
      <span
        className={css.miniPage}
        style={{ width, height: PREVIEW_HEIGHT, gridTemplateColumns: `repeat(${cols}, 1fr)` }}
      >
        {cells}
      </span>
      <figcaption className={css.miniCaption}>
        {t(portrait ? 'doc.grid.preview.tall' : 'doc.grid.preview.wide', { rows, cols })}
      </figcaption>
    </figure>
  );
}

export function GridPreview({ book }: { book: DocModel }) {
  const { t } = useI18n();
  return (
    <div className={css.preview} data-testid="insp-grid-preview">
      <span className={css.previewTitle}>{t('doc.grid.preview')}</span>
      <div className={css.previewPages}>
        <MiniPage book={book} portrait={false} />
        <MiniPage book={book} portrait />
      </div>
    </div>
  );
}
