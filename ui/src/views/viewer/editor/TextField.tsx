// The text tool's field: opens at the clicked point in the pen's colour and size, takes the focus
// with its text selected and grows with its content. Escape drops it; Cmd/Ctrl+Enter or leaving it
// commits, except while an input method is composing. Its keys never reach the viewer's shortcuts.
import { useEffect, useRef, useState } from 'react';
import { useI18n } from '../../../i18n/useI18n';
import { isMacUserAgent } from '../../../platform/shell';
import styles from '../viewer.module.css';

interface Props {
  left: number;
  top: number;
  color: string;
  fontSize: number;
  onCommit: (text: string) => void;
  onCancel: () => void;
}

const MAX_WIDTH = 240;

export function TextField({ left, top, color, fontSize, onCommit, onCancel }: Props) {
  const { t } = useI18n();
  const ref = useRef<HTMLTextAreaElement>(null);
  const [value, setValue] = useState('');
  const composing = useRef(false);
  const done = useRef(false);

  useEffect(() => {
    const el = ref.current;
    el?.focus();
    el?.select();
  }, []);

  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    el.style.height = 'auto';
    el.style.height = `${el.scrollHeight}px`;
    el.style.width = 'auto';
    el.style.width = `${Math.min(MAX_WIDTH, Math.max(el.scrollWidth, 120))}px`;
  }, [value]);

  const finish = (commit: boolean) => {
    if (done.current) return;
    done.current = true;
    if (commit) onCommit(value);
    else onCancel();
  };

  return (
    <textarea
      ref={ref}
      className={styles.textField}
      style={{ left, top, color, fontSize, lineHeight: 1.25, maxWidth: MAX_WIDTH }}
      value={value}
      rows={1}
      data-testid="annotation-text"
      placeholder={t('viewer.text.ph', { mod: isMacUserAgent() ? '⌘' : 'Ctrl' })}
      onChange={(e) => setValue(e.target.value)}
      onCompositionStart={() => (composing.current = true)}
      onCompositionEnd={() => (composing.current = false)}
      onPointerDown={(e) => e.stopPropagation()}
      onKeyDown={(e) => {
        e.stopPropagation();
        if (e.key === 'Escape') {
          e.preventDefault();
          finish(false);
        } else if (e.key === 'Enter' && (e.metaKey || e.ctrlKey)) {
          e.preventDefault();
          finish(true);
        }
      }}
      onBlur={() => {
        if (!composing.current) finish(true);
      }}
    />
  );
}
