// The rule export's session for the panel's life, and the settings follow-ups: empty headers
// filled with the project name on mount, the longest edge kept in step with the largest picture
// side, and the suggested longest edge applied once when it first becomes known.
import { useEffect, useRef, useState } from 'react';
import { currentProject, type ProjectView } from '../../../stores/caseStore';
import { RuleExportSession } from './ruleSession';
import {
  compressGroup,
  layoutGroup,
  withHeadersFilled,
  withLargestKnown,
  withMaxEdge,
  withResPct,
  type SettingGroup,
  type CompressSet,
} from './ruleSettings';
import { saveSettingGroup } from './settingsSave';

/** The session and the moment the panel was created (for the timing marks). */
export function useRuleSession(): { session: RuleExportSession; created: number } {
  const [created] = useState(() => performance.now());
  const [session] = useState(() => new RuleExportSession());
  useEffect(() => {
    RuleExportSession.timing('view-mount', created);
    const { stop, loaded } = session.start();
    void loaded.then(() => RuleExportSession.timing('loadMeta-done', created));
    return stop;
  }, [session, created]);
  return { session, created };
}

const sameSet = (a: CompressSet, b: CompressSet) =>
  a.format === b.format && a.quality === b.quality && a.maxWidth === b.maxWidth && a.resPct === b.resPct;

function storeIfChanged(g: SettingGroup<CompressSet>, next: SettingGroup<CompressSet>) {
  if (!sameSet(g.simple, next.simple) || !sameSet(g.advanced, next.advanced)) saveSettingGroup('compress', next);
}

export function useSettingsFollowUps(project: ProjectView, largest: number, suggestedEdge: number): void {
  const seenLargest = useRef(0);
  const suggestedApplied = useRef(false);

  useEffect(() => {
    const filled = withHeadersFilled(layoutGroup(currentProject().setting), project.name);
    if (filled) saveSettingGroup('layout', filled);
    // Once per project: the panel remounts with every project.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [project.id]);

  useEffect(() => {
    if (largest <= 0 || largest === seenLargest.current) return;
    // The store's copy: an earlier follow-up of this render may have changed it already.
    const g = compressGroup(currentProject().setting);
    const set = g[g.mode];
    const next = seenLargest.current === 0 ? withLargestKnown(set, largest) : withResPct(set, set.resPct, largest);
    seenLargest.current = largest;
    storeIfChanged(g, { ...g, [g.mode]: next });
  }, [largest]);

  useEffect(() => {
    if (suggestedEdge <= 0 || suggestedApplied.current || largest <= 0) return;
    suggestedApplied.current = true;
    const g = compressGroup(currentProject().setting);
    storeIfChanged(g, { ...g, simple: withMaxEdge(g.simple, suggestedEdge, largest) });
  }, [suggestedEdge, largest]);
}
