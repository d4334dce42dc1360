// The generate screen of the visual book editor: the way back, the book's scope, the start of the
// export and the cross-examination export, the pre-checks, the output settings, the progress of
// the export and the documents already generated in the output folder.
import { ChevronDown } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { bookShotIds } from '../../../book';
import { useI18n } from '../../../i18n/useI18n';
import { useOpenCaseDir } from '../../../stores/caseHooks';
import { useStore } from '../../../stores/createStore';
import ui from '../../common/ui.module.css';
import type { GenerateScreenProps } from '../doc/editorContract';
import { GeneratedFilesTable } from '../files/GeneratedFilesTable';
import { HashMismatchDialog } from '../hashes/HashMismatchDialog';
import { ChecksCard } from './ChecksCard';
import { defaultDocName, exportFileName } from './fileNames';
import css from './generate.module.css';
import { megabytes, type ExportRequest } from './generateSession';
import { OutputCard } from './OutputCard';
import { preChecks } from './preChecks';
import { ProgressPanel } from './ProgressPanel';
import { useGenerateSession, useNameParts, useOutputSettings } from './useGenerate';

export function GenerateScreen(props: GenerateScreenProps) {
  const { t } = useI18n();
  const { session, state, project, folder } = useGenerateSession(props.projectId, props.onBusy);
  const book = useStore(props.session.store, (s) => s.model);
  const caseDir = useOpenCaseDir();
  const parts = useNameParts(project.name);
  const { settings, change } = useOutputSettings();
  const [menuOpen, setMenuOpen] = useState(false);
  const actionsRef = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!menuOpen) return undefined;
    // The menu closes on a press outside it or on Escape.
    const outside = (e: PointerEvent) => {
      if (!actionsRef.current?.contains(e.target as Node)) setMenuOpen(false);
    };
    const escape = (e: KeyboardEvent) => e.key === 'Escape' && setMenuOpen(false);
    document.addEventListener('pointerdown', outside);
    document.addEventListener('keydown', escape);
    return () => {
      document.removeEventListener('pointerdown', outside);
      document.removeEventListener('keydown', escape);
    };
  }, [menuOpen]);

  const referenced = useMemo(() => bookShotIds(book), [book]);
  const defaultName = defaultDocName(parts);
  const layout = props.layout;
  const figures = {
    pages: layout?.pages.length ?? 0,
    images: referenced.length,
    sections: layout?.sections.length ?? 0,
  };
  const checks = preChecks({
    referenced,
    present: state.present,
    sections: figures.sections,
    pages: figures.pages,
    tocEntries: layout?.headings.length ?? 0,
    name: settings.name === '' ? defaultName : settings.name,
    folder,
    writable: state.writable === true,
  });

  const request = (): ExportRequest => ({
    book: props.session,
    shots: props.shots,
    context: props.context,
    project,
    caseDir,
    folder,
    projectName: project.name,
    caseBookTitle: parts.caseBookTitle,
    print: { compress: settings.compress, dpi: settings.dpi },
    openAfter: settings.openAfter,
    fileName: (format) => exportFileName(settings.name, parts, format),
  });
  const crossDisabled = state.busy || state.crossCount === 0;

  return (
    <div className={css.screen} data-testid="gen-screen" data-pages={figures.pages} data-busy={state.busy}>
      <div className={css.top}>
        <button type="button" className={`${ui.btn} ${ui.ghost}`} onClick={props.onBack} data-testid="gen-back">
          {t('gen.back')}
        </button>
        <h2 className={css.title}>{t('gen.title')}</h2>
        <span className={css.scope} data-testid="gen-scope">
          {t('gen.scope', { n: figures.sections })} · {t('gen.pages', { n: figures.pages })}
        </span>
        <div className={css.topActions} ref={actionsRef}>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={state.busy}
            onClick={() => void session.exportBook(settings.format, request())}
            data-testid="gen-start"
          >
            {t('gen.start.book')} · {settings.format.toUpperCase()}
          </button>
          <button
            type="button"
            className={ui.btn}
            aria-expanded={menuOpen}
            onClick={() => setMenuOpen((o) => !o)}
            data-testid="gen-more"
          >
            {t('gen.more')}
            <ChevronDown size={14} />
          </button>
          {menuOpen && (
            <div className={css.menu} role="menu">
              <button
                type="button"
                role="menuitem"
                className={css.menuItem}
                disabled={crossDisabled}
                title={state.crossCount === 0 ? t('gen.cross.empty') : t('gen.cross.hint')}
                onClick={() => {
                  setMenuOpen(false);
                  void session.exportCross(request());
                }}
                data-testid="gen-start-cross"
              >
                {t('gen.start.cross')}
                <span className={css.count}>{state.crossCount}</span>
              </button>
            </div>
          )}
        </div>
      </div>
      <div className={`${ui.notice} ${ui.noticeInfo}`}>{t('gen.banner')}</div>
      {state.error && (
        <div className={`${ui.notice} ${ui.noticeErr}`} role="alert" data-testid="gen-error">
          {state.error}
        </div>
      )}
      {state.mismatches && (
        <HashMismatchDialog
          mismatches={state.mismatches}
          onAnswer={(go) => session.answerMismatch(go)}
          testId="gen-hash"
        />
      )}
      {state.progress && (
        <ProgressPanel
          progress={state.progress}
          busy={state.busy}
          stopping={state.stopping}
          onStop={() => session.stop()}
          onClose={() => session.closeProgress()}
          onOpen={(path) => session.openFile(path)}
          onFolder={(path) => session.openFolder(path)}
        />
      )}
      <div className={css.columns}>
        <ChecksCard checks={checks} />
        <OutputCard
          settings={settings}
          onChange={change}
          defaultName={defaultName}
          folder={folder}
          figures={figures}
          disabled={state.busy}
        />
      </div>
      <GeneratedFilesTable
        files={state.files}
        loading={state.filesLoading}
        outDir={folder}
        testId="gen"
        sizeText={megabytes}
        onRefresh={() => void session.loadFiles()}
        onOpen={(f) => session.openFile(f.path)}
        onFolder={(f) => session.openFolder(f.path)}
        onDelete={(f) => void session.deleteFile(f)}
      />
    </div>
  );
}
