// Parts every tool screen shares: a file's name with its path as tooltip, the open buttons, the
// input card, the run bar, the result card and the error line.
import type { ReactNode } from 'react';
import { api } from '../../api/commands';
import { ignoreFailure } from '../../api/ignoreFailure';
import { useI18n } from '../../i18n/useI18n';
import { fileNameOf } from './toolboxLogic';
import ui from '../common/ui.module.css';
import css from './toolbox.module.css';

export const openFile = (path: string) => void ignoreFailure(api.openFile(path), 'the system shows its own message');
export const openFolder = (path: string) =>
  void ignoreFailure(api.openInFolder(path), 'the system shows its own message');

/** The file name of a path, cut with an ellipsis, with the full path as tooltip. */
export function PathName({ path, name }: { path: string; name?: string }) {
  return (
    <span className={`${ui.ellipsis} ${css.pathName}`} title={path}>
      {name ?? fileNameOf(path)}
    </span>
  );
}

/** A small button of a row ("↗", "⌘", "Open", "Folder"). */
export function RowButton({ label, tip, onClick }: { label: string; tip: string; onClick: () => void }) {
  return (
    <button type="button" className={`${ui.btn} ${ui.small} ${css.rowBtn}`} title={tip} onClick={onClick}>
      {label}
    </button>
  );
}

export function InputCard({
  hint,
  busy,
  onPick,
  empty,
  children,
}: {
  hint: string;
  busy: boolean;
  onPick: () => void;
  empty: boolean;
  children?: ReactNode;
}) {
  const { t } = useI18n();
  return (
    <section className={`${ui.card} ${css.card}`} data-testid="tool-input">
      <div className={css.cardHead}>
        <h3 className={css.cardTitle}>{t('toolbox.label.input')}</h3>
        <span className={ui.hint}>{hint}</span>
        <span className={ui.spacer} />
        <button type="button" className={`${ui.btn} ${ui.small}`} disabled={busy} onClick={onPick} data-action="pick">
          {'＋ '}
          {t('toolbox.action.pick.docx.short')}
        </button>
      </div>
      {empty ? (
        <div className={css.drop}>
          <strong>{t('toolbox.drop.docx.title')}</strong>
          <span className={ui.hint}>{t('toolbox.drop.docx.hint')}</span>
        </div>
      ) : (
        children
      )}
    </section>
  );
}

/** The start button of a tool with its note. */
export function RunBar({
  label,
  disabled,
  onRun,
  note,
  children,
}: {
  label: string;
  disabled: boolean;
  onRun: () => void;
  note: string;
  children?: ReactNode;
}) {
  return (
    <div className={css.bar}>
      <button type="button" className={`${ui.btn} ${ui.primary}`} disabled={disabled} onClick={onRun} data-action="run">
        {label}
      </button>
      {children}
      <span className={`${ui.hint} ${css.barNote}`} data-testid="run-note">
        {note}
      </span>
    </div>
  );
}

/** "✓" and the done text, with open buttons for a file output or a folder output. */
export function ResultCard({ text, file, folder }: { text: string; file?: string; folder?: string }) {
  const { t } = useI18n();
  return (
    <section className={`${ui.card} ${css.card} ${css.result}`} data-testid="tool-result">
      <h3 className={css.cardTitle}>{t('toolbox.label.result')}</h3>
      <p className={css.done}>
        {'✓ '}
        {text}
      </p>
      <div className={ui.row}>
        {file && (
          <>
            <button type="button" className={`${ui.btn} ${ui.small}`} onClick={() => openFile(file)}>
              {t('toolbox.action.open.file')}
            </button>
            <button type="button" className={`${ui.btn} ${ui.small}`} onClick={() => openFolder(file)}>
              {t('toolbox.action.open.containing')}
            </button>
          </>
        )}
        {folder && (
          <button type="button" className={`${ui.btn} ${ui.small}`} onClick={() => openFolder(folder)}>
            {t('toolbox.action.open.folder')}
          </button>
        )}
      </div>
    </section>
  );
}

export function ErrorLine({ text }: { text: string }) {
  if (!text) return null;
  return (
    <p className={`${ui.notice} ${ui.noticeErr} ${css.errorLine}`} role="alert" data-testid="tool-error">
      {text}
    </p>
  );
}
