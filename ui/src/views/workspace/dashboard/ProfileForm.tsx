// The case profile form: basics, parties, representation, amount and dates, and remarks. Changes
// are saved 2 s after the last one (or at once with the button); the amount shows its Chinese
// capital numerals.
import { Save } from 'lucide-react';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import { chineseCapitalAmount, sanitizeAmount } from './amount';
import type { ProfileField } from './dashboard';
import css from './profile.module.css';
import type { ProfileFormState } from './useProfileForm';

const CASE_TYPES = ['民事', '刑事', '行政', '劳动', '仲裁', '非诉'];
const STATUSES = ['意向', '进行中', '等待二审', '撤诉', '和解', '已结案', '已归档'];

type Row = { field: ProfileField; full?: boolean; list?: string; date?: boolean };
const SECTIONS: Array<{ key: string; hint?: boolean; rows: Row[] }> = [
  {
    key: 'basic',
    rows: [
      { field: 'name', full: true },
      { field: 'alias' },
      { field: 'caseType', list: 'case-types' },
      { field: 'caseNumber' },
      { field: 'caseNumber2' },
      { field: 'status', list: 'case-statuses' },
    ],
  },
  {
    key: 'parties',
    hint: true,
    rows: [{ field: 'applicant' }, { field: 'applicantRole' }, { field: 'opposingParty' }, { field: 'thirdParty' }],
  },
  { key: 'agency', rows: [{ field: 'lawFirm' }, { field: 'lawyer' }, { field: 'court', full: true }] },
  { key: 'money', rows: [{ field: 'amount' }, { field: 'openedAt', date: true }, { field: 'closedAt', date: true }] },
];

export function ProfileForm({ state, disabled }: { state: ProfileFormState; disabled: boolean }) {
  const { t } = useI18n();
  const { form, change } = state;
  const words = form.amount ? chineseCapitalAmount(form.amount) : '';

  const input = (row: Row) => (
    <label key={row.field} className={`${ui.field} ${row.full ? css.full : ''}`}>
      <span className={ui.label}>{t(`case_settings.field.${row.field}`)}</span>
      <input
        className={ui.input}
        type={row.date ? 'date' : 'text'}
        inputMode={row.field === 'amount' ? 'decimal' : undefined}
        list={row.list}
        value={form[row.field]}
        disabled={disabled}
        onChange={(e) => change(row.field, row.field === 'amount' ? sanitizeAmount(e.target.value) : e.target.value)}
        data-field={row.field}
      />
      {row.field === 'amount' && form.amount && (
        <span className={css.preview} data-testid="amount-words">
          {t('case_settings.amount.cn', { amount: words })}
        </span>
      )}
    </label>
  );

  return (
    <section className={`${ui.card} ${css.card}`} data-testid="profile-form">
      <div className={css.head}>
        <div className={css.headText}>
          <h3 className={css.title}>{t('case_settings.profile.title')}</h3>
          <p className={css.intro}>
            {t('case_settings.intro')} {t('case_settings.profile.autosave')}
          </p>
        </div>
        <div className={css.saveBox}>
          {state.dirty && <span className={`${ui.chip} ${ui.chipWarning}`}>{t('case_settings.badge.unsaved')}</span>}
          {!state.dirty && state.savedAt > 0 && (
            <span className={`${ui.chip} ${ui.chipSuccess}`}>{t('settings.saved')}</span>
          )}
          <button
            type="button"
            className={`${ui.btn} ${state.dirty ? `${ui.primary} ${css.dirtyBtn}` : ''}`}
            disabled={disabled || state.saving}
            title={t(state.dirty ? 'case_settings.hint.dirty' : 'case_settings.hint.clean')}
            onClick={() => void state.save()}
            data-testid="profile-save"
          >
            <Save size={15} />
            {t(state.saving ? 'case_settings.saving' : 'case_settings.save')}
          </button>
        </div>
      </div>
      {state.error && (
        <div className={`${ui.notice} ${ui.noticeErr}`} role="alert">
          {state.error}
        </div>
      )}
      {SECTIONS.map((s) => (
        <div key={s.key} className={css.section}>
          <div className={css.sectionHead}>
            <h4 className={css.sectionTitle}>{t(`case_settings.sec.${s.key}`)}</h4>
            {s.hint && <span className={ui.hint}>{t(`case_settings.sec.${s.key}.hint`)}</span>}
          </div>
          <div className={css.grid}>{s.rows.map(input)}</div>
        </div>
      ))}
      <div className={css.section}>
        <label className={ui.field}>
          <span className={ui.label}>{t('case_settings.field.remark')}</span>
          <textarea
            className={ui.textarea}
            value={form.remark}
            disabled={disabled}
            onChange={(e) => change('remark', e.target.value)}
            data-field="remark"
          />
        </label>
      </div>
      <datalist id="case-types">
        {CASE_TYPES.map((v) => (
          <option key={v} value={v} />
        ))}
      </datalist>
      <datalist id="case-statuses">
        {STATUSES.map((v) => (
          <option key={v} value={v} />
        ))}
      </datalist>
    </section>
  );
}
