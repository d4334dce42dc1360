// The frame rate of each file, asked of the core's probe once per file for the life of the player.
import { api } from '../../../api/commands';
import { fileRateOf, type FileRate } from './frameRate';

export class FileRates {
  private asked = new Map<string, Promise<FileRate | null>>();

  /** The file's rate, or null when the probe fails or names none. */
  rateOf(path: string): Promise<FileRate | null> {
    let rate = this.asked.get(path);
    if (!rate) {
      rate = api.videoMeta(path, null).then(fileRateOf, () => null);
      this.asked.set(path, rate);
    }
    return rate;
  }
}
