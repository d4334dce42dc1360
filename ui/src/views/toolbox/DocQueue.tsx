// The list of chosen Word documents of the merge and compress tools: each row's name and its
// buttons (move, open, remove), given by the tool.
import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import { PathName } from './ToolParts';
import ui from '../common/ui.module.css';
import css from './toolbox.module.css';

export function DocQueue({
  paths,
  numbered,
  actions,
  removeTip,
  onRemove,
  busy,
}: {
  paths: readonly string[];
  numbered?: boolean;
  actions: (path: string, index: number) => ReactNode;
  removeTip: string;
  onRemove: (index: number) => void;
  busy: boolean;
}) {
  return (
    <ol className={css.queue}>
      {paths.map((path, i) => (
        <li key={path} className={css.fileRow} data-testid="queue-row">
          {numbered && <span className={css.position}>{i + 1}</span>}
          <PathName path={path} />
          {actions(path, i)}
          <button
            type="button"
            className={`${ui.btn} ${ui.ghost} ${ui.iconBtn}`}
            title={removeTip}
            aria-label={removeTip}
            disabled={busy}
            onClick={() => onRemove(i)}
            data-action="remove"
          >
            <X size={14} />
          </button>
        </li>
      ))}
    </ol>
  );
}
