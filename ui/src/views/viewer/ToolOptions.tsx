// Options of a drawing tool: highlighter colours, a colour picker (the highlighter's colour for the
// highlighter, else the stroke colour), text sizes with a preview, steps and a number field, stroke
// widths, and the wave's amplitudes.
import type { ReactNode } from 'react';
import { useI18n } from '../../i18n/useI18n';
import {
  clampFontSize,
  HIGHLIGHT_COLORS,
  STROKE_WIDTHS,
  TEXT_SIZES,
  WAVE_AMPS,
  type PenSettings,
  type Tool,
} from './editor/tools';
import styles from './viewer.module.css';

interface Props {
  tool: Tool;
  pen: PenSettings;
  onPen: (patch: Partial<PenSettings>) => void;
}

function Choice({
  active,
  onClick,
  title,
  children,
}: {
  active: boolean;
  onClick: () => void;
  title?: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      className={`${styles.choice} ${active ? styles.active : ''}`}
      aria-pressed={active}
      title={title}
      onClick={onClick}
    >
      {children}
    </button>
  );
}

export function ToolOptions({ tool, pen, onPen }: Props) {
  const { t } = useI18n();
  const highlight = tool === 'highlight';
  const color = highlight ? pen.highlight : pen.stroke;
  return (
    <div className={styles.optionsBody} data-testid="tool-options">
      <div className={styles.optionsTitle}>{t(`viewer.tool.${tool}`)}</div>
      <div className={styles.optionsRow}>
        {highlight &&
          HIGHLIGHT_COLORS.map((c) => (
            <Choice key={c} active={pen.highlight === c} onClick={() => onPen({ highlight: c })} title={c}>
              <span className={styles.swatch} style={{ background: c }} />
            </Choice>
          ))}
        <label className={styles.picker} title={t('viewer.tool.color')}>
          <input
            type="color"
            value={color}
            onChange={(e) => onPen(highlight ? { highlight: e.target.value } : { stroke: e.target.value })}
          />
        </label>
      </div>
      {tool === 'text' ? (
        <>
          <div className={styles.optionsRow}>
            {TEXT_SIZES.map((n) => (
              <Choice key={n} active={pen.fontSize === n} onClick={() => onPen({ fontSize: n })}>
                {n}
              </Choice>
            ))}
          </div>
          <div className={styles.optionsRow}>
            <span className={styles.preview} style={{ fontSize: Math.min(26, pen.fontSize), color }}>
              Aa
            </span>
            <button
              type="button"
              className={styles.choice}
              aria-label="−"
              onClick={() => onPen({ fontSize: clampFontSize(pen.fontSize - 1) })}
            >
              −
            </button>
            <input
              className={styles.number}
              type="number"
              min={8}
              max={240}
              value={pen.fontSize}
              aria-label={t('viewer.tool.fontSize')}
              onChange={(e) =>
                Number.isFinite(e.target.valueAsNumber) && onPen({ fontSize: clampFontSize(e.target.valueAsNumber) })
              }
            />
            <button
              type="button"
              className={styles.choice}
              aria-label="+"
              onClick={() => onPen({ fontSize: clampFontSize(pen.fontSize + 1) })}
            >
              +
            </button>
          </div>
        </>
      ) : (
        <div className={styles.optionsRow}>
          {STROKE_WIDTHS.map((w) => (
            <Choice key={w} active={pen.width === w} onClick={() => onPen({ width: w })} title={`${w}px`}>
              <span className={styles.widthSample} style={{ height: w, background: color }} />
            </Choice>
          ))}
        </div>
      )}
      {tool === 'wave' && (
        <div className={styles.optionsRow}>
          {WAVE_AMPS.map(({ amp, key }) => (
            <Choice key={amp} active={pen.amp === amp} onClick={() => onPen({ amp })}>
              {t(key)}
            </Choice>
          ))}
        </div>
      )}
    </div>
  );
}
