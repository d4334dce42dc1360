import { describe, expect, it, vi } from 'vitest';
import { documentSizes, savedPercent } from './fileSizes';

const listed = vi.hoisted(() => vi.fn());
vi.mock('../../api/commands', () => ({ api: { listGeneratedFiles: listed } }));

const file = (dir: string, name: string, size: number) => ({ name, path: `${dir}/${name}`, size });

describe('document sizes', () => {
  it('lists each folder once and answers the sizes of the documents asked for', async () => {
    listed.mockImplementation(async (dir: string) =>
      dir === '/in'
        ? [file('/in', 'a.docx', 3_774_873), file('/in', 'other.docx', 5)]
        : [file('/out', 'a_压缩.docx', 1_244_652)],
    );
    const sizes = await documentSizes(['/in/a.docx', '/out/a_压缩.docx', '/out/gone.docx', '/in/a.docx']);
    expect(listed.mock.calls.map(([dir]) => dir).sort()).toEqual(['/in', '/out']);
    expect([...sizes]).toEqual([
      ['/in/a.docx', 3_774_873],
      ['/out/a_压缩.docx', 1_244_652],
    ]);
  });

  it('leaves out the documents of a folder that cannot be listed', async () => {
    listed.mockImplementation(() => Promise.reject(new Error('DIR.READ_FAILED')));
    expect((await documentSizes(['/x/a.docx'])).size).toBe(0);
  });

  it('says how much smaller the copy is, from the files', () => {
    expect(savedPercent(2_366_000, 1_244_652)).toBe('47.4');
    expect(savedPercent(0, 10)).toBe('0.0');
  });
});
