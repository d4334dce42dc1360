// The screenshot viewer window's application: the registered viewer view for the shot named in the
// page address, or "not available yet" until that view lands.
import { ViewSlot } from '../shell/ViewSlot';
import { views } from '../shell/viewRegistry';

export function ViewerApp({ projectId, shotId }: { projectId: string; shotId: number }) {
  return (
    <div className="viewer" data-testid="viewer-app">
      <ViewSlot view={views.viewer} props={{ projectId, shotId }} />
    </div>
  );
}
