// The inspector's small fields: text and text areas that commit when they lose the focus (and
// only when changed), check boxes, selects, sliders that commit when released, and hints.
import * as RadixSlider from '@radix-ui/react-slider';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useWindowFlush } from '../../../platform/useWindowFlush';
import ui from '../../common/ui.module.css';
import css from './controls.module.css';
import layout from './inspector.module.css';

const commitChanged = (f: { draft: string; value: string; onCommit: (text: string) => void }) => {
  if (f.draft !== f.value) f.onCommit(f.draft);
};

/**
 * A text kept as typed and handed to `onCommit` when it loses the focus (Enter too for one line),
 * when the field goes away or when the window closes while it is changed, so that nothing typed
 * is lost.
 */
export function TextField(props: {
  label: string;
  value: string;
  onCommit: (text: string) => void;
  placeholder?: string;
  multiline?: boolean;
  /** Without its own label (the caller labels a row of controls). */
  bare?: boolean;
  testId?: string;
}) {
  const { value, onCommit } = props;
  const [draft, setDraft] = useState(value);
  useEffect(() => setDraft(value), [value]);
  const latest = useRef({ draft, value, onCommit });
  latest.current = { draft, value, onCommit };
  useEffect(() => () => commitChanged(latest.current), []);
  useWindowFlush(() => commitChanged(latest.current));
  const commit = () => {
    if (draft !== value) onCommit(draft);
  };
  const common = {
    value: draft,
    placeholder: props.placeholder,
    onBlur: commit,
    'aria-label': props.label,
    'data-testid': props.testId,
  };
  const control = props.multiline ? (
    <textarea className={ui.textarea} rows={3} {...common} onChange={(e) => setDraft(e.target.value)} />
  ) : (
    <input
      className={ui.input}
      {...common}
      onChange={(e) => setDraft(e.target.value)}
      onKeyDown={(e) => e.key === 'Enter' && commit()}
    />
  );
  if (props.bare) return control;
  return (
    <label className={ui.field}>
      <span className={ui.label}>{props.label}</span>
      {control}
    </label>
  );
}

export function CheckField(props: {
  label: string;
  checked: boolean;
  onChange: (on: boolean) => void;
  disabled?: boolean;
  testId?: string;
}) {
  return (
    <label className={css.check} data-disabled={props.disabled || undefined}>
      <input
        type="checkbox"
        checked={props.checked}
        disabled={props.disabled}
        onChange={(e) => props.onChange(e.target.checked)}
        data-testid={props.testId}
      />
      <span>{props.label}</span>
    </label>
  );
}

export function SelectField<V extends string>(props: {
  label: string;
  value: V;
  options: readonly { value: V; label: string }[];
  onChange: (value: V) => void;
  testId?: string;
}) {
  return (
    <label className={ui.field}>
      <span className={ui.label}>{props.label}</span>
      <select
        className={ui.select}
        value={props.value}
        onChange={(e) => props.onChange(e.target.value as V)}
        data-testid={props.testId}
      >
        {props.options.map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </select>
    </label>
  );
}

/** A slider that shows its value while dragged and commits once, when released. */
export function SliderField(props: {
  label: string;
  value: number;
  min: number;
  max: number;
  onCommit: (value: number) => void;
  /** Without its own label (the caller labels a row of controls). */
  bare?: boolean;
  testId?: string;
}) {
  const [shown, setShown] = useState(props.value);
  useEffect(() => setShown(props.value), [props.value]);
  const slider = (
    <span className={css.sliderRow}>
      <RadixSlider.Root
        className={css.slider}
        min={props.min}
        max={props.max}
        step={1}
        value={[shown]}
        onValueChange={([v]) => setShown(v)}
        onValueCommit={([v]) => v !== props.value && props.onCommit(v)}
        data-testid={props.testId}
      >
        <RadixSlider.Track className={css.track}>
          <RadixSlider.Range className={css.range} />
        </RadixSlider.Track>
        <RadixSlider.Thumb className={css.thumb} aria-label={props.label} />
      </RadixSlider.Root>
      <span className={css.sliderValue} data-testid={props.testId && `${props.testId}-value`}>
        {shown}
      </span>
    </span>
  );
  if (props.bare) return slider;
  return (
    <div className={ui.field}>
      <span className={ui.label}>{props.label}</span>
      {slider}
    </div>
  );
}

export const Hint = ({ children }: { children: ReactNode }) => <p className={`${ui.hint} ${css.hint}`}>{children}</p>;

/** Fields side by side where the pane is wide enough; `wide` for selects with long choices. */
export const Pair = ({ children, wide }: { children: ReactNode; wide?: boolean }) => (
  <div className={wide ? `${layout.pair} ${layout.pairWide}` : layout.pair}>{children}</div>
);
