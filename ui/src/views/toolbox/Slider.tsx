// A labelled range slider with its value shown (and a unit), as the compression settings use it.
import ui from '../common/ui.module.css';
import css from './toolbox.module.css';

export function Slider({
  label,
  hint,
  min,
  max,
  value,
  unit = '',
  fallback,
  onChange,
  disabled,
  name,
}: {
  label: string;
  hint?: string;
  min: number;
  max: number;
  value: number;
  unit?: string;
  fallback: number;
  onChange: (value: number) => void;
  disabled?: boolean;
  name: string;
}) {
  return (
    <label className={css.slider}>
      <span className={css.sliderHead}>
        <span className={ui.label}>{label}</span>
        <span className={css.sliderValue} data-field={`${name}-value`}>
          {value}
          {unit}
        </span>
      </span>
      <input
        type="range"
        min={min}
        max={max}
        value={value}
        disabled={disabled}
        data-field={name}
        onChange={(e) => {
          const n = Number.parseInt(e.target.value, 10);
          onChange(Number.isNaN(n) ? fallback : n);
        }}
      />
      {hint && <span className={ui.hint}>{hint}</span>}
    </label>
  );
}
