// A modal question with a few answers: title, optional lead and message, and its buttons (the
// last one is the default answer). Escape and a click outside cancel.
import type { ReactNode } from 'react';
import { Modal } from './Modal';
import ui from './ui.module.css';

export interface Choice {
  text: string;
  onClick: () => void;
  kind?: 'primary' | 'danger' | 'plain';
  testId?: string;
}

export function ChoiceDialog(props: {
  title: string;
  lead?: string;
  message?: ReactNode;
  choices: Choice[];
  onCancel: () => void;
  testId?: string;
}) {
  return (
    <Modal
      title={props.title}
      lead={props.lead}
      onClose={props.onCancel}
      testId={props.testId}
      footer={props.choices.map((c, i) => (
        <button
          key={c.text}
          type="button"
          autoFocus={i === props.choices.length - 1}
          className={`${ui.btn} ${c.kind === 'primary' ? ui.primary : c.kind === 'danger' ? ui.danger : ''}`}
          onClick={c.onClick}
          data-testid={c.testId}
        >
          {c.text}
        </button>
      ))}
    >
      {props.message && <div>{props.message}</div>}
    </Modal>
  );
}
