// The agreement viewer: the three documents to read again at any time, with their version.
import { useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { Modal } from '../common/Modal';
import ui from '../common/ui.module.css';
import { AGREEMENT_VERSION, type AgreementTab } from './agreements';
import { AgreementTabs, agreementTitleKey } from './AgreementTabs';
import css from './firstrun.module.css';

export default function AgreementViewer(props: { tab: AgreementTab; onClose: () => void }) {
  const { t } = useI18n();
  const [tab, setTab] = useState<AgreementTab>(props.tab);
  return (
    <Modal
      title={t(agreementTitleKey(tab))}
      onClose={props.onClose}
      width={640}
      testId="agreement-viewer"
      footer={
        <>
          <span className={`${css.docFooter} ${css.footLeft}`}>
            {t('agreement.footer', { version: AGREEMENT_VERSION })}
          </span>
          <button type="button" className={ui.btn} onClick={props.onClose}>
            {t('app.close')}
          </button>
        </>
      }
    >
      <AgreementTabs tabs={['terms', 'privacy', 'licenses']} value={tab} onChange={setTab} />
    </Modal>
  );
}
