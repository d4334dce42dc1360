// The current project of the case store, read again whenever `qorvex:project` fires.
import { useEffect, useState } from 'react';
import { onPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { currentProject, type ProjectView } from '../../stores/caseStore';

export function useCurrentProject(): ProjectView {
  const [project, setProject] = useState(currentProject);
  useEffect(() => onPageEvent(PAGE_EVENTS.project, () => setProject(currentProject())), []);
  return project;
}
