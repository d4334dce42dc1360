// A number field with − and + buttons: a typed value is rounded to the step and clamped when the
// field loses the focus, Enter is pressed or the window closes; an empty field gives no value; the
// buttons are disabled at the bounds.
import { Minus, Plus } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { useWindowFlush } from '../../../platform/useWindowFlush';
import ui from '../../common/ui.module.css';
import css from './controls.module.css';
import { parseStepper, stepBy, type StepBounds } from './stepper';

const shownText = (v: number | undefined) => (v === undefined ? '' : String(v));

export function Stepper(props: {
  label: string;
  value: number | undefined;
  bounds: StepBounds;
  onChange: (value: number | undefined) => void;
  placeholder?: string;
  disabled?: boolean;
  testId?: string;
}) {
  const { t } = useI18n();
  const { value, bounds, onChange } = props;
  const [draft, setDraft] = useState(shownText(value));
  useEffect(() => setDraft(shownText(value)), [value]);
  const commit = () => {
    const next = parseStepper(draft, bounds);
    if (next === null || next === value) {
      setDraft(shownText(value));
      return;
    }
    // An empty field shows the value again unless the owner takes "no value" (the effect above).
    setDraft(shownText(next ?? value));
    onChange(next);
  };
  // A number typed and not yet committed is committed when the window closes.
  useWindowFlush(() => draft !== shownText(value) && commit());
  const step = (direction: 1 | -1) => onChange(stepBy(value, direction, bounds));
  return (
    <label className={ui.field}>
      <span className={ui.label}>{props.label}</span>
      <span className={css.stepper} data-testid={props.testId}>
        <button
          type="button"
          className={css.stepBtn}
          onClick={() => step(-1)}
          disabled={props.disabled || (value !== undefined && value <= bounds.min)}
          aria-label={t('doc.stepper.down')}
          data-testid={props.testId && `${props.testId}-down`}
        >
          <Minus size={14} />
        </button>
        <input
          className={css.stepInput}
          inputMode="decimal"
          value={draft}
          placeholder={props.placeholder}
          disabled={props.disabled}
          onChange={(e) => setDraft(e.target.value)}
          onBlur={commit}
          onKeyDown={(e) => e.key === 'Enter' && commit()}
          aria-label={props.label}
          data-testid={props.testId && `${props.testId}-input`}
        />
        <button
          type="button"
          className={css.stepBtn}
          onClick={() => step(1)}
          disabled={props.disabled || (value !== undefined && value >= bounds.max)}
          aria-label={t('doc.stepper.up')}
          data-testid={props.testId && `${props.testId}-up`}
        >
          <Plus size={14} />
        </button>
      </span>
    </label>
  );
}
