// @vitest-environment node
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ignoreFailure } from './ignoreFailure';

describe('ignoreFailure', () => {
  afterEach(() => vi.restoreAllMocks());

  it('settles quietly on a failure and names why at debug level', async () => {
    const debug = vi.spyOn(console, 'debug').mockImplementation(() => {});
    const failure = new Error('gone');
    await expect(ignoreFailure(Promise.reject(failure), 'the file may be gone')).resolves.toBeUndefined();
    expect(debug).toHaveBeenCalledWith('ignored failure: the file may be gone', failure);
  });

  it('says nothing when the work succeeds', async () => {
    const debug = vi.spyOn(console, 'debug').mockImplementation(() => {});
    await expect(ignoreFailure(Promise.resolve(5), 'unused')).resolves.toBeUndefined();
    expect(debug).not.toHaveBeenCalled();
  });
});
