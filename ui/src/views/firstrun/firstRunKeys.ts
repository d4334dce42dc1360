// Completion of the two first-run steps, remembered on this machine. The agreement key carries
// the version of the texts, so that new texts are accepted again.
import { readKey, writeKey } from '../../platform/localStore';

export const AGREEMENT_KEY = 'qorvex.agreement.v4-en';
export const SETUP_KEY = 'qorvex.setup.done.v1';

export const agreementAccepted = () => readKey(AGREEMENT_KEY) === '1';
export const setupDone = () => readKey(SETUP_KEY) === '1';
export const acceptAgreement = () => writeKey(AGREEMENT_KEY, '1');
export const finishSetup = () => writeKey(SETUP_KEY, '1');
