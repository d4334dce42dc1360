// Language & documents: the interface language, the document format and the overrides of its
// font, size, number and date formats, the paper of the custom format, and the legal terms.
import { useState } from 'react';
import { INTERFACE_LANGUAGES, LANGUAGE_NAMES } from '../../i18n/languages';
import { setLanguage } from '../../i18n/translate';
import { useI18n } from '../../i18n/useI18n';
import { dateFormatOf, profileFromSettings, typographyOf } from '../../profiles/docProfile';
import { DATE_FORMATS, PAPER_NAMES, PROFILES } from '../../profiles/profiles';
import type { Settings } from '../../settings/settings';
import ui from '../common/ui.module.css';
import { Section, Select, SettingRow } from './SettingRow';
import { FOLLOW, withOverride } from './settingsMapping';
import { TermGrid } from './TermGrid';
import type { SettingsPageState } from './useSettingsPage';

const FONT_SIZES = ['9', '10.5', '11', '12'];
const NUMBER_STYLES = ['western', 'european', 'space', 'indian'] as const;

export function LanguageSection({ page }: { page: SettingsPageState }) {
  const { t, lang } = useI18n();
  const s = page.settings;
  const profile = profileFromSettings(s, lang);
  const custom = profile.id === 'custom';
  const [termsChoice, setTermsChoice] = useState<boolean | null>(null);
  const termsOpen = termsChoice ?? custom;
  const own = typographyOf(profile.docLocale, { ...s, fontFamilyOverride: undefined, fontSizeOverride: undefined });
  const follow = (text: string): [string, string] => [FOLLOW, text];
  const override =
    <K extends keyof Settings>(field: K, parse?: (v: string) => Settings[K]) =>
    (choice: string) =>
      page.commit((cur) => withOverride(cur, field, choice, parse));

  return (
    <Section id="lang" title={t('settings.group.lang')} hint={t('settings.group.lang.hint')}>
      <SettingRow label={t('settings.language.label')} hint={t('settings.language.hint')} htmlFor="settings-locale">
        <Select
          id="settings-locale"
          value={s.locale}
          options={[
            ['system', t('settings.language.system')],
            ...INTERFACE_LANGUAGES.map((l): [string, string] => [l, LANGUAGE_NAMES[l]]),
          ]}
          onChange={(v) => {
            page.update({ locale: v as Settings['locale'] });
            void setLanguage(v);
          }}
        />
      </SettingRow>
      <SettingRow
        label={t('settings.docProfile.label')}
        hint={
          custom
            ? `${t('settings.docProfile.hint')} ${t('settings.docTerms.customHint')}`
            : t('settings.docProfile.hint')
        }
        htmlFor="settings-profile"
      >
        <Select
          id="settings-profile"
          value={profile.id}
          options={PROFILES.map((p): [string, string] => [p.id, p.label])}
          onChange={(v) => page.update({ docProfile: v })}
        />
      </SettingRow>
      <SettingRow label={t('settings.docFormat.font')} htmlFor="settings-font">
        <Select
          id="settings-font"
          value={s.fontFamilyOverride ?? FOLLOW}
          options={[
            follow(t('settings.docFormat.follow', { v: t(`settings.docFormat.font.${own.fontFamily}`) })),
            ['serif', t('settings.docFormat.font.serif')],
            ['sans', t('settings.docFormat.font.sans')],
          ]}
          onChange={override('fontFamilyOverride')}
        />
      </SettingRow>
      <SettingRow
        label={t('settings.docFormat.fontSize')}
        hint={t('settings.docFormat.fontSize.hint')}
        htmlFor="settings-size"
      >
        <Select
          id="settings-size"
          value={s.fontSizeOverride === undefined ? FOLLOW : String(s.fontSizeOverride)}
          options={[
            follow(t('settings.docFormat.follow', { v: `${own.fontSizePt} pt` })),
            ...FONT_SIZES.map((v): [string, string] => [v, `${v} pt`]),
          ]}
          onChange={override('fontSizeOverride', Number)}
        />
      </SettingRow>
      <SettingRow
        label={t('settings.docFormat.number')}
        hint={t('settings.docFormat.number.hint')}
        htmlFor="settings-number"
      >
        <Select
          id="settings-number"
          value={s.numberStyleOverride ?? FOLLOW}
          options={[
            follow(t('settings.docFormat.follow', { v: t(`settings.docFormat.number.${profile.numberStyle}`) })),
            ...NUMBER_STYLES.map((n): [string, string] => [n, t(`settings.docFormat.number.${n}`)]),
          ]}
          onChange={override('numberStyleOverride')}
        />
      </SettingRow>
      <SettingRow label={t('settings.docFormat.size')} hint={t('settings.docFormat.size.hint')} htmlFor="settings-unit">
        <Select
          id="settings-unit"
          value={s.sizeUnitOverride ?? FOLLOW}
          options={[
            follow(t('settings.docFormat.follow', { v: profile.sizeUnit === 'binary' ? 'MiB' : 'MB' })),
            ['metric', 'MB'],
            ['binary', 'MiB'],
          ]}
          onChange={override('sizeUnitOverride')}
        />
      </SettingRow>
      <SettingRow
        label={t('settings.docProfile.date')}
        hint={t('settings.docProfile.date.hint')}
        htmlFor="settings-date"
      >
        <Select
          id="settings-date"
          value={s.dateFormatOverride ?? FOLLOW}
          options={[
            follow(
              t('settings.docProfile.date.follow', {
                fmt: dateFormatOf(profile, { ...s, dateFormatOverride: undefined }),
              }),
            ),
            ...DATE_FORMATS.map((f): [string, string] => [f, f]),
          ]}
          onChange={override('dateFormatOverride')}
        />
      </SettingRow>
      {custom && (
        <SettingRow
          label={t('settings.docProfile.paper')}
          hint={t('settings.docProfile.paper.hint')}
          htmlFor="settings-paper"
        >
          <Select
            id="settings-paper"
            value={s.customPaper ?? profile.paper}
            options={PAPER_NAMES.map((p): [string, string] => [p, p])}
            onChange={(v) => page.update({ customPaper: v })}
          />
        </SettingRow>
      )}
      <SettingRow label={t('settings.docTerms.label')} hint={t('settings.docTerms.hint')}>
        <button
          type="button"
          className={`${ui.btn} ${ui.small}`}
          onClick={() => setTermsChoice(!termsOpen)}
          aria-expanded={termsOpen}
          data-testid="terms-toggle"
        >
          {t(termsOpen ? 'settings.docTerms.hide' : 'settings.docTerms.show')}
        </button>
      </SettingRow>
      {termsOpen && <TermGrid page={page} profile={profile} />}
    </Section>
  );
}
