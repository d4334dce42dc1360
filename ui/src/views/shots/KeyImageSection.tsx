// The key-image mark of a shot with its purpose and note: a star toggles the mark; a key image shows
// two slots, each with its text (or "—"), edit and delete; with both empty one button edits both.
// Saving hands (purpose, note) to the parent, the slot not being edited keeping its current value.
import { Star } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { SlotActions, SlotEditor } from './SlotEditor';
import styles from './detail.module.css';

interface Props {
  featured: boolean;
  purpose: string;
  note: string;
  presenting: boolean;
  onFeatured: (featured: boolean) => void;
  onFocus?: (purpose: string, note: string) => void;
}

type Editing = 'none' | 'purpose' | 'note' | 'both';

export function KeyImageSection({ featured, purpose, note, presenting, onFeatured, onFocus }: Props) {
  const { t } = useI18n();
  const [editing, setEditing] = useState<Editing>('none');
  const [both, setBoth] = useState({ purpose: '', note: '' });

  const save = (nextPurpose: string, nextNote: string) => {
    onFocus?.(nextPurpose, nextNote);
    setEditing('none');
  };

  const slot = (which: 'purpose' | 'note') => {
    const value = which === 'purpose' ? purpose : note;
    const label = t(which === 'purpose' ? 'cls.detail.focus.purpose' : 'cls.detail.focus.note');
    const ph = t(which === 'purpose' ? 'cls.detail.focus.purpose.ph' : 'cls.detail.focus.note.ph');
    return (
      <div className={styles.slot} key={which} data-slot={which}>
        <div className={styles.slotHead}>
          <span>{label}</span>
          {editing !== which && (
            <SlotActions
              presenting={presenting || !onFocus}
              canDelete={!!value}
              onEdit={() => setEditing(which)}
              onDelete={() => (which === 'purpose' ? save('', note) : save(purpose, ''))}
            />
          )}
        </div>
        {editing === which ? (
          <SlotEditor
            initial={value}
            placeholder={ph}
            rows={which === 'purpose' ? 2 : 3}
            onSave={(text) => (which === 'purpose' ? save(text, note) : save(purpose, text))}
            onCancel={() => setEditing('none')}
          />
        ) : (
          <p className={styles.slotText}>{value || '—'}</p>
        )}
      </div>
    );
  };

  const empty = !purpose && !note;
  return (
    <section className={styles.section} data-testid="detail-keyimage">
      <div className={styles.head}>
        <button
          type="button"
          className={`${styles.star} ${featured ? styles.starOn : ''}`}
          title={t(featured ? 'player.markbar.unfeatured' : 'player.markbar.featured')}
          aria-pressed={featured}
          disabled={presenting}
          onClick={() => onFeatured(!featured)}
          data-action="featured"
        >
          <Star size={15} fill={featured ? 'currentColor' : 'none'} />
          {t('cls.detail.featured')}
        </button>
      </div>
      <p className={styles.hint}>{t('cls.detail.featured.hint')}</p>
      {featured && editing === 'both' && (
        <div className={styles.slot}>
          <span className={styles.slotHead}>{t('cls.detail.focus.purpose')}</span>
          <textarea
            className={styles.area}
            autoFocus
            rows={2}
            value={both.purpose}
            placeholder={t('cls.detail.focus.purpose.ph')}
            onChange={(e) => setBoth({ ...both, purpose: e.target.value })}
          />
          <span className={styles.slotHead}>{t('cls.detail.focus.note')}</span>
          <textarea
            className={styles.area}
            rows={3}
            value={both.note}
            placeholder={t('cls.detail.focus.note.ph')}
            onChange={(e) => setBoth({ ...both, note: e.target.value })}
          />
          <div className={styles.slotButtons}>
            <button type="button" onClick={() => setEditing('none')}>
              {t('dialog.cancel')}
            </button>
            <button type="button" className={styles.primary} onClick={() => save(both.purpose, both.note)}>
              {t('tag.editor.save')}
            </button>
          </div>
        </div>
      )}
      {featured && editing !== 'both' && empty && !presenting && onFocus && (
        <button
          type="button"
          className={styles.addButton}
          onClick={() => {
            setBoth({ purpose: '', note: '' });
            setEditing('both');
          }}
        >
          {t('cls.detail.focus.add')}
        </button>
      )}
      {featured && editing !== 'both' && !empty && [slot('purpose'), slot('note')]}
    </section>
  );
}
