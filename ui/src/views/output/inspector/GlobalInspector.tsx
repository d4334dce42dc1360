// The global inspector: the book's layout, content and header-and-footer groups.
import type { InspectorProps } from '../doc/editorContract';
import { ContentGroup } from './ContentGroup';
import { HeaderFooterGroup } from './HeaderFooterGroup';
import css from './inspector.module.css';
import { LayoutGroup } from './LayoutGroup';

export function GlobalInspector({ book, edit }: Pick<InspectorProps, 'book' | 'edit'>) {
  return (
    <div className={css.groups} data-testid="insp-global">
      <LayoutGroup book={book} edit={edit} />
      <ContentGroup book={book} edit={edit} />
      <HeaderFooterGroup book={book} edit={edit} />
    </div>
  );
}
