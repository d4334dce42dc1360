// The error boundary of the document output tab: a rendering failure replaces the tab with a
// red text naming the diagnostics log it was written to, and a button that renders it again.
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { reportDiagnostic } from '../../api/diagnostics';
import { currentLanguage, translateIn } from '../../i18n/translate';
import ui from '../common/ui.module.css';
import css from './doc/docEditor.module.css';

export class DocExportView extends Component<{ children: ReactNode }, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: Error, info: ErrorInfo) {
    const where = (info.componentStack ?? '').split('\n').slice(0, 6).join(' | ');
    void reportDiagnostic('DOC_VIEW_RENDER', `${error.message} @ ${where}`);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    const lang = currentLanguage();
    return (
      <div className={ui.empty} data-testid="doc-crashed">
        <div className={css.crashed}>{translateIn(lang, 'doc.crashed')}</div>
        <button type="button" className={ui.btn} onClick={() => this.setState({ failed: false })}>
          {translateIn(lang, 'workspace.doc.retry')}
        </button>
      </div>
    );
  }
}
