// The generation of the images tool: re-encode in batches, build the document into a temporary
// file, then hold it for the "Save to…" dialog. Leaving the tool stops a running generation and
// removes a document still held; the busy mark covers only the generation.
import { useCallback, useEffect, useRef, useState } from 'react';
import { errorMessage, isAppError } from '../../../api/appError';
import { buildPictureDocx } from '../../../documents/docxExport';
import type { StreamedFile } from '../../../documents/streamedFile';
import { isAbortError } from '../../../documents/workers';
import { t } from '../../../i18n/translate';
import type { PictureDocxOptions } from '../../../workers/types';
import { withBusyMark } from '../toolboxIo';
import { useLeaveSignal } from '../useToolRun';
import { reencodeInBatches, type LoadedImage } from './imagesWork';

export interface Ready {
  file: StreamedFile;
  docBytes: number;
}

/**
 * The text of a failed run: "Error: " and the failure's message, where the message of a failed
 * command (a chunk that could not be written) is that failure's own message.
 */
export function runFailureText(e: unknown): string {
  const detail = isAppError(e) || !(e instanceof Error) ? errorMessage(e) : e.message;
  return t('toolbox.images.err.run', { detail });
}

export function useGeneration(onError: (text: string) => void) {
  const [progress, setProgress] = useState<{ done: number; total: number } | null>(null);
  const [packing, setPacking] = useState(false);
  const [ready, setReady] = useState<Ready | null>(null);
  const held = useRef<StreamedFile | null>(null);
  // Busy from the click: a second click before the first run shows its progress starts nothing.
  const running = useRef(false);
  const [busy, setBusy] = useState(false);
  const leaveSignal = useLeaveSignal();

  useEffect(
    () => () => {
      void held.current?.abort();
      held.current = null;
    },
    [],
  );

  const generate = useCallback(
    async (images: readonly LoadedImage[], opts: PictureDocxOptions, quality: number, resolution: number) => {
      if (running.current) return;
      running.current = true;
      setBusy(true);
      const signal = leaveSignal();
      try {
        await withBusyMark(async () => {
          const pictures = await reencodeInBatches(
            images,
            { quality, resolution },
            { signal, onProgress: (done, total) => setProgress({ done, total }) },
          );
          setPacking(true);
          let streamed = 0;
          const file = await buildPictureDocx(pictures, opts, {
            signal,
            onWritten: (n) => (streamed = n),
            packFailure: t('toolbox.images.err.pack'),
            tempFailureTag: '[docxTempPath] ',
          });
          held.current = file;
          if (signal.aborted) {
            await file.abort();
            return;
          }
          setReady({ file, docBytes: streamed });
        });
      } catch (e) {
        if (!signal.aborted) onError(isAbortError(e) ? t('toolbox.images.err.aborted') : runFailureText(e));
      } finally {
        running.current = false;
        setBusy(false);
        setProgress(null);
        setPacking(false);
      }
    },
    [onError, leaveSignal],
  );

  /** Cancel in the dialog: the document is removed. */
  const discard = useCallback(() => {
    void held.current?.abort();
    held.current = null;
    setReady(null);
  }, []);

  /** The document was moved to its place: nothing is held any more. */
  const placed = useCallback(() => {
    held.current = null;
    setReady(null);
  }, []);

  return { busy, progress, packing, ready, generate, discard, placed };
}
