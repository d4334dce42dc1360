// The error boundary around the document output tab: a rendering failure is written to the
// page's debug log and the tab offers to render again.
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { api } from '../../api/commands';
import { ignoreFailure } from '../../api/ignoreFailure';
import { currentLanguage, translateIn } from '../../i18n/translate';
import ui from '../common/ui.module.css';

const firstLines = (text: string | null | undefined) => (text ?? '').split('\n').slice(0, 12).join('\n');

export class DocTabBoundary extends Component<{ children: ReactNode }, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: Error, info: ErrorInfo) {
    const line = `[DocExportView] ${error.message}\n${firstLines(error.stack)}\n${firstLines(info.componentStack)}`;
    void ignoreFailure(api.devLog(line), 'the developer log is best effort');
  }

  render() {
    if (!this.state.failed) return this.props.children;
    const lang = currentLanguage();
    return (
      <div className={ui.empty}>
        <div>{translateIn(lang, 'workspace.doc.crashed')}</div>
        <button type="button" className={ui.btn} onClick={() => this.setState({ failed: false })}>
          {translateIn(lang, 'workspace.doc.retry')}
        </button>
      </div>
    );
  }
}
