// A titled group of inspector fields with its reset button, enabled only when the group differs
// from its defaults.
import { RotateCcw } from 'lucide-react';
import type { ReactNode } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import css from './inspector.module.css';

export function Group(props: {
  title: string;
  canReset?: boolean;
  onReset?: () => void;
  testId?: string;
  children: ReactNode;
}) {
  const { t } = useI18n();
  return (
    <section className={css.group} data-testid={props.testId}>
      <header className={css.groupHead}>
        <h3 className={css.groupTitle}>{props.title}</h3>
        {props.onReset && (
          <button
            type="button"
            className={`${ui.btn} ${ui.ghost} ${ui.small}`}
            onClick={props.onReset}
            disabled={!props.canReset}
            title={t('doc.reset.hint')}
            data-testid={props.testId && `${props.testId}-reset`}
          >
            <RotateCcw size={13} />
            {t('doc.reset')}
          </button>
        )}
      </header>
      <div className={css.groupBody}>{props.children}</div>
    </section>
  );
}
