// The smaller settings sections: defaults for new cases, transcoding resources, the diagnostics
// consent, and the version with the agreements.
import { useI18n } from '../../i18n/useI18n';
import { Switch } from '../common/Switch';
import ui from '../common/ui.module.css';
import type { AgreementTab } from '../firstrun/agreements';
import { Section, Select, SettingRow } from './SettingRow';
import { PRESETS, shownPreset, storedPreset, type Preset } from './settingsMapping';
import css from './settings.module.css';
import type { SettingsPageState } from './useSettingsPage';

export function DefaultsSection({ page }: { page: SettingsPageState }) {
  const { t } = useI18n();
  return (
    <Section id="defaults" title={t('settings.group.defaults')} hint={t('settings.default.hint')}>
      <SettingRow label={t('settings.default.firm.label')} htmlFor="settings-firm">
        <input
          id="settings-firm"
          className={ui.input}
          value={page.settings.lawFirm}
          placeholder={t('settings.default.firm.placeholder')}
          onChange={(e) => page.update({ lawFirm: e.target.value })}
        />
      </SettingRow>
      <SettingRow label={t('settings.firm.lawyer')} htmlFor="settings-lawyer">
        <input
          id="settings-lawyer"
          className={ui.input}
          value={page.settings.lawyer}
          placeholder={t('settings.lawyer.placeholder')}
          onChange={(e) => page.update({ lawyer: e.target.value })}
        />
      </SettingRow>
    </Section>
  );
}

export function PerformanceSection({ page }: { page: SettingsPageState }) {
  const { t } = useI18n();
  const label = (p: Preset) =>
    t(`settings.transcode.${p}`) + (p === page.machineDefault ? t('settings.transcode.default.mark') : '');
  return (
    <Section id="performance" title={t('settings.group.performance')}>
      <SettingRow
        label={t('settings.transcode.label')}
        hint={t('settings.transcode.note')}
        htmlFor="settings-transcode"
      >
        <Select
          id="settings-transcode"
          value={shownPreset(page.settings.transcodePreset, page.machineDefault)}
          options={PRESETS.map((p): [string, string] => [p, label(p)])}
          onChange={(v) => page.update({ transcodePreset: storedPreset(v as Preset, page.machineDefault) })}
        />
      </SettingRow>
    </Section>
  );
}

export function PrivacySection({ page }: { page: SettingsPageState }) {
  const { t } = useI18n();
  return (
    <Section id="privacy" title={t('settings.group.privacy')}>
      <SettingRow label={t('settings.diag.allow')} hint={t('settings.diag.hint')}>
        <Switch
          checked={page.consent}
          onChange={page.setDiagnostics}
          label={t('settings.diag.allow')}
          testId="settings-diag"
        />
      </SettingRow>
    </Section>
  );
}

export function AboutSection({
  page,
  onAgreement,
}: {
  page: SettingsPageState;
  onAgreement: (tab: AgreementTab) => void;
}) {
  const { t } = useI18n();
  return (
    <Section id="about" title={t('settings.group.about')}>
      <SettingRow label={t('settings.about.version')}>
        <span className={css.version}>{page.version ? `v${page.version}` : '—'}</span>
      </SettingRow>
      <SettingRow label={t('settings.agreement.label')}>
        <button type="button" className={`${ui.btn} ${ui.small}`} onClick={() => onAgreement('terms')}>
          {t('settings.agreement.terms')}
        </button>
        <button type="button" className={`${ui.btn} ${ui.small}`} onClick={() => onAgreement('privacy')}>
          {t('settings.agreement.privacy')}
        </button>
        <button type="button" className={`${ui.btn} ${ui.small}`} onClick={() => onAgreement('licenses')}>
          {t('app.agreement.licenses')}
        </button>
      </SettingRow>
    </Section>
  );
}
