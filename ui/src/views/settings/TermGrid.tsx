// The legal terms of the document format in force: one field per term showing the override or
// the format's own text; each edit is saved; "Reset" removes one override, "Reset all" all of the
// format's overrides.
import { useI18n } from '../../i18n/useI18n';
import { TERM_KEYS, type DocProfile } from '../../profiles/profiles';
import ui from '../common/ui.module.css';
import css from './settings.module.css';
import { editTerm, resetTerms } from './settingsMapping';
import type { SettingsPageState } from './useSettingsPage';

export function TermGrid({ page, profile }: { page: SettingsPageState; profile: DocProfile }) {
  const { t } = useI18n();
  const overrides = page.settings.termOverridesByProfile?.[profile.id] ?? {};
  const store = (
    change: (
      all: typeof page.settings.termOverridesByProfile,
    ) => NonNullable<typeof page.settings.termOverridesByProfile>,
  ) => page.commit((s) => ({ ...s, termOverridesByProfile: change(s.termOverridesByProfile) }));

  return (
    <div className={css.terms} data-testid="term-grid">
      <div className={`${ui.hint} ${css.termsNote}`}>{t('settings.docTerms.prefilled')}</div>
      {TERM_KEYS.map((key) => {
        const own = profile.terms[key];
        const shown = overrides[key] ?? own;
        const differs = shown.trim() !== own;
        return [
          <label key={`${key}-l`} className={css.termLabel} htmlFor={`term-${key}`}>
            {t(`settings.docTerms.${key}`)}
          </label>,
          <input
            key={`${key}-i`}
            id={`term-${key}`}
            className={ui.input}
            value={shown}
            onChange={(e) => store((all) => editTerm(all, profile.id, key, e.target.value, own))}
            data-term={key}
          />,
          differs ? (
            <button
              key={`${key}-r`}
              type="button"
              className={`${ui.btn} ${ui.ghost} ${ui.small}`}
              onClick={() => store((all) => editTerm(all, profile.id, key, '', own))}
            >
              {t('settings.docTerms.resetOne')}
            </button>
          ) : (
            <span key={`${key}-d`} className={css.termState}>
              {t('settings.docTerms.isDefault')}
            </span>
          ),
        ];
      })}
      <div className={css.termsNote}>
        <button
          type="button"
          className={`${ui.btn} ${ui.small}`}
          disabled={Object.keys(overrides).length === 0}
          onClick={() => store((all) => resetTerms(all, profile.id))}
        >
          {t('settings.docTerms.resetAll')}
        </button>
      </div>
    </div>
  );
}
