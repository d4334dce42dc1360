// The feature block itself: its title and whether its pages print the screenshot details and
// the purpose of proof.
import type { FeatureBlock } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { fieldSetter, type BlockFieldsProps } from './blockProps';
import { CheckField, TextField } from './fields';

export function FeatureFields(props: BlockFieldsProps<FeatureBlock>) {
  const { t } = useI18n();
  const set = fieldSetter(props);
  const { block } = props;
  return (
    <>
      <TextField label={t('doc.f.title')} value={block.title} onCommit={set('title')} testId="insp-feature-title" />
      <CheckField
        label={t('doc.feature.showMeta')}
        checked={block.showMeta}
        onChange={set('showMeta')}
        testId="insp-feature-meta"
      />
      <CheckField
        label={t('doc.feature.showPurpose')}
        checked={block.showPurpose}
        onChange={set('showPurpose')}
        testId="insp-feature-show-purpose"
      />
    </>
  );
}
