// React access to the open case's profile, refreshed on every `qorvex:project`.
import { useEffect, useState } from 'react';
import type { CaseInfo } from '../api/records';
import { onPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { currentCaseInfo } from './caseStore';

export function useCaseInfo(): CaseInfo | null {
  const [info, setInfo] = useState(currentCaseInfo);
  useEffect(() => onPageEvent(PAGE_EVENTS.project, () => setInfo(currentCaseInfo())), []);
  return info;
}
