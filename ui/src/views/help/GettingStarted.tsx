// The help centre's first sections: what the program does, the quick start, the core concepts
// and the workflow.
import { TriangleAlert } from 'lucide-react';
import type { ReactNode } from 'react';
import { useI18n } from '../../i18n/useI18n';
import ui from '../common/ui.module.css';
import css from './help.module.css';
import { runAction } from './helpActions';
import {
  CONCEPTS,
  FLOW_STEPS,
  INTRO_CHIPS,
  INTRO_FLOW,
  QUICK_STEPS,
  sectionTitle,
  type HelpAction,
  type SectionId,
} from './helpContent';

export function HelpSection({ id, children }: { id: SectionId; children: ReactNode }) {
  const { t } = useI18n();
  return (
    <section className={css.section} data-help-section={id}>
      <h2 className={css.sectionTitle}>{t(sectionTitle(id))}</h2>
      {children}
    </section>
  );
}

function Steps({
  steps,
  title,
  desc,
}: {
  steps: Array<{ n: number; action?: HelpAction }>;
  title: (n: number) => string;
  desc: (n: number) => string;
}) {
  const { t } = useI18n();
  return (
    <ol className={css.steps}>
      {steps.map(({ n, action }) => (
        <li key={n} className={css.step}>
          <span className={css.stepNo}>{n}</span>
          <div className={css.stepBody}>
            <div className={css.stepTitle}>{t(title(n))}</div>
            <div className={css.stepDesc}>{t(desc(n))}</div>
          </div>
          {action && (
            <button type="button" className={`${ui.btn} ${ui.small}`} onClick={() => runAction(action)}>
              {t(action === 'capture' ? 'help.action.to.player' : 'help.action.to.export')}
            </button>
          )}
        </li>
      ))}
    </ol>
  );
}

export function GettingStarted() {
  const { t } = useI18n();
  return (
    <>
      <HelpSection id="intro">
        <p className={css.p}>{t('help.intro.p1')}</p>
        <p className={css.p}>{t('help.intro.p2')}</p>
        <div className={css.chips}>
          {INTRO_CHIPS.map((n) => (
            <span key={n} className={ui.chip}>
              {t(`help.intro.t${n}`)}
            </span>
          ))}
        </div>
        <div className={`${ui.notice} ${ui.noticeWarn} ${css.boundary}`}>
          <TriangleAlert size={16} className={css.noticeIcon} aria-hidden="true" />
          <span>{t('help.intro.boundary')}</span>
        </div>
        <ul className={css.introFlow}>
          {INTRO_FLOW.map(([Icon, n]) => (
            <li key={n}>
              <Icon size={16} className={css.introIcon} aria-hidden="true" />
              {t(`help.intro.flow${n}`)}
            </li>
          ))}
        </ul>
      </HelpSection>
      <HelpSection id="overview">
        <Steps steps={QUICK_STEPS} title={(n) => `help.step${n}.title`} desc={(n) => `help.step${n}.desc`} />
      </HelpSection>
      <HelpSection id="concept">
        <div className={css.concepts}>
          {CONCEPTS.map((c) => (
            <div key={c} className={`${ui.card} ${css.concept}`}>
              <div className={css.conceptName}>{t(`help.concept.${c}.n`)}</div>
              <div className={css.conceptBody}>{t(`help.concept.${c}.b`)}</div>
            </div>
          ))}
        </div>
        <div className={css.chain}>{t('help.concept.chain')}</div>
      </HelpSection>
      <HelpSection id="flow">
        <Steps steps={FLOW_STEPS} title={(n) => `help.flow.${n}.t`} desc={(n) => `help.flow.${n}.d`} />
      </HelpSection>
    </>
  );
}
