// The book editor's inspector (right pane): the global, section and block tabs. It reads the
// book and the selection and changes the book only through `edit`.
import * as Tabs from '@radix-ui/react-tabs';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import type { InspectorProps, InspectorTab } from '../doc/editorContract';
import { BlockInspector } from './BlockInspector';
import { findBlock } from './blockContext';
import { GlobalInspector } from './GlobalInspector';
import css from './inspector.module.css';
import { SectionInspector } from './SectionInspector';

const TABS: { tab: InspectorTab; key: string }[] = [
  { tab: 'global', key: 'doc.insp.global' },
  { tab: 'section', key: 'doc.insp.section' },
  { tab: 'block', key: 'doc.insp.block' },
];

export function DocInspector(props: InspectorProps) {
  const { t } = useI18n();
  const { book, selection } = props;
  const section =
    book.sections.find((s) => s.id === selection.sectionId) ??
    findBlock(book, selection.blockId ?? selection.figure?.blockId ?? null)?.section;
  return (
    <Tabs.Root
      className={css.inspector}
      value={props.tab}
      onValueChange={(v) => props.onTab(v as InspectorTab)}
      data-testid="doc-inspector"
    >
      <Tabs.List className={css.tabs}>
        {TABS.map(({ tab, key }) => (
          <Tabs.Trigger key={tab} value={tab} className={css.tab} data-testid={`insp-tab-${tab}`}>
            {t(key)}
          </Tabs.Trigger>
        ))}
      </Tabs.List>
      <div className={css.body} data-testid="insp-body">
        {props.tab === 'global' && <GlobalInspector book={book} edit={props.edit} />}
        {props.tab === 'section' &&
          (section ? (
            <SectionInspector key={section.id} book={book} section={section} edit={props.edit} />
          ) : (
            <p className={ui.hint}>{t('doc.insp.noSection')}</p>
          ))}
        {props.tab === 'block' && <BlockInspector {...props} />}
      </div>
    </Tabs.Root>
  );
}
