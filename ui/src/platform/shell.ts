// Shell operations of the bridge (window buttons, zoom, dialogs, version, window label, the
// Documents and home folders).
// Each resolves with the operation's value and rejects with the shell's error (a text for
// operations the calling window may not use).
import { t } from '../i18n/translate';
import { bridge } from './bridge';

export async function shellOp<T = unknown>(op: string, args: Record<string, unknown> = {}): Promise<T> {
  const reply = await bridge().shell(op, args);
  if (!reply.ok) throw reply.error instanceof Error ? reply.error : new Error(String(reply.error));
  return reply.value as T;
}

export const shell = {
  appVersion: () => shellOp<string>('app.version'),
  windowLabel: () => shellOp<string>('window.label'),
  close: () => shellOp('window.close'),
  minimize: () => shellOp('window.minimize'),
  toggleMaximize: () => shellOp('window.toggleMaximize'),
  startDragging: () => shellOp('window.startDragging'),
  isMaximized: () => shellOp<boolean>('window.isMaximized'),
  setZoom: (scale: number) => shellOp('webview.setZoom', { scale }),
  emit: (event: string, payload: unknown) => shellOp('event.emit', { event, payload }),
  openDialog: (args: OpenDialogArgs) =>
    shellOp<string | string[] | null>('dialog.open', { ...args, title: args.title || openDialogTitle(args) }),
  saveDialog: (args: SaveDialogArgs) =>
    shellOp<string | null>('dialog.save', { ...args, title: args.title || t('dialog.title.save') }),
  documentDir: () => shellOp<string>('path.documentDir'),
  homeDir: () => shellOp<string>('path.homeDir'),
};

/** The title of a file dialog opened without one: every system dialog names what it asks for. */
function openDialogTitle(args: OpenDialogArgs): string {
  if (args.directory) return t('dialog.title.folder');
  return t(args.multiple ? 'dialog.title.files' : 'dialog.title.file');
}

export interface OpenDialogArgs {
  title?: string;
  directory?: boolean;
  multiple?: boolean;
  defaultPath?: string;
  filters?: Array<{ name: string; extensions: string[] }>;
}

export interface SaveDialogArgs {
  title?: string;
  defaultPath?: string;
  filters?: Array<{ name: string; extensions: string[] }>;
}

/** Whether the web view runs on macOS (native window buttons, `_mac` release fields). */
export function isMacUserAgent(ua: string = navigator.userAgent): boolean {
  return /Mac OS X|Macintosh/i.test(ua);
}
