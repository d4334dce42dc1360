// The screenshot viewer window's application: the registered viewer view for the shot named in the
// page address, or "not available yet" when no viewer view is registered.
//
// The view's code is loaded before the window's first render (`loadViewerView`) and then rendered
// directly, without a loading fallback: once a fallback has been shown, React holds the content
// that replaces it back for about 300 ms so that it does not flicker, and that pause alone was more
// than half of the time from opening the window to its picture.
import type { ComponentType } from 'react';
import { Unavailable } from '../shell/ViewSlot';
import { views } from '../shell/viewRegistry';

export interface ViewerProps {
  projectId: string;
  shotId: number;
}

/** The viewer view's code: loaded, failed to load (shown by the error boundary), or none registered. */
export type ViewerViewLoad = { View: ComponentType<ViewerProps> } | { error: unknown } | null;

/** Loads the registered viewer view's code; never rejects. */
export async function loadViewerView(): Promise<ViewerViewLoad> {
  if (!views.viewer) return null;
  try {
    return { View: (await views.viewer()).default };
  } catch (error) {
    return { error };
  }
}

export function ViewerApp({ load, ...props }: ViewerProps & { load: ViewerViewLoad }) {
  if (load && 'error' in load) throw load.error instanceof Error ? load.error : new Error(String(load.error));
  return (
    <div className="viewer" data-testid="viewer-app">
      {load ? <load.View {...props} /> : <Unavailable />}
    </div>
  );
}
