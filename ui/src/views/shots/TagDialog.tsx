// The dialog that creates or renames a tag: a short name (at most 6 Chinese characters and 16
// characters) and a long name (at most 48), each with its counter and the first broken rule.
// Confirm is possible only with valid names; Enter confirms unless an input method is composing.
import { useRef, useState, type KeyboardEvent } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { tagNameProblem } from '../../stores/tagLook';
import { Modal } from '../common/Modal';
import ui from '../common/ui.module.css';
import styles from './tagDialog.module.css';

interface Props {
  title: string;
  initial?: { name: string; nameLong: string };
  onConfirm: (name: string, nameLong: string) => Promise<void>;
  onClose: () => void;
}

const CJK = /[\u3400-\u4DBF\u4E00-\u9FFF\uF900-\uFAFF]/gu;
const chars = (s: string) => [...s].length;

export function TagDialog({ title, initial, onConfirm, onClose }: Props) {
  const { t } = useI18n();
  const [name, setName] = useState(initial?.name ?? '');
  const [nameLong, setNameLong] = useState(initial?.nameLong ?? '');
  const [failure, setFailure] = useState('');
  const [busy, setBusy] = useState(false);
  const composing = useRef(false);
  const problem = tagNameProblem(name, nameLong);
  const short = name.trim();

  const confirm = async () => {
    if (problem || busy) return;
    setBusy(true);
    try {
      await onConfirm(short, nameLong.trim());
      onClose();
    } catch (e) {
      setFailure(String(e));
      setBusy(false);
    }
  };
  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'Enter' && !composing.current && !e.nativeEvent.isComposing) {
      e.preventDefault();
      void confirm();
    }
  };
  const inputProps = {
    onKeyDown: onKey,
    onCompositionStart: () => (composing.current = true),
    onCompositionEnd: () => (composing.current = false),
  };

  return (
    <Modal
      title={title}
      onClose={onClose}
      width={420}
      testId="tag-dialog"
      footer={
        <>
          <button type="button" className={ui.btn} onClick={onClose}>
            {t('dialog.cancel')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.primary}`}
            disabled={!!problem || busy}
            onClick={() => void confirm()}
          >
            {t('dialog.confirm')}
          </button>
        </>
      }
    >
      <label className={styles.field}>
        <span className={styles.label}>
          {t('tag.dlg.name')}
          <span className={styles.counter}>{`${(short.match(CJK) ?? []).length}/6 · ${chars(short)}/16`}</span>
        </span>
        <input
          autoFocus
          value={name}
          onChange={(e) => setName(e.target.value)}
          placeholder={t('tag.dlg.name.ph')}
          {...inputProps}
        />
      </label>
      <label className={styles.field}>
        <span className={styles.label}>
          {t('tag.dlg.long')}
          <span className={styles.counter}>{`${chars(nameLong)}/48`}</span>
        </span>
        <input
          value={nameLong}
          onChange={(e) => setNameLong(e.target.value)}
          placeholder={t('tag.dlg.long.ph')}
          {...inputProps}
        />
      </label>
      {(problem || failure) && <p className={styles.problem}>{failure || t(problem!)}</p>}
    </Modal>
  );
}
