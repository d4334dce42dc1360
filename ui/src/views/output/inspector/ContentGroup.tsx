// The global inspector's content group: which structure blocks the book prints, the image
// options and the default of featured evidence.
import type { DocModel, Structure } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import type { InspectorProps } from '../doc/editorContract';
import { CheckField } from './fields';
import {
  isContentDefault,
  resetContent,
  setFeatureShowPurpose,
  setShowAnnotations,
  setShowOriginal,
  setStructure,
} from './globalEdits';
import { Group } from './Group';
import css from './inspector.module.css';

const STRUCTURE: { kind: keyof Structure; key: string }[] = [
  { kind: 'cover', key: 'doc.struct.cover' },
  { kind: 'toc', key: 'doc.struct.toc' },
  { kind: 'source', key: 'doc.struct.source' },
  { kind: 'notesIndex', key: 'doc.struct.notesIndex' },
];

export function ContentGroup({ book, edit }: { book: DocModel; edit: InspectorProps['edit'] }) {
  const { t } = useI18n();
  const { options } = book;
  return (
    <Group
      title={t('doc.group.content')}
      canReset={!isContentDefault(book)}
      onReset={() => edit(resetContent)}
      testId="insp-content"
    >
      <div className={css.subgroup}>
        <span className={css.subTitle}>{t('doc.group.structure')}</span>
        <div className={css.checks}>
          {STRUCTURE.map(({ kind, key }) => (
            <CheckField
              key={kind}
              label={t(key)}
              checked={options.structure[kind]}
              onChange={(on) => edit((b) => setStructure(b, kind, on))}
              testId={`insp-structure-${kind}`}
            />
          ))}
        </div>
      </div>
      <CheckField
        label={t('doc.opt.showOriginal')}
        checked={options.showOriginal}
        onChange={(on) => edit((b) => setShowOriginal(b, on))}
        testId="insp-show-original"
      />
      <CheckField
        label={t('doc.opt.showAnnotations')}
        checked={options.showAnnotations}
        onChange={(on) => edit((b) => setShowAnnotations(b, on))}
        testId="insp-show-annotations"
      />
      <div className={css.subgroup}>
        <span className={css.subTitle}>{t('doc.group.feature')}</span>
        <CheckField
          label={t('doc.feature.showPurpose')}
          checked={options.featureDefaults.showPurpose}
          onChange={(on) => edit((b) => setFeatureShowPurpose(b, on))}
          testId="insp-feature-purpose"
        />
      </div>
    </Group>
  );
}
