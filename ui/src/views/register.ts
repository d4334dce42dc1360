// Registers the views that have landed with the frame and the viewer window (lazily loaded; the
// viewer window loads its view before its first render).
import { lazy } from 'react';
import { views } from '../shell/viewRegistry';

views.viewer = () => import('./viewer/ViewerView');
views.workspaceTabs.classify = lazy(() => import('./classify/ClassifyView'));
views.workspaceTabs.dedup = lazy(() => import('./dedup/DedupView'));
views.workspaceTabs.settings = lazy(() => import('./workspace/material/MaterialView'));
views.workspaceTabs.player = lazy(() => import('./workspace/player/PlayerView'));
views.workspaceTabs.doc = lazy(() => import('./output/DocOutputTab'));
views.cases = lazy(() => import('./library/CaseLibrary'));
views.initCaseLibrary = () => import('./library/boot').then((m) => m.bootCaseLibrary());
views.firstRun = lazy(() => import('./firstrun/FirstRun'));
views.agreement = lazy(() => import('./firstrun/AgreementViewer'));
views.workspace = lazy(() => import('./workspace/Workspace'));
views.settings = lazy(() => import('./settings/SettingsPage'));
views.help = lazy(() => import('./help/HelpCenter'));
views.guide = lazy(() => import('./help/QuickGuide'));
views.toolbox = lazy(() => import('./toolbox/ToolboxView'));
