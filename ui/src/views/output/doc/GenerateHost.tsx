// The generate screen in place of the editor.
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import type { GenerateScreenProps } from './editorContract';

export function GenerateHost(props: GenerateScreenProps) {
  const { t } = useI18n();
  return (
    <div className={ui.empty} data-testid="doc-generate-screen">
      <button type="button" className={ui.btn} onClick={props.onBack}>
        {t('gen.back')}
      </button>
    </div>
  );
}
