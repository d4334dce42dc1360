// Catches rendering failures: reports "UI_RENDER_ERROR" and shows a translated crash screen with
// the message and a reload button.
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { reportDiagnostic } from '../api/diagnostics';
import { ignoreFailure } from '../api/ignoreFailure';
import { currentLanguage, translateIn } from '../i18n/translate';

interface State {
  error: Error | null;
}

export class ErrorBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { error: null };

  static getDerivedStateFromError(error: Error): State {
    return { error };
  }

  override componentDidCatch(error: Error, info: ErrorInfo): void {
    const stack = (info.componentStack ?? '').slice(0, 400);
    void ignoreFailure(reportDiagnostic('UI_RENDER_ERROR', `${error.message} | ${stack}`), 'the report is best effort');
  }

  override render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    const lang = currentLanguage();
    return (
      <div className="crash">
        <h1>{translateIn(lang, 'app.crash.title')}</h1>
        <p>{translateIn(lang, 'app.crash.body')}</p>
        <pre className="crash-message">{error.message}</pre>
        <button type="button" onClick={() => window.location.reload()}>
          重新加载
        </button>
      </div>
    );
  }
}
