// Shows a registered view (lazily loaded, with the loading text meanwhile) or, when no view is
// registered for the slot, an honest "not available yet".
import { Suspense, type ComponentType } from 'react';
import { useI18n } from '../i18n/useI18n';

export function Unavailable() {
  const { t } = useI18n();
  return (
    <div className="view-unavailable" data-testid="view-unavailable">
      {t('app.view.unavailable')}
    </div>
  );
}

export function Loading({ textKey = 'app.loading.view' }: { textKey?: string }) {
  const { t } = useI18n();
  return <div className="view-loading">{t(textKey)}</div>;
}

export function ViewSlot<P extends object>({ view, props }: { view?: ComponentType<P>; props: P }) {
  if (!view) return <Unavailable />;
  const View = view;
  return (
    <Suspense fallback={<Loading />}>
      <View {...props} />
    </Suspense>
  );
}
