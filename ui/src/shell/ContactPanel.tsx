// The contact panel: website and e-mail (opened through the system), copying the e-mail address,
// and the support hours.
import { useEffect, useState } from 'react';
import { api } from '../api/commands';
import { ignoreFailure } from '../api/ignoreFailure';
import { useI18n } from '../i18n/useI18n';
import { Panel } from './Panel';
import type { ContactInfo } from './softwareInfo';
import { copyText } from '../platform/clipboard';

const open = (url: string) => void ignoreFailure(api.openUrl(url), 'without a browser or mail program nothing opens');

export function ContactPanel({ contact, onClose }: { contact: ContactInfo; onClose: () => void }) {
  const { t } = useI18n();
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), 2000);
    return () => clearTimeout(timer);
  }, [copied]);
  return (
    <Panel title={t('app.help.contact')} onClose={onClose}>
      <dl className="contact">
        <dt>{t('app.contact.website')}</dt>
        <dd>
          <a href="#" onClick={(e) => (e.preventDefault(), open(contact.website))}>
            {contact.website.replace(/^[a-z]+:\/\//i, '')}
          </a>
        </dd>
        <dt>{t('app.contact.email')}</dt>
        <dd>
          <a href="#" onClick={(e) => (e.preventDefault(), open(`mailto:${contact.email}`))}>
            {contact.email}
          </a>{' '}
          <button type="button" onClick={() => void copyText(contact.email).then(() => setCopied(true))}>
            {copied ? t('app.contact.email.copied') : t('app.contact.email.copy')}
          </button>
        </dd>
      </dl>
      <p className="contact-hours">{t('app.contact.hours')}</p>
    </Panel>
  );
}
