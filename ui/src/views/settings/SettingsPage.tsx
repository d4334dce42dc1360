// The settings page: a rail of six sections beside the scrolling sections. Every change is saved
// at once (there is no save button) and confirmed by a short notice.
import { Cpu, HardDrive, Info, Languages, ShieldCheck, UserRoundPen } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { navigationStore, settingsSectionShown } from '../../shell/navigation';
import { useStore } from '../../stores/createStore';
import ui from '../common/ui.module.css';
import type { AgreementTab } from '../firstrun/agreements';
import AgreementViewer from '../firstrun/AgreementViewer';
import { LanguageSection } from './LanguageSection';
import { AboutSection, DefaultsSection, PerformanceSection, PrivacySection } from './OtherSections';
import css from './settings.module.css';
import { StorageSection } from './StorageSection';
import { useSettingsPage } from './useSettingsPage';

const SECTIONS = [
  ['lang', Languages],
  ['defaults', UserRoundPen],
  ['storage', HardDrive],
  ['performance', Cpu],
  ['privacy', ShieldCheck],
  ['about', Info],
] as const;
type SectionId = (typeof SECTIONS)[number][0];

/** How far below the top of the scrolling area a section's top may be to count as the one shown. */
const ACTIVE_SLACK_PX = 24;

function scrollToSection(box: HTMLElement | null, id: string): void {
  const target = box?.querySelector<HTMLElement>(`[data-section="${id}"]`);
  if (box && target) box.scrollTo({ top: target.offsetTop - 16, behavior: 'smooth' });
}

export default function SettingsPage() {
  const { t } = useI18n();
  const page = useSettingsPage();
  const [active, setActive] = useState<SectionId>('lang');
  const [agreement, setAgreement] = useState<AgreementTab | null>(null);
  const scroller = useRef<HTMLDivElement>(null);

  const scrollTo = (id: string) => scrollToSection(scroller.current, id);

  // A section asked for by `qorvex:goto-app-settings` (through the navigation store) is brought
  // into view once the page is drawn.
  const requested = useStore(navigationStore, (n) => n.settingsSection);
  useEffect(() => {
    if (!requested) return;
    scrollToSection(scroller.current, requested.id);
    settingsSectionShown();
  }, [requested]);

  const onScroll = () => {
    const box = scroller.current;
    if (!box) return;
    let current: SectionId = 'lang';
    for (const [id] of SECTIONS) {
      const el = box.querySelector<HTMLElement>(`[data-section="${id}"]`);
      if (el && el.offsetTop - box.scrollTop <= ACTIVE_SLACK_PX) current = id;
    }
    setActive(current);
  };

  return (
    <div className={css.layout} data-testid="settings-page">
      <nav className={css.rail} aria-label={t('settings.title')}>
        {SECTIONS.map(([id, Icon]) => (
          <button
            key={id}
            type="button"
            className={css.railItem}
            aria-current={active === id}
            onClick={() => scrollTo(id)}
            data-rail={id}
          >
            <Icon size={16} />
            <span>{t(`settings.group.${id}`)}</span>
          </button>
        ))}
        {page.version && (
          <div className={css.railFoot}>
            {t('settings.about.version')} v{page.version}
          </div>
        )}
      </nav>
      <div className={css.scroll} ref={scroller} onScroll={onScroll}>
        <div className={css.inner}>
          <header className={css.head}>
            <div className={css.headText}>
              <h1 className={ui.pageTitle}>{t('settings.title')}</h1>
              <p className={ui.pageSub}>{t('settings.sub')}</p>
            </div>
            <span className={`${ui.chip} ${ui.chipMuted}`}>{t('settings.localOnly')}</span>
          </header>
          <LanguageSection page={page} />
          <DefaultsSection page={page} />
          <StorageSection page={page} />
          <PerformanceSection page={page} />
          <PrivacySection page={page} />
          <AboutSection page={page} onAgreement={setAgreement} />
        </div>
      </div>
      {agreement && <AgreementViewer tab={agreement} onClose={() => setAgreement(null)} />}
    </div>
  );
}
