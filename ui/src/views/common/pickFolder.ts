// The system folder dialog for one folder: answers the chosen folder without trailing separators
// (a bare root stays as it is), or null when the user cancelled.
import { tidyShellPath } from '../../api/commands';
import { shell } from '../../platform/shell';

export async function pickFolder(defaultPath?: string, title?: string): Promise<string | null> {
  const answer = await shell.openDialog({
    directory: true,
    multiple: false,
    defaultPath: defaultPath || undefined,
    title,
  });
  const path = Array.isArray(answer) ? answer[0] : answer;
  if (typeof path !== 'string' || path.trim() === '') return null;
  return tidyShellPath(path);
}
