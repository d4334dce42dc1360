// A text field edited in place: Enter (unless an input method is composing) and leaving the field
// save, Escape cancels. The field takes the focus and selects its text when shown.
import { useEffect, useRef, useState } from 'react';

interface Props {
  initial: string;
  onSave: (value: string) => void;
  onCancel: () => void;
  placeholder?: string;
  className?: string;
  testId?: string;
  maxLength?: number;
  saveOnBlur?: boolean;
}

export function InlineEdit({
  initial,
  onSave,
  onCancel,
  placeholder,
  className,
  testId,
  maxLength,
  saveOnBlur = true,
}: Props) {
  const [value, setValue] = useState(initial);
  const ref = useRef<HTMLInputElement>(null);
  const settled = useRef(false);
  useEffect(() => {
    ref.current?.focus();
    ref.current?.select();
  }, []);
  const finish = (save: boolean) => {
    if (settled.current) return;
    settled.current = true;
    if (save) onSave(value);
    else onCancel();
  };
  return (
    <input
      ref={ref}
      className={className}
      value={value}
      placeholder={placeholder}
      maxLength={maxLength}
      data-testid={testId}
      onChange={(e) => setValue(e.target.value)}
      onClick={(e) => e.stopPropagation()}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === 'Enter' && !e.nativeEvent.isComposing) finish(true);
        else if (e.key === 'Escape') finish(false);
      }}
      onBlur={() => finish(saveOnBlur)}
    />
  );
}
