// The right pane: the inspector of the book, its sections and blocks.
import type { InspectorProps } from './editorContract';
import { useI18n } from '../../../i18n/useI18n';
import css from './docEditor.module.css';

export function InspectorHost(props: InspectorProps) {
  const { t } = useI18n();
  return (
    <div className={css.inspectorEmpty} data-testid="doc-inspector" data-tab={props.tab}>
      {t(`doc.insp.${props.tab}`)}
    </div>
  );
}
