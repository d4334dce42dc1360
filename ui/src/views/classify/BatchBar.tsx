// The batch bar over a selection: add or remove a tag on every selected shot, clear their tags,
// clear the selection. In presentation mode the actions only show the refusal.
import * as Menu from '@radix-ui/react-dropdown-menu';
import { Eraser, Minus, Plus, X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { api } from '../../api/commands';
import { errorMessage } from '../../api/appError';
import type { Tag } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { editGuard } from '../../shell/presentation';
import { applyTags, loadTagLinks } from '../../stores/tagStore';
import type { Notify } from '../common/Notices';
import { TagGlyph } from '../shots/TagGlyph';
import styles from './classify.module.css';

/** How long the outcome of a batch action shows. */
const DONE_MS = 2000;

interface Props {
  ids: number[];
  projectId: string;
  tags: Tag[];
  presenting: boolean;
  notify: Notify;
  onClear: () => void;
}

export function BatchBar({ ids, projectId, tags, presenting, notify, onClear }: Props) {
  const { t } = useI18n();
  // The attention effect restarts whenever the selection grows from one or none to several.
  const [pulse, setPulse] = useState(0);
  const before = useRef(ids.length);
  useEffect(() => {
    if (before.current <= 1 && ids.length > 1) setPulse((n) => n + 1);
    before.current = ids.length;
  }, [ids.length]);

  const run = async (work: () => Promise<string>) => {
    if (editGuard() === 'blocked') return;
    try {
      notify('ok', await work(), DONE_MS);
    } catch (e) {
      notify('err', errorMessage(e));
    }
  };
  const add = (tag: Tag) =>
    run(async () => t('cls.toast.added', { count: (await applyTags(ids, [tag.id], [])).added }));
  const remove = (tag: Tag) =>
    run(async () => t('cls.toast.removed', { count: (await applyTags(ids, [], [tag.id])).removed }));
  const clear = () =>
    run(async () => {
      await api.shotTagsClear(ids);
      await loadTagLinks([projectId], true);
      return t('cls.toast.cleared', { count: ids.length });
    });

  const menu = (label: string, Icon: typeof Plus, onPick: (tag: Tag) => void, action: string) => (
    <Menu.Root>
      <Menu.Trigger asChild>
        <button
          type="button"
          className={`${styles.chip} ${presenting ? styles.blocked : ''}`}
          data-action={action}
          onPointerDown={(e) => {
            if (!presenting) return;
            e.preventDefault();
            editGuard();
          }}
        >
          <Icon size={13} />
          {label}
        </button>
      </Menu.Trigger>
      <Menu.Portal>
        <Menu.Content className={styles.menu} align="start" sideOffset={4}>
          {tags.length === 0 && <div className={styles.menuEmpty}>{t('cls.tree.empty')}</div>}
          {tags.map((tag) => (
            <Menu.Item key={tag.id} className={styles.menuItem} onSelect={() => void onPick(tag)} data-tag={tag.id}>
              <TagGlyph tag={tag} />
              {tag.name}
            </Menu.Item>
          ))}
        </Menu.Content>
      </Menu.Portal>
    </Menu.Root>
  );

  return (
    <div key={pulse} className={`${styles.batch} ${pulse ? styles.pulse : ''}`} data-testid="classify-batch">
      <strong>{t('cls.batch.selected', { count: ids.length })}</strong>
      {menu(t('cls.batch.add'), Plus, add, 'batch-add')}
      {menu(t('cls.batch.remove'), Minus, remove, 'batch-remove')}
      <button
        type="button"
        className={`${styles.chip} ${presenting ? styles.blocked : ''}`}
        onClick={() => void clear()}
        data-action="batch-clear"
      >
        <Eraser size={13} />
        {t('cls.batch.clear')}
      </button>
      <span className={styles.spacer} />
      <button
        type="button"
        className={styles.iconButton}
        onClick={onClear}
        title={t('cls.select.clear')}
        aria-label={t('cls.select.clear')}
      >
        <X size={15} />
      </button>
    </div>
  );
}
