// The help centre: navigation by groups, the handbook with its search and quick entries, and a
// table of contents. Searching filters the feature guide and the FAQ.
import { Search } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { ignoreFailure } from '../../api/ignoreFailure';
import { emitPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { useI18n } from '../../i18n/useI18n';
import { shell } from '../../platform/shell';
import ui from '../common/ui.module.css';
import { GettingStarted } from './GettingStarted';
import css from './help.module.css';
import { openDocs, runEntry } from './helpActions';
import { ENTRIES, GROUPS, SECTIONS, sectionTitle, type SectionId } from './helpContent';
import { searchHelp } from './helpSearch';
import { Contact, Faq, FeatureGuide, Shortcuts } from './Reference';

export default function HelpCenter() {
  const { t } = useI18n();
  const [query, setQuery] = useState('');
  const [active, setActive] = useState<SectionId>('intro');
  const [version, setVersion] = useState<string | null>(null);
  const main = useRef<HTMLDivElement>(null);
  const search = useRef<HTMLInputElement>(null);
  const searching = query.trim() !== '';
  const matches = useMemo(() => searchHelp(query, t), [query, t]);
  const nothing = searching && matches.faqs.length === 0 && matches.features.length === 0;

  useEffect(() => {
    void ignoreFailure(shell.appVersion().then(setVersion), 'the version line stays empty');
    const onKey = (e: KeyboardEvent) => {
      if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'k') {
        e.preventDefault();
        search.current?.focus();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const go = (id: SectionId) => {
    setActive(id);
    setQuery('');
    requestAnimationFrame(() =>
      main.current
        ?.querySelector(`[data-help-section="${id}"]`)
        ?.scrollIntoView({ behavior: 'smooth', block: 'start' }),
    );
  };
  const navButton = (id: SectionId) => (
    <button
      key={id}
      type="button"
      className={css.navItem}
      aria-current={active === id}
      onClick={() => go(id)}
      data-help-nav={id}
    >
      {t(sectionTitle(id))}
    </button>
  );

  return (
    <div className={css.layout} data-testid="help-center">
      <nav className={css.nav} aria-label={t('app.help.center')}>
        {GROUPS.map((g) => (
          <div key={g.title} className={css.group}>
            <div className={css.groupTitle}>{t(g.title)}</div>
            {g.sections.map(navButton)}
          </div>
        ))}
      </nav>
      <div className={css.main} ref={main}>
        <div className={css.inner}>
          <h1 className={ui.pageTitle}>{t('app.help.center')}</h1>
          <label className={css.searchRow}>
            <Search size={17} />
            <input
              ref={search}
              className={ui.input}
              type="search"
              value={query}
              placeholder={t('help.search.ph2')}
              aria-label={t('help.search.ph2')}
              onChange={(e) => setQuery(e.target.value)}
              data-testid="help-search"
            />
            <kbd className={css.kbd}>Ctrl K</kbd>
          </label>
          {!searching && (
            <div className={css.entries}>
              {ENTRIES.map((e) => (
                <button
                  key={e.key}
                  type="button"
                  className={css.entry}
                  onClick={() => runEntry(e.action)}
                  data-entry={e.action}
                >
                  <e.icon size={20} className={css.entryIcon} aria-hidden="true" />
                  <span className={css.entryTitle}>{t(e.key)}</span>
                  <span className={css.entryDesc}>{t(`${e.key}.desc`)}</span>
                </button>
              ))}
            </div>
          )}
          {nothing ? (
            <div className={css.empty} data-testid="help-empty">
              {t('help.search.empty')}
            </div>
          ) : searching ? (
            <>
              {matches.features.length > 0 && <FeatureGuide matches={matches} searching />}
              {matches.faqs.length > 0 && <Faq matches={matches} />}
            </>
          ) : (
            <>
              <GettingStarted />
              <FeatureGuide matches={matches} searching={false} />
              <Faq matches={matches} />
              <Shortcuts />
              <Contact />
            </>
          )}
          <footer className={css.footer}>
            <span>
              {t('app.name')}
              {version ? ` v${version}` : ''} · {t('help.ver.hint')}
            </span>
            <span className={ui.spacer} />
            <button
              type="button"
              className={css.linkBtn}
              onClick={() => emitPageEvent(PAGE_EVENTS.openAgreement, 'terms')}
            >
              {t('app.agreement.terms')}
            </button>
            <button
              type="button"
              className={css.linkBtn}
              onClick={() => emitPageEvent(PAGE_EVENTS.openAgreement, 'privacy')}
            >
              {t('app.agreement.privacy')}
            </button>
            <button type="button" className={css.linkBtn} onClick={() => emitPageEvent(PAGE_EVENTS.helpVersion)}>
              {t('help.ver.check')}
            </button>
            <button type="button" className={css.linkBtn} onClick={openDocs}>
              {t('app.help.docs')}
            </button>
          </footer>
        </div>
      </div>
      <aside className={css.toc}>
        <div className={css.tocTitle}>{t('help.toc.title')}</div>
        <div className={css.tocList}>{SECTIONS.map(([id]) => navButton(id))}</div>
        <div className={css.tocTitle}>{t('help.toc.quick')}</div>
        <div className={css.tocList}>
          {ENTRIES.map((e) => (
            <button
              key={e.key}
              type="button"
              className={`${css.navItem} ${css.withIcon}`}
              onClick={() => runEntry(e.action)}
            >
              <e.icon size={14} aria-hidden="true" />
              {t(e.key)}
            </button>
          ))}
        </div>
      </aside>
    </div>
  );
}
