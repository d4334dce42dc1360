// A node:test reporter that writes one JSON line per failed test: the suite file, the names from
// the outermost describe down to the test, and the error's first line. A describe that failed only
// because a test in it failed, and tests cancelled because their describe's set-up failed, are left
// out: the failure itself is already named. A failed set-up is named as the describe's "(set-up)".
import path from 'node:path';

const SKIPPED = new Set(['subtestsFailed', 'cancelledByParent']);

export default async function* failureReporter(source) {
  // The names of the open tests, by nesting level, filled as their start events arrive.
  const open = [];
  for await (const event of source) {
    if (event.type === 'test:start') open[event.data.nesting] = event.data.name;
    if (event.type !== 'test:fail') continue;
    const { data } = event;
    const error = data.details?.error;
    if (SKIPPED.has(error?.failureType)) continue;
    const names = [...open.slice(0, data.nesting), data.name];
    // A describe whose before hook failed: its set-up is what failed.
    if (error?.failureType === 'hookFailed') names.push('(set-up)');
    const message = String(error?.cause?.message ?? error?.message ?? '').split('\n')[0];
    yield `${JSON.stringify({ suite: data.file ? path.basename(data.file) : '', test: names.join(' › '), message })}\n`;
  }
}
