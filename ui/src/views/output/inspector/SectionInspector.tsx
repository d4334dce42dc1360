// The section inspector: margins, header and footer texts and page numbers of one section,
// stored in the book's section settings; empty texts inherit the book's.
import { sectionPageStyle, type DocModel, type DocSection } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import type { InspectorProps } from '../doc/editorContract';
import { CheckField, Hint, TextField } from './fields';
import { Group } from './Group';
import {
  inheritedText,
  resetSection,
  sectionSetting,
  sectionTextOf,
  setSectionMargin,
  setSectionPageNumbers,
  setSectionText,
} from './sectionEdits';
import { Stepper } from './Stepper';

const MARGIN = { min: 0, max: 200, step: 4 };

export function SectionInspector({
  book,
  section,
  edit,
}: {
  book: DocModel;
  section: DocSection;
  edit: InspectorProps['edit'];
}) {
  const { t } = useI18n();
  const index = book.sections.indexOf(section);
  const style = sectionPageStyle(book, section);
  const placeholder = (part: 'header' | 'footer') =>
    t('doc.ph.inherit', { v: inheritedText(book, section, part) || t('doc.ph.empty') });
  const textField = (part: 'header' | 'footer') => (
    <TextField
      label={t(part === 'header' ? 'doc.field.headerText' : 'doc.field.footerText')}
      value={sectionTextOf(book, section, part)}
      placeholder={placeholder(part)}
      onCommit={(text) => edit((b) => setSectionText(b, section, part, text))}
      testId={`insp-section-${part}`}
    />
  );
  return (
    <Group
      title={index === 0 ? t('doc.sec.front') : t('doc.sec.chapter', { n: index })}
      canReset={sectionSetting(book, section) !== undefined}
      onReset={() => edit((b) => resetSection(b, section))}
      testId="insp-section"
    >
      <Stepper
        label={t('doc.field.sectionMargin')}
        value={style.margin.top}
        bounds={MARGIN}
        onChange={(v) => edit((b) => setSectionMargin(b, section, v))}
        testId="insp-section-margin"
      />
      {textField('header')}
      {textField('footer')}
      <CheckField
        label={t('doc.f.sectionPageNo')}
        checked={style.footer.pageNo}
        onChange={(on) => edit((b) => setSectionPageNumbers(b, section, on))}
        testId="insp-section-page-no"
      />
      <Hint>{t('doc.hint.sectionHf')}</Hint>
    </Group>
  );
}
