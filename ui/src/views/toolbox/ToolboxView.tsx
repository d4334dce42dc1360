// The toolbox page: the home screen with the five tool cards, or one tool's screen. A tool screen
// is mounted afresh each time it is entered; switching screens goes through the navigation guard,
// so a running tool asks before it is left.
import { useState, type ComponentType } from 'react';
import { guardedNavigate } from '../../shell/navGuard';
import CompressTool from './CompressTool';
import ExtractTool from './ExtractTool';
import type { ToolKey } from './history';
import ImagesTool from './images/ImagesTool';
import MergeTool from './MergeTool';
import ReorderTool from './ReorderTool';
import { ToolboxHome } from './ToolboxHome';
import { ToolFrame } from './ToolFrame';
import type { Screen } from './tools';

const SCREENS: Record<ToolKey, ComponentType> = {
  reorder: ReorderTool,
  merge: MergeTool,
  compress: CompressTool,
  images: ImagesTool,
  extract: ExtractTool,
};

export default function ToolboxView() {
  const [screen, setScreen] = useState<Screen>('home');
  const go = (next: Screen) => guardedNavigate(() => setScreen(next));
  if (screen === 'home') return <ToolboxHome onOpen={go} />;
  const Tool = SCREENS[screen];
  return (
    <ToolFrame tool={screen} onBack={() => go('home')}>
      <Tool key={screen} />
    </ToolFrame>
  );
}
