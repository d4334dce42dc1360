// The page-setup block: the paper (or the section's) and the orientation from here on.
import type { PageSetupBlock, PaperSize } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { updateBlock } from './blockEdits';
import type { BlockFieldsProps } from './blockProps';
import { CheckField, Hint, SelectField } from './fields';
import { choices, PAPER_KEYS, SETUP_PAPERS } from './options';

export function PageSetupFields({ block, edit }: BlockFieldsProps<PageSetupBlock>) {
  const { t } = useI18n();
  const setSetup = (patch: Record<string, unknown>) =>
    edit((b) =>
      updateBlock<PageSetupBlock>(b, block.id, (current) => {
        const setup: Record<string, unknown> = { ...current.setup, ...patch };
        for (const k of Object.keys(setup)) if (setup[k] === undefined) delete setup[k];
        return { ...current, setup };
      }),
    );
  return (
    <>
      <SelectField<PaperSize | ''>
        label={t('doc.field.paper')}
        value={block.setup.size ?? ''}
        options={[{ value: '', label: t('doc.setup.inherit') }, ...choices(PAPER_KEYS, t, SETUP_PAPERS)]}
        onChange={(size) => setSetup({ size: size || undefined })}
        testId="insp-setup-paper"
      />
      <CheckField
        label={t('doc.orient.landscape')}
        checked={block.setup.landscape === true}
        onChange={(landscape) => setSetup({ landscape })}
        testId="insp-setup-landscape"
      />
      <Hint>{t('doc.hint.pageSetup')}</Hint>
    </>
  );
}
