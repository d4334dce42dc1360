// The version panel: product, running version, a known update with its download link and notes,
// tagline, copyright and the agreement buttons.
import { api } from '../api/commands';
import { ignoreFailure } from '../api/ignoreFailure';
import { emitPageEvent, PAGE_EVENTS } from '../events/pageEvents';
import { useI18n } from '../i18n/useI18n';
import { Panel } from './Panel';

export interface KnownUpdate {
  version: string;
  url: string;
  notes: string;
}

export function AboutPanel(props: { version: string | null; update: KnownUpdate | null; onClose: () => void }) {
  const { t } = useI18n();
  const { update } = props;
  return (
    <Panel title={t('app.about.title')} onClose={props.onClose}>
      <div className="about">
        <div className="about-name">{t('app.name')}</div>
        <div>{t('app.about.version', { version: props.version ?? '…' })}</div>
        {update && (
          <div className="about-update">
            {t('app.about.newversion.before')} <b>{update.version}</b> {t('app.about.newversion.after')}{' '}
            {update.url && (
              <a
                href="#"
                onClick={(e) => (
                  e.preventDefault(),
                  void ignoreFailure(api.openUrl(update.url), 'without a browser nothing opens')
                )}
              >
                {t('app.about.download')}
              </a>
            )}
            {update.notes && <pre className="about-notes">{update.notes}</pre>}
          </div>
        )}
        <p>{t('app.about.tagline')}</p>
        <p className="about-copyright">{t('app.about.copyright', { year: String(new Date().getFullYear()) })}</p>
        <div className="about-agreements">
          <button type="button" onClick={() => emitPageEvent(PAGE_EVENTS.openAgreement, 'terms')}>
            {t('app.agreement.terms')}
          </button>
          <button type="button" onClick={() => emitPageEvent(PAGE_EVENTS.openAgreement, 'privacy')}>
            {t('app.agreement.privacy')}
          </button>
        </div>
      </div>
    </Panel>
  );
}
