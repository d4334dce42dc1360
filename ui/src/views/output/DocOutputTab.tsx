// The document output tab of the case workspace: the rule export or the visual book editor
// (the default each time the tab opens), switched in its top bar, inside its error boundary.
import { useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { useCurrentProject } from '../../stores/caseHooks';
import ui from '../common/ui.module.css';
import { DocExportView } from './DocExportView';
import css from './doc/docEditor.module.css';
import { VisualDoc } from './doc/VisualDoc';
import RuleExportPanel from './rule/RuleExportPanel';

type Mode = 'doc' | 'rule';

function ModeSwitch({ mode, onMode }: { mode: Mode; onMode: (m: Mode) => void }) {
  const { t } = useI18n();
  return (
    <div className={css.modeSwitch} role="group" data-testid="doc-mode">
      {(['rule', 'doc'] as const).map((m) => (
        <button key={m} type="button" aria-pressed={mode === m} onClick={() => onMode(m)} data-testid={`doc-mode-${m}`}>
          {t(`doc.mode.${m}`)}
        </button>
      ))}
    </div>
  );
}

function DocOutput() {
  const { t } = useI18n();
  const project = useCurrentProject();
  const [mode, setMode] = useState<Mode>('doc');
  if (!project.id)
    return (
      <div className={ui.empty} data-testid="doc-no-project">
        {t('doc.noProject')}
      </div>
    );
  const modeSwitch = <ModeSwitch mode={mode} onMode={setMode} />;
  if (mode === 'doc') return <VisualDoc key={project.id} modeSwitch={modeSwitch} />;
  return (
    <div className={css.ruleMode}>
      <div className={css.topBar}>{modeSwitch}</div>
      <RuleExportPanel />
    </div>
  );
}

export default function DocOutputTab() {
  return (
    <DocExportView>
      <DocOutput />
    </DocExportView>
  );
}
