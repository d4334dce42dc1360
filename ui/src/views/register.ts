// Registers the views that have landed with the frame and the viewer window (lazily loaded; the
// viewer window loads its view before its first render).
import { lazyView } from '../shell/lazyView';
import { views } from '../shell/viewRegistry';

views.viewer = () => import('./viewer/ViewerView');
views.workspaceTabs.classify = lazyView(() => import('./classify/ClassifyView'));
views.workspaceTabs.dedup = lazyView(() => import('./dedup/DedupView'));
views.workspaceTabs.settings = lazyView(() => import('./workspace/material/MaterialView'));
views.workspaceTabs.player = lazyView(() => import('./workspace/player/PlayerView'));
views.workspaceTabs.doc = lazyView(() => import('./output/DocOutputTab'));
views.cases = lazyView(() => import('./library/CaseLibrary'));
views.initCaseLibrary = () => import('./library/boot').then((m) => m.bootCaseLibrary());
views.firstRun = lazyView(() => import('./firstrun/FirstRun'));
views.agreement = lazyView(() => import('./firstrun/AgreementViewer'));
views.workspace = lazyView(() => import('./workspace/Workspace'));
views.settings = lazyView(() => import('./settings/SettingsPage'));
views.help = lazyView(() => import('./help/HelpCenter'));
views.guide = lazyView(() => import('./help/QuickGuide'));
views.toolbox = lazyView(() => import('./toolbox/ToolboxView'));
