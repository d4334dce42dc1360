// The rule export: every shot of the current project laid out as a picture grid in the order of a
// rule, written as DOCX or PDF into the project's output folder. Settings and the first page on
// top, the generated files below; the progress overlay and the hash question while generating.
import { useEffect, useMemo, useRef } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { presentationStore } from '../../../shell/presentation';
import { absoluteCasePath, thumbsDir } from '../../../stores/caseStore';
import { useCurrentProject } from '../../../stores/caseHooks';
import { useStore } from '../../../stores/createStore';
import { MissingShotsBanner } from '../../workspace/recovery/MissingShotsBanner';
import type { MissingShotsState } from '../../workspace/recovery/useMissingShots';
import { CompressionPanel } from './CompressionPanel';
import { exportStatistics } from './generate';
import { GenerateBar } from './GenerateBar';
import { GeneratedFiles } from './GeneratedFiles';
import { HashMismatchDialog } from '../hashes/HashMismatchDialog';
import { LayoutPanel } from './LayoutPanel';
import { pageCount } from './pagePreview';
import { PagePreview, usePreviewPictures } from './PagePreview';
import { ProgressOverlay } from './ProgressOverlay';
import css from './rule.module.css';
import { RuleExportSession, type RuleState } from './ruleSession';
import { compressGroup, currentSet, layoutGroup } from './ruleSettings';
import { orderShots } from './shotOrder';
import { StatsCard } from './StatsCard';
import { useRuleSession, useSettingsFollowUps } from './useRuleExport';

function useMissingState(session: RuleExportSession, s: RuleState): MissingShotsState {
  return useMemo(
    () => ({
      missing: s.rows
        .filter((r) => !r.fileExists)
        .map((r) => ({ id: r.id, fileId: r.fileId, name: r.name, timeSecs: r.timeSecs })),
      busy: s.recovering,
      notice: '',
      reload: () => session.loadMeta(),
      recover: () => session.recover(),
      removeMissing: (shot) => session.removeMissing(shot),
    }),
    [session, s.rows, s.recovering],
  );
}

export function RuleExportPanel() {
  const { t } = useI18n();
  const { session, created: started } = useRuleSession();
  const s = useStore(session.store);
  const project = useCurrentProject();
  const presenting = useStore(presentationStore);
  const layouts = layoutGroup(project.setting);
  const layout = currentSet(layouts);
  const { stats, largest } = useMemo(() => exportStatistics(s.rows, s.extras, project), [s.rows, s.extras, project]);
  const ordered = useMemo(
    () => orderShots(s.rows, project.videos, layout.sortMode),
    [s.rows, project.videos, layout.sortMode],
  );
  useSettingsFollowUps(project, largest, stats.suggestedEdge);
  const total = s.rows.length + s.extras.length;
  const pages = pageCount(total, layout.cols, layout.rows);
  const preview = usePreviewPictures(
    ordered,
    s.extras,
    absoluteCasePath(thumbsDir(project)),
    layout.cols * layout.rows,
  );
  const missing = useMissingState(session, s);

  const flatReported = useRef(false);
  useEffect(() => {
    if (s.rows.length === 0 || flatReported.current) return;
    flatReported.current = true;
    RuleExportSession.timing('flatMeta-ready', started);
  }, [s.rows, started]);
  useEffect(() => {
    requestAnimationFrame(() => RuleExportSession.timing('first-paint', started));
  }, [started]);

  return (
    <div className={css.panel} data-testid="rule-export" data-loading={s.metaLoading ? '1' : '0'} data-shots={total}>
      <div className={css.head}>
        <h2 className={css.title}>{t('assemble.title')}</h2>
        <p className={css.lead}>{t('assemble.lead')}</p>
      </div>
      <MissingShotsBanner state={missing} presenting={presenting} />
      <div className={css.columns}>
        <div className={css.stack}>
          <StatsCard stats={stats} loading={s.metaLoading} loaded={s.metaCount} handAdded={s.extras.length} />
          <CompressionPanel
            group={compressGroup(project.setting)}
            largest={largest}
            suggestedEdge={stats.suggestedEdge}
          />
          <LayoutPanel group={layouts} projectName={project.name} />
        </div>
        <div className={css.stack}>
          <PagePreview layout={layout} pictures={preview} pages={pages} />
          <GenerateBar
            count={total}
            perPage={layout.cols * layout.rows}
            pages={pages}
            busy={s.busy}
            onGenerate={(kind) => void session.generate(kind)}
          />
        </div>
      </div>
      <GeneratedFiles session={session} files={s.files} loading={s.filesLoading} outDir={project.outDir} />
      {s.progress && <ProgressOverlay progress={s.progress} stopping={s.stopping} onStop={() => session.stop()} />}
      {s.mismatches && (
        <HashMismatchDialog
          mismatches={s.mismatches}
          onAnswer={(go) => session.answerMismatch(go)}
          testId="rule-hash"
        />
      )}
    </div>
  );
}

export default RuleExportPanel;
