// The info panel: the caption, the notes meant for the document (evidence, cross-examination,
// presentation; private notes are not shown) and the source facts of the shot.
import type { ShotNote, ShotSourceInfo } from '../../api/records';
import { useI18n } from '../../i18n/useI18n';
import { secondsText } from './viewerModel';
import styles from './viewer.module.css';

const PURPOSES = ['evidence', 'cross', 'demo'] as const;

function Fact({ label, value }: { label: string; value: string }) {
  return (
    <>
      <dt>{label}</dt>
      <dd title={value}>{value}</dd>
    </>
  );
}

export function InfoPanel({
  caption,
  notes,
  source,
}: {
  caption: string;
  notes: ShotNote[];
  source: ShotSourceInfo | null;
}) {
  const { t } = useI18n();
  const text = (v: string | null | undefined) => v || '—';
  const size = source?.width && source?.height ? `${source.width}×${source.height}` : '—';
  return (
    <aside className={styles.info} data-testid="viewer-info">
      <section>
        <h3>{t('viewer.caption')}</h3>
        {caption ? <p className={styles.infoText}>{caption}</p> : <p className={styles.empty}>{t('viewer.empty')}</p>}
      </section>
      {PURPOSES.map((purpose) => {
        const list = notes.filter((n) => n.kind !== 'caption' && n.purpose === purpose);
        return (
          <section key={purpose}>
            <h3>
              {t(`note.purpose.${purpose}`)} <span className={styles.count}>{list.length}</span>
            </h3>
            {list.map((n) => (
              <p key={n.id} className={styles.infoText}>
                {n.body}
              </p>
            ))}
          </section>
        );
      })}
      <section>
        <h3>{t('viewer.source')}</h3>
        <dl className={styles.facts}>
          <Fact label={t('viewer.source.video')} value={text(source?.videoName)} />
          <Fact label={t('viewer.source.file')} value={text(source?.fileName)} />
          <Fact label={t('viewer.source.time')} value={secondsText(source?.timeSecs)} />
          <Fact label={t('viewer.source.size')} value={size} />
          <Fact label={t('viewer.source.duration')} value={secondsText(source?.duration, 1)} />
          <Fact label="SHA-256" value={text(source?.hash)} />
        </dl>
      </section>
    </aside>
  );
}
