// The quick guide: a short orientation in a modal panel (concepts, workflow, migration, archive
// versus export, more help).
import type { ReactNode } from 'react';
import { useI18n } from '../../i18n/useI18n';
import { Modal } from '../common/Modal';
import ui from '../common/ui.module.css';
import { LIBRARY_NAME_EN, LIBRARY_NAME_ZH } from '../library/root';
import css from './guide.module.css';
import { docsUrl, openDocs } from './helpActions';

export default function QuickGuide({ onClose }: { onClose: () => void }) {
  const { t, lang } = useI18n();
  const libraryPath = lang.startsWith('zh') ? `文档 / ${LIBRARY_NAME_ZH}` : `Documents / ${LIBRARY_NAME_EN}`;
  const card = (title: string, body: ReactNode) => (
    <div className={css.card} key={title}>
      <div className={css.cardTitle}>{title}</div>
      <div>{body}</div>
    </div>
  );
  const framed = (before: string, path: string, after: string) => (
    <>
      {t(before)}
      <code className={`${css.path} ${ui.mono}`}>{path}</code>
      {t(after)}
    </>
  );
  return (
    <Modal
      title={t('app.help.guide')}
      onClose={onClose}
      width={720}
      testId="quick-guide"
      footer={
        <button type="button" className={ui.btn} onClick={onClose}>
          {t('app.close')}
        </button>
      }
    >
      <section className={css.section}>
        <h3>{t('guide.section.concepts')}</h3>
        <div className={css.cards}>
          {card(
            t('settings.case.root.label'),
            framed('guide.concept.root.body.before', libraryPath, 'guide.concept.root.body.after'),
          )}
          {card(
            t('guide.concept.dir.title'),
            framed('guide.concept.dir.body.before', '_database/case.db', 'guide.concept.dir.body.after'),
          )}
          {['case', 'material', 'category'].map((c) =>
            card(t(`guide.concept.${c}.title`), t(`guide.concept.${c}.body`)),
          )}
        </div>
      </section>
      <section className={css.section}>
        <h3>{t('guide.section.workflow')}</h3>
        <ol className={css.list}>
          <li>
            <span className={css.label}>{t('settings.title')}</span> · {t('guide.workflow.1.text')}
          </li>
          <li>
            <span className={css.label}>{t('guide.workflow.2.label')}</span> · {t('guide.workflow.2.text')}
          </li>
          <li>
            <span className={css.label}>{t('guide.workflow.3.label')}</span> · {t('guide.workflow.3.text')}
            <ul>
              {[1, 2, 3, 4, 5].map((n) => (
                <li key={n}>{t(`guide.workflow.3.step${n}`)}</li>
              ))}
            </ul>
          </li>
          <li>
            <span className={css.label}>{t('guide.workflow.4.label')}</span> · {t('guide.workflow.4.text')}
          </li>
        </ol>
      </section>
      <section className={css.section}>
        <h3>{t('guide.section.migration')}</h3>
        <p>{t('guide.migration.intro')}</p>
        <ol className={css.list}>
          <li>{t('guide.migration.1')}</li>
          <li>
            {t('guide.migration.2.before')}
            <span className={css.label}>{t('guide.migration.2.label')}</span>
            {t('guide.migration.2.after')}
          </li>
          <li>{t('guide.migration.3')}</li>
        </ol>
      </section>
      <section className={css.section}>
        <h3>{t('guide.section.archive')}</h3>
        <ul className={css.list}>
          {[1, 2, 3].map((n) => (
            <li key={n}>
              <span className={css.label}>{t(`guide.archive.${n}.label`)}</span> · {t(`guide.archive.${n}.text`)}
            </li>
          ))}
        </ul>
      </section>
      <section className={css.section}>
        <h3>{t('guide.section.more')}</h3>
        <p>
          {t('guide.more.lead')}{' '}
          <button type="button" className={css.link} onClick={openDocs}>
            {docsUrl().replace(/^https?:\/\//, '')}
          </button>
        </p>
      </section>
    </Modal>
  );
}
