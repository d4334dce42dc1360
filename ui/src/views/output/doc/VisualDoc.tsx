// The visual mode of the document output tab: the book of the current project loaded into its
// edit session, the layout computed from it, the top bar (featured count, document format, save
// state, "Generate document"), the missing-shot banner, and the editor or the generate screen.
import { FileText, Settings2 } from 'lucide-react';
import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { api } from '../../../api/commands';
import type { BookSession } from '../../../book';
import { emitPageEvent, PAGE_EVENTS } from '../../../events/pageEvents';
import { useI18n } from '../../../i18n/useI18n';
import { presentationStore } from '../../../shell/presentation';
import { useCaseInfo, useCurrentProject, useOpenCaseDir } from '../../../stores/caseHooks';
import type { ProjectView } from '../../../stores/caseStore';
import { useStore } from '../../../stores/createStore';
import { trackWrite } from '../../../stores/pendingWrites';
import ui from '../../common/ui.module.css';
import { MissingShotsBanner } from '../../workspace/recovery/MissingShotsBanner';
import { useMissingShots } from '../../workspace/recovery/useMissingShots';
import { DocEditor } from './DocEditor';
import { useEditorProfile, type EditorProfile } from './docProfileTexts';
import { GenerateScreen } from '../generate/GenerateScreen';
import { useBookFollowUps } from './useBookFollowUps';
import { useBookLayout } from './useBookLayout';
import { useBookSession, type BookSessionData } from './useBookSession';
import { useLayoutContext } from './useLayoutContext';
import css from './docEditor.module.css';

export function VisualDoc({ modeSwitch }: { modeSwitch: ReactNode }) {
  const { t } = useI18n();
  const project = useCurrentProject();
  const caseName = useCaseInfo()?.name ?? '';
  const caseDir = useOpenCaseDir();
  const profile = useEditorProfile();
  const data = useBookSession(project, caseDir, caseName, profile);
  const recovery = useMissingShots(project);
  const presenting = useStore(presentationStore);
  const banner = <MissingShotsBanner state={recovery} presenting={presenting} />;
  if (!data.session)
    return (
      <div className={css.tab} data-testid="doc-output">
        <div className={css.topBar}>{modeSwitch}</div>
        {banner}
        <div className={ui.empty} data-testid="doc-loading">
          {data.loadError || t('doc.loading')}
        </div>
      </div>
    );
  return (
    <LoadedDoc
      key={data.session.projectId}
      session={data.session}
      data={data}
      project={project}
      caseName={caseName}
      profile={profile}
      modeSwitch={modeSwitch}
      banner={banner}
      presenting={presenting}
    />
  );
}

interface LoadedDocProps {
  session: BookSession;
  data: BookSessionData;
  project: ProjectView;
  caseName: string;
  profile: EditorProfile;
  modeSwitch: ReactNode;
  banner: ReactNode;
  presenting: boolean;
}

function LoadedDoc({ session, data, project, caseName, profile, modeSwitch, banner, presenting }: LoadedDocProps) {
  const { t } = useI18n();
  const state = useStore(session.store);
  const [generating, setGenerating] = useState(false);
  const [busy, setBusy] = useState(false);
  const [note, setNote] = useState('');
  const context = useLayoutContext({
    book: state.model,
    project,
    shots: data.shots,
    notes: data.notes,
    captions: data.captions,
    profile,
    refreshes: data.refreshes,
  });
  const timed = useBookLayout(state.model, context);
  const names = useMemo(() => ({ projectName: project.name, caseName }), [project.name, caseName]);
  useBookFollowUps(session, state.model, data.shots, profile.language, names);
  const featured = data.shots.filter((s) => s.featured).length;
  const { rereadShots } = data;
  const setShotFocus = useCallback(
    async (shotId: number, purpose: string, note: string) => {
      // Tracked, so that a close of the window waits until the shot has its texts.
      await trackWrite(api.shotSetFocus(shotId, purpose, note));
      await rereadShots();
    },
    [rereadShots],
  );
  const onRefreshed = (count: number) => {
    setNote(t('doc.refresh.count', { n: count }));
    setTimeout(() => setNote(''), 1800);
  };

  return (
    <div
      className={css.tab}
      data-testid="doc-output"
      data-pages={timed?.layout.pages.length ?? 0}
      data-layout-seq={timed?.seq ?? 0}
      data-layout-ms={timed ? timed.ms.toFixed(1) : ''}
      data-layout-at={timed ? timed.at.toFixed(1) : ''}
    >
      <div className={css.topBar}>
        {modeSwitch}
        <span className={css.kpi} data-testid="doc-featured-count">
          {t('doc.kpi.featured', { n: featured })}
        </span>
        <span className={ui.spacer} />
        {note && (
          <span className={css.note} data-testid="doc-note">
            {note}
          </span>
        )}
        <button
          type="button"
          className={`${ui.btn} ${ui.small} ${ui.ghost}`}
          title={t('doc.format.hint')}
          onClick={() => emitPageEvent(PAGE_EVENTS.gotoAppSettings, { section: 'lang' })}
          data-testid="doc-format"
        >
          <Settings2 size={14} />
          {t('doc.format')}
        </button>
        <span className={css.saveState} data-testid="doc-save-state" data-state={state.saveState}>
          {state.saveState === 'saving' ? t('doc.saving') : t('doc.saved')}
        </span>
        <button
          type="button"
          className={`${ui.btn} ${ui.small} ${ui.primary}`}
          disabled={presenting || busy}
          onClick={() => setGenerating(true)}
          data-testid="doc-generate"
        >
          <FileText size={14} />
          {t('gen.title')}
        </button>
      </div>
      {banner}
      {generating ? (
        <GenerateScreen
          projectId={project.id}
          session={session}
          context={context}
          layout={timed?.layout ?? null}
          shots={data.shots}
          onBack={() => setGenerating(false)}
          onBusy={setBusy}
        />
      ) : (
        <DocEditor
          session={session}
          layout={timed?.layout ?? null}
          context={context}
          shots={data.shots}
          notes={data.notes}
          presenting={presenting}
          loadError={data.loadError}
          refresh={data.refresh}
          onRefreshed={onRefreshed}
          setShotFocus={setShotFocus}
        />
      )}
    </div>
  );
}
