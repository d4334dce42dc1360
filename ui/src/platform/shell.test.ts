import { afterEach, describe, expect, it } from 'vitest';
import { installFakeBridge } from '../testing/fakeBridge';
import { setBridge } from './bridge';
import { shell } from './shell';

afterEach(() => setBridge(null));

describe('file dialogs', () => {
  it('always carry a title: the one given, else one naming what is asked for', async () => {
    const fake = installFakeBridge();
    await shell.openDialog({ directory: true });
    await shell.openDialog({ multiple: true });
    await shell.openDialog({});
    await shell.openDialog({ title: 'Add videos' });
    await shell.saveDialog({ title: '' });
    expect(fake.shellCalls.map((c) => [c.op, c.args.title])).toEqual([
      ['dialog.open', 'Choose a folder'],
      ['dialog.open', 'Choose files'],
      ['dialog.open', 'Choose a file'],
      ['dialog.open', 'Add videos'],
      ['dialog.save', 'Save as'],
    ]);
  });
});
