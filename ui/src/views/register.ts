// Registers the views that have landed with the frame and the viewer window (lazily loaded).
import { lazy } from 'react';
import { views } from '../shell/viewRegistry';

views.viewer = lazy(() => import('./viewer/ViewerView'));
