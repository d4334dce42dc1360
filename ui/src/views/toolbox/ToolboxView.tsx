// The toolbox page: the home screen with the five tool cards, or one tool's screen. A tool screen
// is mounted afresh each time it is entered; switching screens goes through the navigation guard,
// so a running tool asks before it is left.
import { lazy, Suspense, useState, type ComponentType } from 'react';
import { guardedNavigate } from '../../shell/navGuard';
import { Loading } from '../../shell/ViewSlot';
import { ToolboxHome } from './ToolboxHome';
import { ToolFrame } from './ToolFrame';
import type { ToolKey } from './history';
import type { Screen } from './tools';

const SCREENS: Record<ToolKey, ComponentType> = {
  reorder: lazy(() => import('./ReorderTool')),
  merge: lazy(() => import('./MergeTool')),
  compress: lazy(() => import('./CompressTool')),
  images: lazy(() => import('./images/ImagesTool')),
  extract: lazy(() => import('./ExtractTool')),
};

export default function ToolboxView() {
  const [screen, setScreen] = useState<Screen>('home');
  const go = (next: Screen) => guardedNavigate(() => setScreen(next));
  if (screen === 'home') return <ToolboxHome onOpen={go} />;
  const Tool = SCREENS[screen];
  return (
    <ToolFrame tool={screen} onBack={() => go('home')}>
      <Suspense fallback={<Loading />}>
        <Tool key={screen} />
      </Suspense>
    </ToolFrame>
  );
}
