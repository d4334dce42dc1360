// The two generate buttons and the badge with the count of screenshots and pages.
import { FileText, FileType } from 'lucide-react';
import { useI18n } from '../../../i18n/useI18n';
import ui from '../../common/ui.module.css';
import css from './rule.module.css';
import type { ExportKind } from './generate';

export function GenerateBar(props: {
  count: number;
  perPage: number;
  pages: number;
  busy: boolean;
  onGenerate: (kind: ExportKind) => void;
}) {
  const { t } = useI18n();
  const label = (kind: ExportKind) => (props.busy ? t('assemble.busy.processing') : t(`assemble.gen.${kind}`));
  return (
    <section className={css.section}>
      <div className={css.genButtons}>
        <button
          type="button"
          className={`${ui.btn} ${ui.primary}`}
          disabled={props.busy}
          onClick={() => props.onGenerate('docx')}
          data-testid="rule-gen-docx"
        >
          <FileText size={16} />
          {label('docx')}
        </button>
        <button
          type="button"
          className={ui.btn}
          disabled={props.busy}
          onClick={() => props.onGenerate('pdf')}
          data-testid="rule-gen-pdf"
        >
          <FileType size={16} />
          {label('pdf')}
        </button>
      </div>
      <div className={css.badge} data-testid="rule-badge" data-pages={props.pages}>
        {t('assemble.gen.badge', { count: props.count, perPage: props.perPage, pages: props.pages })}
      </div>
    </section>
  );
}
