// The shot detail editor shared by the player's detail panel and the classify tab: categories (the
// locked tags cannot be changed here), the key-image mark with its purpose and note (only when the
// parent handles them), the caption and the notes by purpose. Every change calls `onChanged`; a
// failure shows its text under the editor.
import { useCallback, useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { presentationStore } from '../../shell/presentation';
import { useStore } from '../../stores/createStore';
import { CaptionSection } from './CaptionSection';
import { KeyImageSection } from './KeyImageSection';
import { NotesSection } from './NotesSection';
import { TagSection } from './TagSection';
import styles from './detail.module.css';

export interface ShotDetailEditorProps {
  shotId: number | null;
  lockedTagIds: readonly number[];
  featured?: boolean;
  onFeaturedChange?: (featured: boolean) => void;
  focusPurpose?: string;
  focusNote?: string;
  onFocusChange?: (purpose: string, note: string) => void;
  onChanged?: () => void;
}

export function ShotDetailEditor(p: ShotDetailEditorProps) {
  const { t } = useI18n();
  const presenting = useStore(presentationStore);
  const [failure, setFailure] = useState('');
  const { onChanged: parentChanged } = p;
  const onChanged = useCallback(() => {
    setFailure('');
    parentChanged?.();
  }, [parentChanged]);

  if (p.shotId === null || p.shotId <= 0) return <p className={styles.empty}>{t('tag.editor.noSelection')}</p>;
  const common = { shotId: p.shotId, presenting, onChanged, onError: setFailure };
  return (
    <div className={styles.editor} data-testid="shot-detail-editor" key={p.shotId}>
      <TagSection {...common} lockedTagIds={p.lockedTagIds} />
      {p.onFeaturedChange && (
        <KeyImageSection
          featured={!!p.featured}
          purpose={p.focusPurpose ?? ''}
          note={p.focusNote ?? ''}
          presenting={presenting}
          onFeatured={(on) => {
            p.onFeaturedChange?.(on);
            onChanged();
          }}
          onFocus={
            p.onFocusChange &&
            ((purpose, note) => {
              p.onFocusChange?.(purpose, note);
              onChanged();
            })
          }
        />
      )}
      <CaptionSection {...common} />
      <NotesSection {...common} />
      {failure && (
        <p className={styles.failure} role="alert">
          {failure}
        </p>
      )}
    </div>
  );
}
