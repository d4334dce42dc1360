// The compression settings of the project: in simple mode the suggested longest edge with the
// simple set's format and quality; in advanced mode format, quality, longest edge and the share
// of the resolution kept, the last two in step against the largest picture side.
import { ChevronDown, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import { ModeSwitch } from './ModeSwitch';
import { NumberField } from './NumberField';
import { RangeField } from './RangeField';
import css from './rule.module.css';
import {
  parseBounded,
  withCurrentSet,
  withMaxEdge,
  withResPct,
  type CompressSet,
  type SettingGroup,
} from './ruleSettings';
import { saveSettingGroup } from './settingsSave';

export function CompressionPanel(props: { group: SettingGroup<CompressSet>; largest: number; suggestedEdge: number }) {
  const { t } = useI18n();
  const [open, setOpen] = useState(true);
  const { group, largest } = props;
  const set = group[group.mode];
  const save = (next: CompressSet) => saveSettingGroup('compress', withCurrentSet(group, next));
  return (
    <section className={css.section} data-testid="rule-compress" data-mode={group.mode}>
      <div className={css.sectionHead}>
        <button type="button" className={css.sectionTitle} onClick={() => setOpen(!open)} aria-expanded={open}>
          {open ? <ChevronDown size={16} /> : <ChevronRight size={16} />}
          {t('assemble.compress.title')}
        </button>
        <ModeSwitch
          mode={group.mode}
          onMode={(mode) => saveSettingGroup('compress', { ...group, mode })}
          testId="rule-compress-mode"
        />
      </div>
      {open && group.mode === 'simple' && (
        <p className={ui.hint}>
          {t('assemble.compress.simple.hint', {
            edge: props.suggestedEdge,
            format: group.simple.format === 'png' ? 'PNG' : 'JPEG',
            quality: group.simple.quality,
          })}
        </p>
      )}
      {open && group.mode === 'advanced' && (
        <div className={css.fields}>
          <label className={ui.field}>
            <span className={ui.label}>{t('assemble.compress.format')}</span>
            <select
              className={ui.select}
              value={set.format}
              onChange={(e) => save({ ...set, format: e.target.value === 'png' ? 'png' : 'jpeg' })}
              data-testid="rule-compress-format"
            >
              <option value="jpeg">JPEG</option>
              <option value="png">PNG</option>
            </select>
          </label>
          <RangeField
            label={t('assemble.compress.quality')}
            value={set.quality}
            shown={String(set.quality)}
            disabled={set.format === 'png'}
            onChange={(quality) => save({ ...set, quality })}
          />
          <NumberField
            label={t('assemble.compress.maxWidth')}
            value={set.maxWidth}
            onCommit={(text) => save(withMaxEdge(set, Math.round(parseBounded(text, 0, 100_000, 0)), largest))}
            testId="rule-compress-edge"
          />
          <RangeField
            label={t('assemble.compress.resPct')}
            value={set.resPct}
            shown={`${set.resPct}%`}
            onChange={(p) => save(withResPct(set, p, largest))}
          />
          <button
            type="button"
            className={`${ui.btn} ${ui.small}`}
            disabled={props.suggestedEdge <= 0}
            onClick={() => save(withMaxEdge(set, props.suggestedEdge, largest))}
          >
            {t('assemble.compress.useSuggested')} ({props.suggestedEdge} px)
          </button>
        </div>
      )}
    </section>
  );
}
