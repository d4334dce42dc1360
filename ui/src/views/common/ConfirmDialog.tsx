// The confirmation shared by all views: title, optional lead line, message, cancel, an optional
// middle answer and confirm (danger style by default, the default answer). Escape and a click
// outside cancel.
import type { ReactNode } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { ChoiceDialog, type Choice } from './ChoiceDialog';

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
  const choices: Choice[] = [
    { text: props.cancelText ?? t('dialog.cancel'), onClick: props.onCancel },
    ...(props.middle ? [{ text: props.middle.text, onClick: props.middle.onClick }] : []),
    {
      text: props.confirmText ?? t('dialog.confirm'),
      onClick: props.onConfirm,
      kind: (props.danger ?? true) ? 'danger' : 'primary',
    },
  ];
  return (
    <ChoiceDialog
      title={props.title}
      lead={props.lead}
      message={props.message}
      choices={choices}
      onCancel={props.onCancel}
    />
  );
}
