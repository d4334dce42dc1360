// The case library page: the open case, the library's other cases with search and sort, and the
// actions new, import and change library folder.
import { FolderCog, FolderInput, FolderTree, Plus, RefreshCw, Search } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { presentationStore } from '../../shell/presentation';
import { useStore } from '../../stores/createStore';
import { useOpenCaseDir } from '../../stores/caseHooks';
import { useNotices } from '../common/Notices';
import ui from '../common/ui.module.css';
import { CaseCard } from './CaseCard';
import css from './library.module.css';
import { LibraryDialogs } from './LibraryDialogs';
import { filterCases, lastComponent, sortCases, type CaseSort } from './naming';
import { useCaseLibrary } from './useCaseLibrary';
import { useLibraryFlows } from './useLibraryFlows';

export default function CaseLibrary({ onOpenWorkspace }: { onOpenWorkspace: () => void }) {
  const { t } = useI18n();
  const presenting = useStore(presentationStore);
  const { entries, stats, root, warning, rescan } = useCaseLibrary();
  const { notify } = useNotices();
  const [query, setQuery] = useState('');
  const [sort, setSort] = useState<CaseSort>('recent');
  const flows = useLibraryFlows({ count: entries?.length ?? 0, root, notify, onOpened: onOpenWorkspace });
  const openDir = useOpenCaseDir();
  const current = entries?.find((e) => e.dir === openDir);
  const others = useMemo(
    () =>
      sortCases(
        filterCases(
          (entries ?? []).filter((e) => e !== current),
          query,
        ),
        sort,
      ),
    [entries, current, query, sort],
  );
  const otherCount = (entries?.length ?? 0) - (current ? 1 : 0);
  const card = (e: NonNullable<typeof current>) => (
    <CaseCard
      key={e.dir}
      entry={e}
      stats={stats[e.dir]}
      current={e === current}
      busy={flows.busy}
      presenting={presenting}
      onOpen={() => void flows.open(e)}
      onArchive={() => void flows.archive(e)}
      onDelete={() => flows.remove(e)}
    />
  );
  const toolButton = (onClick: () => void, Icon: typeof Plus, key: string, primary = false) => (
    <button
      type="button"
      className={`${ui.btn} ${primary ? ui.primary : ''}`}
      disabled={flows.busy || presenting}
      onClick={onClick}
      data-action={key}
    >
      <Icon size={16} />
      {t(`cases.toolbar.${key}`)}
    </button>
  );

  return (
    <div className={ui.page} data-testid="case-library">
      <header className={ui.pageHead}>
        <div className={css.headText}>
          <h1 className={ui.pageTitle}>{t('app.module.cases')}</h1>
          <p className={ui.pageSub} data-testid="library-stats">
            {t('cases.toolbar.stats', { count: entries?.length ?? 0, current: openDir ? lastComponent(openDir) : '—' })}
          </p>
          {root && (
            <div className={css.rootLine} title={root}>
              <FolderTree size={14} />
              <span className={`${ui.mono} ${ui.ellipsis}`} data-testid="library-root">
                {root}
              </span>
            </div>
          )}
        </div>
        <div className={css.headActions}>
          {toolButton(flows.changeRoot, FolderCog, 'change.root')}
          {toolButton(flows.importCase, FolderInput, 'import')}
          {toolButton(flows.newCase, Plus, 'new', true)}
        </div>
      </header>
      {warning && <div className={`${ui.notice} ${ui.noticeWarn} ${css.banner}`}>{warning}</div>}
      {current && card(current)}
      {entries === null ? (
        <div className={ui.empty}>{t('cases.list.scanning')}</div>
      ) : entries.length === 0 ? (
        <div className={`${ui.card} ${ui.empty}`} data-testid="library-empty">
          <FolderTree size={36} strokeWidth={1.4} />
          <div className={ui.emptyTitle}>{t('cases.list.empty.title')}</div>
          <div>{t('cases.list.empty')}</div>
          {toolButton(flows.newCase, Plus, 'new', true)}
        </div>
      ) : (
        <section>
          <div className={css.othersHead}>
            <h2 className={css.othersTitle}>{t('cases.others.title')}</h2>
            <span className={`${ui.chip} ${ui.chipMuted}`}>{otherCount}</span>
            <span className={ui.spacer} />
            <label className={css.search}>
              <Search size={15} />
              <input
                className={ui.input}
                value={query}
                placeholder={t('cases.search.placeholder')}
                onChange={(e) => setQuery(e.target.value)}
                aria-label={t('cases.search.placeholder')}
              />
            </label>
            <select
              className={`${ui.select} ${css.sort}`}
              value={sort}
              onChange={(e) => setSort(e.target.value as CaseSort)}
              aria-label={t('cases.sort.label')}
            >
              {(['recent', 'name', 'created'] as const).map((s) => (
                <option key={s} value={s}>
                  {t(`cases.sort.${s}`)}
                </option>
              ))}
            </select>
            <button
              type="button"
              className={`${ui.btn} ${ui.iconBtn}`}
              onClick={() => void rescan()}
              title={t('cases.toolbar.rescan')}
              aria-label={t('cases.toolbar.rescan')}
            >
              <RefreshCw size={15} />
            </button>
          </div>
          {others.length > 0 ? (
            <div className={css.grid}>{others.map(card)}</div>
          ) : (
            <div className={`${ui.card} ${ui.empty}`}>
              {query.trim() ? t('cases.search.empty', { query: query.trim() }) : t('cases.others.empty')}
            </div>
          )}
        </section>
      )}
      <LibraryDialogs flows={flows} />
    </div>
  );
}
