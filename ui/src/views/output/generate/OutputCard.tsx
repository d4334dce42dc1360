// The output settings: format, folder (read only), file name with its extension, the options with
// the print resolution, and the key figures of the book.
import { useI18n } from '../../../i18n/useI18n';
import { Switch } from '../../common/Switch';
import ui from '../../common/ui.module.css';
import { DPI_MAX, DPI_MIN, DPI_STEP } from './dpiSetting';
import type { DocFormat } from './fileNames';
import css from './generate.module.css';

export interface OutputSettings {
  format: DocFormat;
  name: string;
  openAfter: boolean;
  compress: boolean;
  dpi: number;
}

export interface OutputCardProps {
  settings: OutputSettings;
  onChange: (patch: Partial<OutputSettings>) => void;
  defaultName: string;
  folder: string;
  figures: { pages: number; images: number; sections: number };
  disabled: boolean;
}

const FORMATS: DocFormat[] = ['docx', 'pdf'];

export function OutputCard(props: OutputCardProps) {
  const { t } = useI18n();
  const { settings: s, onChange } = props;
  const kpis: Array<[string, string]> = [
    ['gen.kpi.pages', String(props.figures.pages)],
    ['gen.kpi.images', String(props.figures.images)],
    ['gen.kpi.cats', String(props.figures.sections)],
    ['gen.kpi.size', '—'],
  ];
  return (
    <section className={css.card} data-testid="gen-output">
      <h3 className={css.cardTitle}>{t('gen.output')}</h3>
      <div className={css.formats} role="group" aria-label={t('gen.output')}>
        {FORMATS.map((f) => (
          <button
            key={f}
            type="button"
            className={css.format}
            aria-pressed={s.format === f}
            disabled={props.disabled}
            onClick={() => onChange({ format: f })}
            data-testid={`gen-fmt-${f}`}
          >
            <span className={css.formatName}>{t(`gen.fmt.${f}`)}</span>
            <span className={css.formatHint}>{t(`gen.fmt.${f}.hint`)}</span>
          </button>
        ))}
      </div>
      <div className={css.field}>
        <span className={ui.label}>{t('gen.dir')}</span>
        <div className={css.folder} title={t('gen.dir.readonly')} data-testid="gen-folder">
          {props.folder || t('gen.check.dir.none')}
        </div>
      </div>
      <label className={css.field}>
        <span className={ui.label}>{t('gen.name')}</span>
        <span className={css.nameRow}>
          <input
            className={ui.input}
            value={s.name}
            placeholder={props.defaultName}
            disabled={props.disabled}
            onChange={(e) => onChange({ name: e.target.value })}
            data-testid="gen-name"
          />
          <span className={css.ext}>.{s.format}</span>
        </span>
      </label>
      <label className={css.option}>
        <Switch
          checked={s.openAfter}
          onChange={(on) => onChange({ openAfter: on })}
          label={t('gen.opt.open')}
          testId="gen-opt-open"
        />
        {t('gen.opt.open')}
      </label>
      <label className={css.option}>
        <Switch
          checked={s.compress}
          onChange={(on) => onChange({ compress: on })}
          label={t('gen.opt.compress')}
          testId="gen-opt-compress"
        />
        {t('gen.opt.compress')}
      </label>
      <label className={css.slider}>
        <span>{t('gen.opt.dpi')}</span>
        <input
          type="range"
          min={DPI_MIN}
          max={DPI_MAX}
          step={DPI_STEP}
          value={s.dpi}
          disabled={!s.compress}
          onChange={(e) => onChange({ dpi: Number(e.target.value) })}
          data-testid="gen-dpi"
        />
        <span className={css.sliderValue}>{s.dpi} dpi</span>
      </label>
      <div className={css.kpis}>
        {kpis.map(([key, value]) => (
          <div key={key} className={css.kpi}>
            <span className={css.kpiLabel} title={t(key)}>
              {t(key)}
            </span>
            <span className={css.kpiValue}>{value}</span>
          </div>
        ))}
      </div>
    </section>
  );
}
