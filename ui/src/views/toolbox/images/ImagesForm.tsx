// The left card of the images tool: the image folder, the grid, margin and header, the compression
// and the page elements.
import { useI18n } from '../../../i18n/useI18n';
import { Slider } from '../Slider';
import { openFolder, RowButton } from '../ToolParts';
import type { ImagesSettings } from './imagesSettings';
import ui from '../../common/ui.module.css';
import css from '../toolbox.module.css';

const SWITCHES = [
  ['landscape', 'toolbox.images.layout.landscape'],
  ['verticalFirst', 'toolbox.images.layout.vertical.first'],
  ['showPageNo', 'toolbox.images.layout.page.number'],
  ['showFileName', 'toolbox.images.layout.file.name'],
  ['showTotalPages', 'toolbox.images.layout.total.pages'],
] as const;

export function ImagesForm({
  folder,
  settings: s,
  busy,
  onPickFolder,
  onChange,
}: {
  folder: string;
  settings: ImagesSettings;
  busy: boolean;
  onPickFolder: () => void;
  onChange: (patch: Partial<ImagesSettings>) => void;
}) {
  const { t } = useI18n();
  const number = (key: 'cols' | 'rows' | 'margin', min: number, max: number) => (
    <input
      className={`${ui.input} ${css.number}`}
      type="number"
      min={min}
      max={max}
      value={s[key]}
      data-field={key}
      onChange={(e) => onChange({ [key]: e.target.value })}
    />
  );
  return (
    <section className={`${ui.card} ${css.card} ${css.form}`}>
      <h3 className={css.cardTitle}>{t('toolbox.images.dir.title')}</h3>
      <div className={css.folderRow}>
        <button type="button" className={ui.btn} disabled={busy} onClick={onPickFolder} data-action="pick-folder">
          {t('toolbox.images.pick.dir')}
        </button>
        {folder ? (
          <>
            <span className={`${css.folderPath} ${ui.mono}`} title={folder} data-testid="images-folder">
              {folder}
            </span>
            <RowButton label="⌘" tip={t('toolbox.action.open.folder')} onClick={() => openFolder(folder)} />
          </>
        ) : (
          <span className={ui.hint}>{t('toolbox.images.no.dir')}</span>
        )}
      </div>
      <div className={css.formGrid}>
        <span className={ui.label}>{t('toolbox.images.layout.grid')}</span>
        <div className={css.inlineFields}>
          <label className={css.inline}>
            {t('toolbox.images.layout.cols')}
            {number('cols', 1, 6)}
          </label>
          <label className={css.inline}>
            {t('toolbox.images.layout.rows')}
            {number('rows', 1, 6)}
          </label>
        </div>
        <span className={ui.label}>{t('toolbox.images.layout.margin')}</span>
        <label className={css.inline}>
          {number('margin', 10, 60)}
          pt
        </label>
        <span className={ui.label}>{t('toolbox.images.layout.header')}</span>
        <input
          className={ui.input}
          value={s.headerText}
          placeholder={t('toolbox.images.layout.no.header')}
          data-field="header"
          onChange={(e) => onChange({ headerText: e.target.value })}
        />
      </div>
      <h4 className={css.subTitle}>{t('toolbox.settings.compress')}</h4>
      <div className={css.sliders}>
        <Slider
          name="quality"
          label={t('toolbox.settings.quality')}
          min={20}
          max={100}
          value={s.quality}
          fallback={80}
          onChange={(quality) => onChange({ quality })}
        />
        <Slider
          name="resolution"
          label={t('toolbox.settings.resolution')}
          min={10}
          max={100}
          unit="%"
          value={s.resolution}
          fallback={100}
          onChange={(resolution) => onChange({ resolution })}
        />
      </div>
      <h4 className={css.subTitle}>{t('toolbox.images.layout.extra')}</h4>
      <div className={css.checks}>
        {SWITCHES.map(([key, label]) => (
          <label key={key} className={css.check}>
            <input
              type="checkbox"
              checked={s[key]}
              data-field={key}
              onChange={(e) => onChange({ [key]: e.target.checked })}
            />
            {t(label)}
          </label>
        ))}
      </div>
    </section>
  );
}
