// What the frame shows over its content: the leave dialog of the navigation guard, the version and
// contact panels, the quick guide, the agreement viewer, the first-run steps once the case library
// is ready, and the page's one notice host.
import { Suspense } from 'react';
import { useI18n } from '../i18n/useI18n';
import { useStore } from '../stores/createStore';
import { ConfirmDialog } from '../views/common/ConfirmDialog';
import { NoticeHost } from '../views/common/Notices';
import { AboutPanel, type KnownUpdate } from './AboutPanel';
import { ContactPanel } from './ContactPanel';
import { cancelNavigation, confirmNavigation, navGuardStore } from './navGuard';
import { Panel } from './Panel';
import type { ContactInfo } from './softwareInfo';
import type { Overlay } from './useFrameEvents';
import { Unavailable, ViewSlot } from './ViewSlot';
import { views } from './viewRegistry';

export interface FrameOverlaysProps {
  overlay: Overlay;
  onClose: () => void;
  version: string | null;
  update: KnownUpdate | null;
  contact: ContactInfo;
  libraryReady: boolean;
}

export function FrameOverlays(p: FrameOverlaysProps) {
  const { t } = useI18n();
  const pendingNavigation = useStore(navGuardStore, (s) => s.pending !== null);
  const { overlay, onClose } = p;
  const FirstRunView = views.firstRun;
  return (
    <>
      {pendingNavigation && (
        <ConfirmDialog
          title={t('app.navguard.title')}
          message={t('app.navguard.message')}
          confirmText={t('app.navguard.confirm')}
          cancelText={t('app.navguard.cancel')}
          danger={false}
          onConfirm={confirmNavigation}
          onCancel={cancelNavigation}
        />
      )}
      {overlay?.kind === 'about' && <AboutPanel version={p.version} update={p.update} onClose={onClose} />}
      {overlay?.kind === 'contact' && <ContactPanel contact={p.contact} onClose={onClose} />}
      {overlay?.kind === 'guide' &&
        (views.guide ? (
          <ViewSlot view={views.guide} props={{ onClose }} />
        ) : (
          <Panel title={t('app.help.center')} onClose={onClose}>
            <Unavailable />
          </Panel>
        ))}
      {overlay?.kind === 'agreement' &&
        (views.agreement ? (
          <ViewSlot view={views.agreement} props={{ tab: overlay.tab, onClose }} />
        ) : (
          <Panel
            title={t(overlay.tab === 'privacy' ? 'app.agreement.privacy' : 'app.agreement.terms')}
            onClose={onClose}
          >
            <Unavailable />
          </Panel>
        ))}
      {p.libraryReady && FirstRunView && (
        <Suspense fallback={null}>
          <FirstRunView />
        </Suspense>
      )}
      <NoticeHost />
    </>
  );
}
