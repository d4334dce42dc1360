// A number typed into a settings field: kept as typed while editing and given to `onCommit` when
// the field loses the focus or Enter is pressed (the caller parses and bounds it).
import { useEffect, useState } from 'react';
import ui from '../../common/ui.module.css';

export function NumberField(props: {
  label: string;
  value: number;
  onCommit: (text: string) => void;
  testId?: string;
  disabled?: boolean;
}) {
  const [draft, setDraft] = useState(String(props.value));
  useEffect(() => setDraft(String(props.value)), [props.value]);
  const commit = () => {
    if (draft !== String(props.value)) props.onCommit(draft);
  };
  return (
    <label className={ui.field}>
      <span className={ui.label}>{props.label}</span>
      <input
        className={ui.input}
        inputMode="decimal"
        value={draft}
        disabled={props.disabled}
        onChange={(e) => setDraft(e.target.value)}
        onBlur={commit}
        onKeyDown={(e) => e.key === 'Enter' && commit()}
        data-testid={props.testId}
      />
    </label>
  );
}
