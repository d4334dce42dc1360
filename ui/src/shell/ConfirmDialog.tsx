// The confirm dialog shared by all views: title, optional lead line, message, confirm and cancel
// buttons, an optional middle button; danger style by default; a click outside cancels.
import type { ReactNode } from 'react';
import { useI18n } from '../i18n/useI18n';

export interface ConfirmDialogProps {
  title: string;
  lead?: string;
  message: ReactNode;
  confirmText?: string;
  cancelText?: string;
  middle?: { text: string; onClick: () => void };
  danger?: boolean;
  onConfirm: () => void;
  onCancel: () => void;
}

export function ConfirmDialog(props: ConfirmDialogProps) {
  const { t } = useI18n();
  const danger = props.danger ?? true;
  return (
    <div className="overlay" onMouseDown={(e) => e.target === e.currentTarget && props.onCancel()}>
      <div className="dialog" role="dialog" aria-modal="true" aria-label={props.title}>
        <h2 className="dialog-title">{props.title}</h2>
        {props.lead && <p className="dialog-lead">{props.lead}</p>}
        <div className="dialog-message">{props.message}</div>
        <div className="dialog-buttons">
          <button type="button" onClick={props.onCancel}>
            {props.cancelText ?? t('dialog.cancel')}
          </button>
          {props.middle && (
            <button type="button" onClick={props.middle.onClick}>
              {props.middle.text}
            </button>
          )}
          <button type="button" className={danger ? 'danger' : 'primary'} onClick={props.onConfirm}>
            {props.confirmText ?? t('dialog.confirm')}
          </button>
        </div>
      </div>
    </div>
  );
}
