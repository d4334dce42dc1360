// The global inspector's header and footer group: texts, page numbers, their style and the
// numbering of the front matter.
import type { DocModel } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import type { InspectorProps } from '../doc/editorContract';
import { CheckField, Hint, SelectField, TextField } from './fields';
import { isHeaderFooterDefault, resetHeaderFooter, setFooter, setFrontNumbering, setHeader } from './globalEdits';
import { Group } from './Group';
import { choices, FRONT_NUMBERING_KEYS, PAGE_NO_STYLE_KEYS } from './options';

export function HeaderFooterGroup({ book, edit }: { book: DocModel; edit: InspectorProps['edit'] }) {
  const { t } = useI18n();
  const { header, footer } = book.page;
  return (
    <Group
      title={t('doc.group.hf')}
      canReset={!isHeaderFooterDefault(book)}
      onReset={() => edit(resetHeaderFooter)}
      testId="insp-hf"
    >
      <TextField
        label={t('doc.field.headerText')}
        value={header.text}
        placeholder={t('doc.header.ph')}
        onCommit={(text) => edit((b) => setHeader(b, { text }))}
        testId="insp-header-text"
      />
      <TextField
        label={t('doc.field.footerText')}
        value={footer.text}
        placeholder={t('doc.ph.footer')}
        onCommit={(text) => edit((b) => setFooter(b, { text }))}
        testId="insp-footer-text"
      />
      <CheckField
        label={t('doc.f.pageNo')}
        checked={footer.pageNo}
        onChange={(pageNo) => edit((b) => setFooter(b, { pageNo }))}
        testId="insp-page-no"
      />
      <SelectField
        label={t('doc.f.pageNoStyle')}
        value={footer.style}
        options={choices(PAGE_NO_STYLE_KEYS, t)}
        onChange={(style) => edit((b) => setFooter(b, { style }))}
        testId="insp-page-no-style"
      />
      <SelectField
        label={t('doc.f.frontNumbering')}
        value={book.options.frontNumbering}
        options={choices(FRONT_NUMBERING_KEYS, t)}
        onChange={(mode) => edit((b) => setFrontNumbering(b, mode))}
        testId="insp-front-numbering"
      />
      <Hint>{t('doc.hint.frontNumbering')}</Hint>
      <Hint>{t('doc.hint.steps')}</Hint>
    </Group>
  );
}
