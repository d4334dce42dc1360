// The help centre's reference sections: the feature guide and the FAQ (both filtered by the
// search), the keyboard shortcuts and the contact.
import { Mail } from 'lucide-react';
import { api } from '../../api/commands';
import { ignoreFailure } from '../../api/ignoreFailure';
import { useI18n } from '../../i18n/useI18n';
import css from './help.module.css';
import { supportEmail } from './helpActions';
import { SHORTCUTS } from './helpContent';
import { HelpSection } from './GettingStarted';
import type { HelpMatches } from './helpSearch';

export function FeatureGuide({ matches, searching }: { matches: HelpMatches; searching: boolean }) {
  const { t } = useI18n();
  return (
    <HelpSection id="modules">
      {matches.features.map((f, i) => (
        <details key={`${f}-${searching}`} className={css.details} open={searching || i === 0} data-feature={f}>
          <summary>{t(`help.mod.${f}.t`)}</summary>
          <dl className={css.detailsBody}>
            <dt>{t('help.mod.usage')}</dt>
            <dd>{t(`help.mod.${f}.d`)}</dd>
            <dt>{t('help.mod.note')}</dt>
            <dd>{t(`help.mod.${f}.n`)}</dd>
          </dl>
        </details>
      ))}
    </HelpSection>
  );
}

export function Faq({ matches }: { matches: HelpMatches }) {
  const { t } = useI18n();
  return (
    <HelpSection id="faq">
      {matches.faqs.map((n) => (
        <details key={n} className={css.details} data-faq={n}>
          <summary>{t(`help.faq${n}.q`)}</summary>
          <div className={css.detailsBody}>{t(`help.faq${n}.a`)}</div>
        </details>
      ))}
    </HelpSection>
  );
}

export function Shortcuts() {
  const { t } = useI18n();
  return (
    <HelpSection id="keys">
      <div className={css.keys}>
        {SHORTCUTS.map(([label, keys]) => [
          <div key={`${label}-l`}>{t(label)}</div>,
          <div key={`${label}-k`} className={css.keysCombo}>
            {keys.map((k) => (
              <kbd key={k}>{k}</kbd>
            ))}
          </div>,
        ])}
      </div>
    </HelpSection>
  );
}

export function Contact() {
  const { t } = useI18n();
  const email = supportEmail();
  return (
    <HelpSection id="contact">
      <p className={css.p}>{t('help.contact.lead')}</p>
      <button
        type="button"
        className={css.contact}
        onClick={() => void ignoreFailure(api.openUrl(`mailto:${email}`), 'without a mail program nothing opens')}
      >
        <Mail size={22} />
        <span>
          <strong>{email}</strong>
          <br />
          <span className={css.entryDesc}>{t('help.contact.mail')}</span>
        </span>
      </button>
    </HelpSection>
  );
}
