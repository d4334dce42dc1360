// The book's save when the window closes. The window's flushes are started together in one turn;
// the inspector's fields commit what was typed in them there, synchronously, as edits of the book.
// So the book's flush first yields once and then stores the book with those edits in it, instead
// of finding no pending save and leaving the fields' edits to a save timer that never fires.
import type { BookSession } from '../../../book';
import { onWindowFlush } from '../../../platform/windowClosing';

/** Registers the session's save for the window's close; returns the function that removes it. */
export function flushBookOnClose(session: Pick<BookSession, 'flush'>): () => void {
  return onWindowFlush(async () => {
    await Promise.resolve();
    await session.flush();
  });
}
