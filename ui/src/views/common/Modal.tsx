// The page's one modal dialog, on Radix: focus stays inside and returns to where it was when the
// dialog closes, Escape and a click outside close it unless the dialog is not dismissable (the
// agreement gate), and screen readers get its title. The title and the button row carry the
// plain classes "dialog-title" and "dialog-buttons" as stable hooks for tests.
import * as Dialog from '@radix-ui/react-dialog';
import { X } from 'lucide-react';
import { useState, type CSSProperties, type ReactNode } from 'react';
import { useI18n } from '../../i18n/useI18n';
import css from './modal.module.css';
import ui from './ui.module.css';

export interface ModalProps {
  title: ReactNode;
  lead?: ReactNode;
  /** Called on Escape, a click outside and the close button; leave out for a dialog that must be answered. */
  onClose?: () => void;
  width?: number;
  footer?: ReactNode;
  children?: ReactNode;
  testId?: string;
  /** The language of the dialog's texts when it differs from the interface's. */
  lang?: string;
  /** The corner close button (shown whenever the dialog can be closed, unless turned off). */
  closeButton?: boolean;
}

export function Modal({ title, lead, onClose, width, footer, children, testId, lang, closeButton = true }: ModalProps) {
  const { t } = useI18n();
  // Where the focus was before the dialog: a field or button of the dialog may take the focus
  // (autoFocus) before the focus trap starts, which would otherwise take it for the place to return to.
  const [returnTo] = useState(() => (document.activeElement instanceof HTMLElement ? document.activeElement : null));
  const stop = (e: Event) => {
    if (!onClose) e.preventDefault();
  };
  const giveBack = (e: Event) => {
    e.preventDefault();
    if (returnTo?.isConnected) returnTo.focus();
  };
  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose?.()}>
      <Dialog.Portal>
        <Dialog.Overlay className={css.overlay} />
        <Dialog.Content
          className={css.content}
          style={width ? ({ '--modal-w': `${width}px` } as CSSProperties) : undefined}
          onEscapeKeyDown={stop}
          onCloseAutoFocus={giveBack}
          onPointerDownOutside={stop}
          onInteractOutside={stop}
          aria-describedby={undefined}
          data-testid={testId}
          lang={lang}
        >
          <div className={css.head}>
            <div className={css.titles}>
              <Dialog.Title className={`${css.title} dialog-title`}>{title}</Dialog.Title>
              {lead && <p className={css.lead}>{lead}</p>}
            </div>
            {onClose && closeButton && (
              <Dialog.Close className={`${ui.btn} ${ui.ghost} ${ui.iconBtn} ${css.close}`} aria-label={t('app.close')}>
                <X size={16} />
              </Dialog.Close>
            )}
          </div>
          <div className={css.body}>{children}</div>
          {footer && <div className={`${css.foot} dialog-buttons`}>{footer}</div>}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
