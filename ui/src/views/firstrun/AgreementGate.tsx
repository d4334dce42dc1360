// The agreement gate of the first start: the terms and the privacy policy, the optional
// diagnostics consent and the acceptance. Quitting closes the window and stores nothing.
import { useEffect, useState } from 'react';
import { api } from '../../api/commands';
import { ignoreFailure } from '../../api/ignoreFailure';
import { useI18n } from '../../i18n/useI18n';
import { shell } from '../../platform/shell';
import { trackWrite } from '../../stores/pendingWrites';
import { Modal } from '../common/Modal';
import ui from '../common/ui.module.css';
import { AppMark } from '../../shell/AppMark';
import type { AgreementTab } from './agreements';
import { AgreementTabs } from './AgreementTabs';
import css from './firstrun.module.css';
import { acceptAgreement } from './firstRunKeys';

export function AgreementGate({ onAccepted }: { onAccepted: () => void }) {
  const { t } = useI18n();
  const [tab, setTab] = useState<AgreementTab>('terms');
  const [diagnostics, setDiagnostics] = useState(false);
  const [agreed, setAgreed] = useState(false);

  useEffect(() => {
    let live = true;
    void api.diagConsentGet().then((v) => live && setDiagnostics(v === true));
    return () => {
      live = false;
    };
  }, []);

  const start = () => {
    // Tracked, so that closing the window right after Start waits for the consent to be stored.
    void ignoreFailure(trackWrite(api.diagConsentSet(diagnostics)), 'the consent is asked again in the settings');
    acceptAgreement();
    onAccepted();
  };

  return (
    <Modal
      title={
        <span className={css.brand}>
          <AppMark className={css.logo} />
          {t('firstrun.title', { app: t('app.name') })}
        </span>
      }
      lead={t('firstrun.subtitle')}
      width={680}
      testId="agreement-gate"
      footer={
        <>
          <button
            type="button"
            className={`${ui.btn} ${css.footLeft}`}
            onClick={() => void ignoreFailure(shell.close(), 'the window may already be closing')}
            data-testid="firstrun-exit"
          >
            {t('firstrun.exit')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={!agreed}
            onClick={start}
            data-testid="firstrun-start"
          >
            {t('firstrun.start')}
          </button>
        </>
      }
    >
      <AgreementTabs tabs={['terms', 'privacy']} value={tab} onChange={setTab} />
      <div className={css.checks}>
        <label className={css.check}>
          <input
            type="checkbox"
            checked={diagnostics}
            onChange={(e) => setDiagnostics(e.target.checked)}
            data-testid="firstrun-diag"
          />
          <span>{t('firstrun.diag.consent')}</span>
        </label>
        <label className={css.check}>
          <input
            type="checkbox"
            checked={agreed}
            onChange={(e) => setAgreed(e.target.checked)}
            data-testid="firstrun-agree"
          />
          <span>{t('firstrun.agree')}</span>
        </label>
      </div>
    </Modal>
  );
}
