// A document written through a temporary file of the core: bytes are appended through the media
// server strictly one after the other, then the file is moved to its name with `docx_finish`, or
// removed with `docx_abort` once every write has settled (so that no late write re-creates it).
import { api } from '../api/commands';
import { writeBytesHttp } from '../api/media';

export class StreamedFile {
  private tail: Promise<void> = Promise.resolve();
  private failure: unknown = null;
  private closed = false;
  private written = 0;

  private constructor(readonly path: string) {}

  static async create(): Promise<StreamedFile> {
    return new StreamedFile(await api.docxTempPath());
  }

  /** Appends after every earlier append; the first failure fails this and every later append. */
  append(bytes: Uint8Array, onWritten?: (total: number) => void): Promise<void> {
    this.tail = this.tail.then(async () => {
      if (this.failure) throw this.failure;
      if (this.closed) return;
      try {
        await writeBytesHttp(this.path, bytes, true);
      } catch (e) {
        this.failure = e;
        throw e;
      }
      this.written += bytes.length;
      onWritten?.(this.written);
    });
    return this.tail;
  }

  /** Waits for every append; rejects with the first failed one. */
  async drained(): Promise<void> {
    await this.tail;
    if (this.failure) throw this.failure;
  }

  async finish(outPath: string): Promise<void> {
    await this.drained();
    await api.docxFinish(this.path, outPath);
    this.closed = true;
  }

  /** Removes the temporary file unless it was finished; failures are ignored. */
  async abort(): Promise<void> {
    if (this.closed) return;
    this.closed = true;
    await this.tail.catch(() => {});
    await api.docxAbort(this.path).catch(() => {});
  }
}
