// One row of a settings section: label and hint on the left, the control on the right.
import type { ReactNode } from 'react';
import ui from '../common/ui.module.css';
import css from './settings.module.css';

export function SettingRow(props: {
  label: string;
  hint?: ReactNode;
  children: ReactNode;
  wide?: boolean;
  htmlFor?: string;
}) {
  return (
    <div className={`${css.row} ${props.wide ? css.rowWide : ''}`}>
      <div className={css.rowText}>
        <label className={css.rowLabel} htmlFor={props.htmlFor}>
          {props.label}
        </label>
        {props.hint && <div className={css.rowHint}>{props.hint}</div>}
      </div>
      <div className={css.control}>{props.children}</div>
    </div>
  );
}

export function Select(props: {
  id: string;
  value: string;
  options: Array<[value: string, label: string]>;
  onChange: (value: string) => void;
}) {
  return (
    <select
      id={props.id}
      className={ui.select}
      value={props.value}
      onChange={(e) => props.onChange(e.target.value)}
      data-testid={props.id}
    >
      {props.options.map(([value, label]) => (
        <option key={value} value={value}>
          {label}
        </option>
      ))}
    </select>
  );
}

export function Section(props: { id: string; title: string; hint?: string; children: ReactNode }) {
  return (
    <section id={`settings-${props.id}`} data-section={props.id} className={css.section}>
      <h2 className={css.sectionTitle}>{props.title}</h2>
      {props.hint && <p className={css.sectionHint}>{props.hint}</p>}
      <div className={`${ui.card} ${css.rows}`}>{props.children}</div>
    </section>
  );
}
