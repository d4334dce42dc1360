// What the help centre's buttons do: open the quick guide, the online documentation, the contact
// and version panels, and jump to the capture or export tab of the open case.
import { api } from '../../api/commands';
import { ignoreFailure } from '../../api/ignoreFailure';
import { emitPageEvent, PAGE_EVENTS } from '../../events/pageEvents';
import { softwareInfo } from '../../shell/softwareInfo';
import type { EntryAction, HelpAction } from './helpContent';

/** The online documentation: the website's "docs" page. */
export function docsUrl(): string {
  return `${softwareInfo().contact.website.replace(/\/+$/, '')}/docs`;
}

export const supportEmail = () => softwareInfo().contact.email;

export function openDocs(): void {
  void ignoreFailure(api.openUrl(docsUrl()), 'without a browser nothing opens');
}

export function runEntry(action: EntryAction): void {
  if (action === 'guide') emitPageEvent(PAGE_EVENTS.openGuide);
  else if (action === 'docs') openDocs();
  else if (action === 'contact') emitPageEvent(PAGE_EVENTS.helpContact);
  else emitPageEvent(PAGE_EVENTS.helpVersion);
}

export function runAction(action: HelpAction): void {
  emitPageEvent(action === 'capture' ? PAGE_EVENTS.gotoPlayer : PAGE_EVENTS.gotoAssemble);
}
