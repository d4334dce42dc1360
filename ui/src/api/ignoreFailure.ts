// A failure the behaviour deliberately does without: the promise settles quietly, and `why` names
// the reason at debug level, so a deliberate silence reads differently from a forgotten one.

/** Waits for `promise` and drops its failure, logging `why` with it at debug level. */
export function ignoreFailure(promise: Promise<unknown> | PromiseLike<unknown>, why: string): Promise<void> {
  return Promise.resolve(promise).then(
    () => undefined,
    (e: unknown) => {
      console.debug(`ignored failure: ${why}`, e);
    },
  );
}
