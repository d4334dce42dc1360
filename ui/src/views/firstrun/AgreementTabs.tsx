// The tab switch above an agreement document.
import * as Tabs from '@radix-ui/react-tabs';
import { useI18n } from '../../i18n/useI18n';
import { AgreementDocument } from './AgreementDocument';
import type { AgreementTab } from './agreements';
import css from './firstrun.module.css';

const LABELS: Record<AgreementTab, string> = {
  terms: 'app.agreement.terms',
  privacy: 'app.agreement.privacy',
  licenses: 'app.agreement.licenses',
};

export function AgreementTabs(props: {
  tabs: AgreementTab[];
  value: AgreementTab;
  onChange: (tab: AgreementTab) => void;
}) {
  const { t } = useI18n();
  return (
    <Tabs.Root value={props.value} onValueChange={(v) => props.onChange(v as AgreementTab)}>
      <Tabs.List className={css.tabs}>
        {props.tabs.map((tab) => (
          <Tabs.Trigger key={tab} value={tab} className={css.tab} data-tab={tab}>
            {t(LABELS[tab])}
          </Tabs.Trigger>
        ))}
      </Tabs.List>
      {props.tabs.map((tab) => (
        <Tabs.Content key={tab} value={tab}>
          <AgreementDocument tab={tab} />
        </Tabs.Content>
      ))}
    </Tabs.Root>
  );
}

export const agreementTitleKey = (tab: AgreementTab) => LABELS[tab];
