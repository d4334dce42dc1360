// The two sliders of a result: the similarity threshold (regroups at once) and the card size.
import * as Slider from '@radix-ui/react-slider';
import { useI18n } from '../../i18n/useI18n';
import styles from './dedup.module.css';

interface Props {
  threshold: number;
  cardSize: number;
  onThreshold: (v: number) => void;
  onCardSize: (v: number) => void;
}

function Row(p: {
  label: string;
  left: string;
  right: string;
  tip: string;
  min: number;
  max: number;
  value: number;
  shown: string;
  testId: string;
  onChange: (v: number) => void;
}) {
  return (
    <div className={styles.sliderRow} title={p.tip}>
      <span className={styles.sliderLabel}>{p.label}</span>
      <span className={styles.sliderHint}>{p.left}</span>
      <Slider.Root
        className={styles.slider}
        min={p.min}
        max={p.max}
        step={1}
        value={[p.value]}
        onValueChange={([v]) => p.onChange(v)}
        data-testid={p.testId}
      >
        <Slider.Track className={styles.track}>
          <Slider.Range className={styles.range} />
        </Slider.Track>
        <Slider.Thumb className={styles.thumb} aria-label={p.label} />
      </Slider.Root>
      <span className={styles.sliderHint}>{p.right}</span>
      <span className={styles.sliderValue}>{p.shown}</span>
    </div>
  );
}

export function DedupSliders({ threshold, cardSize, onThreshold, onCardSize }: Props) {
  const { t } = useI18n();
  return (
    <div className={styles.sliders}>
      <Row
        label={t('dedup.similarity')}
        left={t('dedup.more.results')}
        right={t('dedup.more.precise')}
        tip={t('dedup.similarity.tip')}
        min={0}
        max={100}
        value={threshold}
        shown={`${threshold}%`}
        testId="dedup-threshold"
        onChange={onThreshold}
      />
      <Row
        label={t('dedup.size')}
        left={t('dedup.size.small')}
        right={t('dedup.size.large')}
        tip={t('dedup.size.tip')}
        min={140}
        max={400}
        value={cardSize}
        shown={`${cardSize}px`}
        testId="dedup-size"
        onChange={onCardSize}
      />
    </div>
  );
}
