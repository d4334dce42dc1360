// A labelled slider from 10 to 100 with its value written beside it.
import ui from '../../common/ui.module.css';
import css from './rule.module.css';

export function RangeField(props: {
  label: string;
  value: number;
  shown: string;
  onChange: (value: number) => void;
  disabled?: boolean;
  testId?: string;
}) {
  return (
    <label className={ui.field}>
      <span className={ui.label}>{props.label}</span>
      <span className={css.slider}>
        <input
          type="range"
          min={10}
          max={100}
          value={props.value}
          disabled={props.disabled}
          onChange={(e) => props.onChange(Number(e.target.value))}
          aria-label={props.label}
          data-testid={props.testId}
        />
        <span className={css.sliderValue}>{props.shown}</span>
      </span>
    </label>
  );
}
