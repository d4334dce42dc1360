// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { newShotRecord } from './shotRecord';

describe('newShotRecord', () => {
  it('fills what the core expects of a new shot, stamped with one time', () => {
    const shot = newShotRecord(
      {
        fileId: 4,
        relPath: 'raw/a.png',
        thumbRelPath: null,
        name: 'a.png',
        timeSecs: 2,
        logicalTime: 2,
        videoId: 'v1',
      },
      1000,
    );
    expect(shot).toEqual({
      id: 0,
      fileId: 4,
      relPath: 'raw/a.png',
      thumbRelPath: null,
      name: 'a.png',
      timeSecs: 2,
      featured: 0,
      focusPurpose: '',
      focusNote: '',
      videoName: '',
      logicalTime: 2,
      videoId: 'v1',
      voiceRelPath: null,
      voiceMs: null,
      layout: null,
      wmFixed: null,
      wmApplied: null,
      createdMs: 1000,
      updatedMs: 1000,
    });
    expect(newShotRecord({ fileId: 1, relPath: 'x', thumbRelPath: 't', name: 'x', timeSecs: 1.5 })).toMatchObject({
      logicalTime: 0,
      videoId: '',
    });
  });
});
