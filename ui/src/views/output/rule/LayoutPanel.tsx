// The page layout of the project's rule export: grid, header, order and, in advanced mode,
// margins, fill, numbering and the filling direction. Every change is stored at once; the open
// state of the section is remembered.
import { ChevronDown, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { readKey, writeKey } from '../../../platform/localStore';
import { Switch } from '../../common/Switch';
import ui from '../../common/ui.module.css';
import { ModeSwitch } from './ModeSwitch';
import { NumberField } from './NumberField';
import css from './rule.module.css';
import {
  parseBounded,
  SORT_MODES,
  switchLayoutMode,
  withCurrentSet,
  type LayoutSet,
  type SettingGroup,
} from './ruleSettings';
import { saveSettingGroup } from './settingsSave';

const OPEN_KEY = 'qorvex.assembleUi.layoutOpen';
const SORT_KEYS = {
  pointAsc: 'assemble.sort.point.asc',
  pointDesc: 'assemble.sort.point.desc',
  nameAsc: 'assemble.sort.name.asc',
  nameDesc: 'assemble.sort.name.desc',
} as const;
const GRID = [1, 2, 3, 4, 5, 6];
type Flag = 'showPageNo' | 'showTotalPages' | 'showFileName' | 'verticalFirst' | 'landscape' | 'evidenceList';
const SIMPLE_FLAGS: Flag[] = ['landscape', 'evidenceList'];
const ADVANCED_FLAGS: Flag[] = ['showPageNo', 'showTotalPages', 'showFileName', 'verticalFirst', ...SIMPLE_FLAGS];

export function LayoutPanel({ group, projectName }: { group: SettingGroup<LayoutSet>; projectName: string }) {
  const { t } = useI18n();
  const [open, setOpen] = useState(() => readKey(OPEN_KEY) !== '0');
  const set = group[group.mode];
  const save = (patch: Partial<LayoutSet>) => saveSettingGroup('layout', withCurrentSet(group, { ...set, ...patch }));
  const toggleOpen = () => {
    writeKey(OPEN_KEY, open ? '0' : '1');
    setOpen(!open);
  };
  const gridSelect = (key: 'cols' | 'rows') => (
    <label className={ui.field}>
      <span className={ui.label}>{t(`assemble.layout.${key}`)}</span>
      <select
        className={ui.select}
        value={set[key]}
        onChange={(e) => save({ [key]: Number(e.target.value) })}
        data-testid={`rule-layout-${key}`}
      >
        {GRID.map((n) => (
          <option key={n} value={n}>
            {n}
          </option>
        ))}
      </select>
    </label>
  );
  const advanced = group.mode === 'advanced';
  return (
    <section className={css.section} data-testid="rule-layout" data-mode={group.mode}>
      <div className={css.sectionHead}>
        <button type="button" className={css.sectionTitle} onClick={toggleOpen} aria-expanded={open}>
          {open ? <ChevronDown size={16} /> : <ChevronRight size={16} />}
          {t('assemble.layout.title')}
        </button>
        <ModeSwitch
          mode={group.mode}
          onMode={(mode) => saveSettingGroup('layout', switchLayoutMode(group, mode, projectName))}
          testId="rule-layout-mode"
        />
      </div>
      {open && (
        <>
          <div className={css.fields}>
            {gridSelect('cols')}
            {gridSelect('rows')}
            <label className={ui.field}>
              <span className={ui.label}>{t('assemble.layout.sort')}</span>
              <select
                className={ui.select}
                value={set.sortMode}
                onChange={(e) => save({ sortMode: e.target.value as LayoutSet['sortMode'] })}
                data-testid="rule-layout-sort"
              >
                {SORT_MODES.map((m) => (
                  <option key={m} value={m}>
                    {t(SORT_KEYS[m])}
                  </option>
                ))}
              </select>
            </label>
            {advanced && (
              <>
                <NumberField
                  label={t('assemble.layout.margin')}
                  value={set.marginPt}
                  onCommit={(v) => save({ marginPt: parseBounded(v, 10, 100, 30) })}
                />
                <NumberField
                  label={t('assemble.layout.fill')}
                  value={set.fillPct}
                  onCommit={(v) => save({ fillPct: parseBounded(v, 80, 100, 95) })}
                />
                <NumberField
                  label={t('assemble.layout.pageStart')}
                  value={set.pageStart}
                  onCommit={(v) => save({ pageStart: Math.round(parseBounded(v, 1, 9999, 1)) })}
                />
              </>
            )}
            <label className={`${ui.field} ${css.wide}`}>
              <span className={ui.label}>{t('assemble.layout.header')}</span>
              <input
                className={ui.input}
                value={set.headerText}
                onChange={(e) => save({ headerText: e.target.value })}
                data-testid="rule-layout-header"
              />
            </label>
          </div>
          <div className={css.toggles}>
            {(advanced ? ADVANCED_FLAGS : SIMPLE_FLAGS).map((flag) => (
              <label key={flag} className={css.toggle}>
                <Switch
                  checked={set[flag]}
                  onChange={(on) => save({ [flag]: on })}
                  label={t(`assemble.layout.${flag}`)}
                  testId={`rule-layout-${flag}`}
                />
                <span>{t(`assemble.layout.${flag}`)}</span>
              </label>
            ))}
          </div>
        </>
      )}
    </section>
  );
}
