// The head of the dashboard: the case name with its status and case number, the facts that are
// set, and the buttons to edit the profile and to continue with the material.
import { Banknote, Briefcase, CalendarDays, Landmark, PencilLine, UserRound, UsersRound } from 'lucide-react';
import type { ReactNode } from 'react';
import { emitPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import type { ProfileForm } from './dashboard';
import css from './dashboard.module.css';

/** The amount with the language's digit grouping ("100,000,001.50"); any other text, or a number too long to be exact, as it is. */
function formatMoney(amount: string, lang: string): string {
  const m = /^(\d{1,15})(?:\.(\d{1,2}))?$/.exec(amount.trim());
  if (!m) return amount;
  const digits = m[2]?.length ?? 0;
  return new Intl.NumberFormat(lang, { minimumFractionDigits: digits, maximumFractionDigits: digits }).format(
    Number(amount),
  );
}

export function Hero(props: { name: string; form: ProfileForm; editing: boolean; onToggleEdit: () => void }) {
  const { t, lang } = useI18n();
  const f = props.form;
  const facts: Array<[typeof Landmark, string, ReactNode]> = [];
  const add = (value: string, Icon: typeof Landmark, text: string) => value.trim() && facts.push([Icon, value, text]);
  add(f.court, Landmark, f.court);
  add(f.applicant, UserRound, t('case_settings.hero.ourSide', { name: f.applicant }));
  add(f.opposingParty, UsersRound, t('case_settings.hero.otherSide', { name: f.opposingParty }));
  add(f.lawyer, Briefcase, t('case_settings.hero.lawyer', { name: f.lawyer }));
  add(f.amount, Banknote, t('case_settings.hero.amount', { money: formatMoney(f.amount, lang) }));
  add(f.openedAt, CalendarDays, t('case_settings.hero.opened', { date: f.openedAt }));
  return (
    <section className={`${ui.card} ${css.hero}`} data-testid="dashboard-hero">
      <div className={css.heroMain}>
        <div className={css.heroTitle}>
          <h2 className={`${css.heroName} ${ui.ellipsis}`} title={props.name}>
            {props.name}
          </h2>
          <span className={`${ui.chip} ${f.status ? '' : ui.chipMuted}`}>
            {f.status || t('case_settings.status.none')}
          </span>
          {f.caseNumber && <span className={`${ui.chip} ${ui.chipMuted}`}>{f.caseNumber}</span>}
        </div>
        {facts.length > 0 ? (
          <div className={css.facts}>
            {facts.map(([Icon, key, text]) => (
              <span key={key + String(text)} className={css.fact}>
                <Icon size={15} />
                <span className={ui.ellipsis}>{text}</span>
              </span>
            ))}
          </div>
        ) : (
          <div className={css.factsEmpty}>{t('case_settings.hero.empty')}</div>
        )}
      </div>
      <div className={css.heroButtons}>
        <button
          type="button"
          className={ui.btn}
          onClick={props.onToggleEdit}
          aria-expanded={props.editing}
          data-testid="profile-toggle"
        >
          <PencilLine size={15} />
          {t(props.editing ? 'case_settings.profile.close' : 'case_settings.profile.edit')}
        </button>
        <button
          type="button"
          className={`${ui.btn} ${ui.primary}`}
          onClick={() => emitPageEvent(PAGE_EVENTS.gotoPlayer)}
        >
          {t('case_settings.continue')}
        </button>
      </div>
    </section>
  );
}
