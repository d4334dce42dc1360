// The pre-checks: one line per check, "✓" when ok and "●" for a warning, with its text.
import { useI18n } from '../../../i18n/useI18n';
import type { PreCheck } from './preChecks';
import css from './generate.module.css';

export function ChecksCard({ checks }: { checks: readonly PreCheck[] }) {
  const { t } = useI18n();
  const text = (c: PreCheck) => {
    if (c.id === 'dir' && c.ok) return String(c.params.dir) || t('gen.check.dir.none');
    return t(c.key, c.params);
  };
  return (
    <section className={css.card} data-testid="gen-checks">
      <h3 className={css.cardTitle}>{t('gen.checks')}</h3>
      <p className={css.cardSub}>{t('gen.checks.sub')}</p>
      <ul className={css.checks}>
        {checks.map((c) => (
          <li key={c.id} className={css.check} data-testid={`gen-check-${c.id}`} data-ok={c.ok}>
            <span className={`${css.mark} ${c.ok ? css.markOk : css.markWarn}`} aria-hidden="true">
              {c.ok ? '✓' : '●'}
            </span>
            <span className={css.checkTitle}>{t(`gen.check.${c.id}`)}</span>
            <span className={`${css.checkText} ${c.ok ? '' : css.checkWarn}`} data-testid={`gen-check-${c.id}-text`}>
              {text(c)}
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}
