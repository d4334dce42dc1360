// The first-run steps over the frame: the agreement gate until the agreements are accepted, then
// the setup dialog until setup is done; nothing on later starts.
import { useState } from 'react';
import { AgreementGate } from './AgreementGate';
import { agreementAccepted, setupDone } from './firstRunKeys';
import { SetupDialog } from './SetupDialog';

type Step = 'gate' | 'setup' | 'none';

const dueStep = (): Step => (!agreementAccepted() ? 'gate' : !setupDone() ? 'setup' : 'none');

export default function FirstRun() {
  const [step, setStep] = useState<Step>(dueStep);
  if (step === 'gate') return <AgreementGate onAccepted={() => setStep(dueStep())} />;
  if (step === 'setup') return <SetupDialog onDone={() => setStep('none')} />;
  return null;
}
