// The application's mark (the same drawing as the desktop icon), decorative.
import markUrl from '../../../packaging/icons/vellicor.svg?no-inline';

export function AppMark({ className }: { className?: string }) {
  return <img className={className} src={markUrl} alt="" aria-hidden="true" draggable={false} />;
}
