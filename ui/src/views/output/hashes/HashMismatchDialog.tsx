// The question put when source videos no longer match their stored SHA-256: one line per file with
// the first 12 characters of both hashes (the full ones as tooltips); cancel or go on.
import { useI18n } from '../../../i18n/useI18n';
import { Modal } from '../../common/Modal';
import ui from '../../common/ui.module.css';
import type { HashMismatch } from './hashCheck';
import css from './hashes.module.css';

export function HashMismatchDialog({
  mismatches,
  onAnswer,
  testId,
}: {
  mismatches: HashMismatch[];
  onAnswer: (go: boolean) => void;
  /** Prefix of the test ids: the dialog is "{testId}-dialog", its buttons "-cancel" and "-continue". */
  testId: string;
}) {
  const { t } = useI18n();
  return (
    <Modal
      title={t('assemble.hash.title')}
      lead={t('assemble.hash.body')}
      onClose={() => onAnswer(false)}
      width={560}
      testId={`${testId}-dialog`}
      footer={
        <>
          <button type="button" className={ui.btn} onClick={() => onAnswer(false)} data-testid={`${testId}-cancel`}>
            {t('assemble.hash.cancel')}
          </button>
          <button
            type="button"
            className={`${ui.btn} ${ui.danger}`}
            onClick={() => onAnswer(true)}
            data-testid={`${testId}-continue`}
          >
            {t('assemble.hash.continue')}
          </button>
        </>
      }
    >
      <ul className={css.hashList}>
        {mismatches.map((m) => (
          <li key={m.path} className={css.hashItem}>
            <span className={`${css.hashName} ${ui.ellipsis}`} title={m.path}>
              {m.fileName}
            </span>
            <span className={`${css.hashes} ${ui.mono}`}>
              <span title={m.oldHash}>{t('assemble.hash.old', { hash: m.oldHash.slice(0, 12) })}</span>
              <span title={m.newHash}>{t('assemble.hash.new', { hash: m.newHash.slice(0, 12) })}</span>
            </span>
          </li>
        ))}
      </ul>
    </Modal>
  );
}
