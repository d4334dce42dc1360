// The annotation tool column: one button per tool (choosing the current one again returns to no
// tool), undo, redo, delete selected, Done, the saved state and Clear. The options of a drawing
// tool open beside its button when it is chosen and close when the tool is put to the picture.
import * as Popover from '@radix-ui/react-popover';
import {
  ArrowUpRight,
  Check,
  Grid3x3,
  Highlighter,
  MousePointer2,
  PenLine,
  Square,
  SquareX,
  Trash2,
  Type,
  Waves,
} from 'lucide-react';
import type { ComponentType } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { ToolOptions } from './ToolOptions';
import { TOOLS, type PenSettings, type Tool } from './editor/tools';
import styles from './viewer.module.css';

const ICONS: Record<(typeof TOOLS)[number], ComponentType<{ size?: number }>> = {
  select: MousePointer2,
  rect: Square,
  highlight: Highlighter,
  arrow: ArrowUpRight,
  text: Type,
  wave: Waves,
  pen: PenLine,
  mosaic: Grid3x3,
  mask: SquareX,
};

interface Props {
  tool: Tool;
  locked: boolean;
  pen: PenSettings;
  canUndo: boolean;
  canRedo: boolean;
  hasSelection: boolean;
  hasItems: boolean;
  dirty: boolean;
  onTool: (tool: Tool) => void;
  onPen: (patch: Partial<PenSettings>) => void;
  onUndo: () => void;
  onRedo: () => void;
  onDelete: () => void;
  onDone: () => void;
  onClear: () => void;
  /** Whether the options of the current drawing tool are open. */
  optionsOpen: boolean;
  onOptionsOpen: (open: boolean) => void;
}

export function ToolColumn(p: Props) {
  const { t } = useI18n();
  const options = p.optionsOpen;
  const showOptions = p.onOptionsOpen;
  const choose = (tool: Tool) => {
    const next = p.tool === tool ? 'none' : tool;
    p.onTool(next);
    showOptions(next !== 'none' && next !== 'select');
  };

  return (
    <aside className={styles.tools} aria-label={t('viewer.annot')}>
      <div className={styles.toolsTitle}>{t('viewer.annot')}</div>
      <Popover.Root open={options && p.tool !== 'none' && p.tool !== 'select'} onOpenChange={showOptions}>
        {TOOLS.map((tool) => {
          const Icon = ICONS[tool];
          const button = (
            <button
              key={tool}
              type="button"
              className={`${styles.toolButton} ${p.tool === tool ? styles.active : ''}`}
              title={t(`viewer.tool.${tool}`)}
              aria-label={t(`viewer.tool.${tool}`)}
              aria-pressed={p.tool === tool}
              data-tool={tool}
              disabled={p.locked}
              onClick={() => choose(tool)}
            >
              <Icon size={18} />
            </button>
          );
          return p.tool === tool ? (
            <Popover.Anchor asChild key={tool}>
              {button}
            </Popover.Anchor>
          ) : (
            button
          );
        })}
        <Popover.Portal>
          <Popover.Content
            side="left"
            align="start"
            sideOffset={8}
            className={styles.options}
            onOpenAutoFocus={(e) => e.preventDefault()}
          >
            <ToolOptions tool={p.tool} pen={p.pen} onPen={p.onPen} />
          </Popover.Content>
        </Popover.Portal>
      </Popover.Root>
      <div className={styles.toolSep} />
      <button
        type="button"
        className={styles.toolButton}
        title={t('viewer.tool.undo')}
        aria-label={t('viewer.tool.undo')}
        disabled={p.locked || !p.canUndo}
        onClick={p.onUndo}
        data-action="undo"
      >
        <span className={styles.glyph}>↶</span>
      </button>
      <button
        type="button"
        className={styles.toolButton}
        title={t('viewer.tool.redo')}
        aria-label={t('viewer.tool.redo')}
        disabled={p.locked || !p.canRedo}
        onClick={p.onRedo}
        data-action="redo"
      >
        <span className={styles.glyph}>↷</span>
      </button>
      <button
        type="button"
        className={styles.toolButton}
        title={t('viewer.tool.delSelected')}
        aria-label={t('viewer.tool.delSelected')}
        disabled={p.locked || !p.hasSelection}
        onClick={p.onDelete}
      >
        <Trash2 size={18} />
      </button>
      <button
        type="button"
        className={`${styles.toolButton} ${styles.done}`}
        title={t('viewer.tool.done')}
        disabled={p.locked}
        onClick={p.onDone}
        data-action="done"
      >
        <Check size={16} />
        <span>{t('viewer.tool.done.short')}</span>
      </button>
      <div
        className={`${styles.saveState} ${p.dirty ? styles.unsaved : ''}`}
        data-testid="save-state"
        data-dirty={p.dirty}
      >
        {t(p.dirty ? 'viewer.tool.unsaved' : 'viewer.tool.saved')}
      </div>
      <button
        type="button"
        className={styles.toolButton}
        title={t('viewer.tool.clear')}
        aria-label={t('viewer.tool.clear')}
        disabled={!p.hasItems}
        onClick={p.onClear}
        data-action="clear"
      >
        <span className={styles.glyph}>⌫</span>
      </button>
    </aside>
  );
}
