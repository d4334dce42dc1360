// Registers the views that have landed with the frame and the viewer window (lazily loaded).
import { lazy } from 'react';
import { views } from '../shell/viewRegistry';

views.viewer = lazy(() => import('./viewer/ViewerView'));
views.workspaceTabs.classify = lazy(() => import('./classify/ClassifyView'));
views.workspaceTabs.dedup = lazy(() => import('./dedup/DedupView'));
