// Runs the end-to-end suites (all, or the named files) N times and prints a table of the failed
// tests: suite, test, and in how many of the N runs it failed. Each run's full output goes to a
// log file under artifacts/runs/. Exits with 1 when any run failed.
//   node repeat.mjs [--repeat N] [FILE...]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const HERE = import.meta.dirname;

function parseArgs(argv) {
  let repeat = 1;
  const files = [];
  for (let i = 0; i < argv.length; i += 1) {
    const arg = argv[i];
    const value = arg === '--repeat' ? argv[++i] : arg.startsWith('--repeat=') ? arg.slice('--repeat='.length) : null;
    if (value !== null) {
      repeat = Number(value);
      if (!Number.isInteger(repeat) || repeat < 1)
        throw new Error(`--repeat wants a whole number of at least 1, not "${value}"`);
    } else if (arg.startsWith('-')) {
      throw new Error(`unknown option ${arg}`);
    } else {
      // A file under tests/e2e, named with or without its folder.
      const name = path.basename(arg);
      if (!fs.existsSync(path.join(HERE, name))) throw new Error(`no suite ${name} in tests/e2e`);
      files.push(name);
    }
  }
  return { repeat, files };
}

// One run of the suites; answers its failures and its exit status.
function runOnce(run, files, logDir) {
  const failuresFile = path.join(logDir, `run-${run}.failures.jsonl`);
  const logFile = path.join(logDir, `run-${run}.log`);
  const log = fs.openSync(logFile, 'w');
  const reporters = [
    '--test-reporter=spec',
    '--test-reporter-destination=stdout',
    '--test-reporter=./failureReporter.mjs',
    `--test-reporter-destination=${failuresFile}`,
  ];
  const result = spawnSync('npm', ['run', '--silent', 'test', '--', ...reporters, ...files], {
    cwd: HERE,
    stdio: ['ignore', log, log],
  });
  fs.closeSync(log);
  const failures = fs.existsSync(failuresFile)
    ? fs
        .readFileSync(failuresFile, 'utf8')
        .split('\n')
        .filter(Boolean)
        .map((line) => JSON.parse(line))
    : [];
  const status = result.status ?? 1;
  // A run that failed without naming a test (a suite file that did not load, a crash) counts as one.
  if (status !== 0 && failures.length === 0)
    failures.push({ suite: files.join(' ') || '(all)', test: '(the run)', message: `exit status ${status}` });
  return { failures, status, logFile };
}

function table(rows, repeat) {
  const head = ['suite', 'test', `failed (of ${repeat})`];
  const cells = rows.map((r) => [r.suite, r.test, String(r.count)]);
  const widths = head.map((h, i) => Math.max(h.length, ...cells.map((c) => c[i].length)));
  const line = (c) =>
    c
      .map((v, i) => v.padEnd(widths[i]))
      .join(' | ')
      .trimEnd();
  return [line(head), widths.map((w) => '-'.repeat(w)).join('-|-'), ...cells.map(line)].join('\n');
}

const { repeat, files } = (() => {
  try {
    return parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`e2e: ${e.message}`);
    process.exit(2);
  }
})();
const logDir = path.join(HERE, 'artifacts', 'runs');
fs.rmSync(logDir, { recursive: true, force: true });
fs.mkdirSync(logDir, { recursive: true });

const counts = new Map();
let failedRuns = 0;
for (let run = 1; run <= repeat; run += 1) {
  const started = Date.now();
  const { failures, status, logFile } = runOnce(run, files, logDir);
  if (status !== 0) failedRuns += 1;
  const seconds = Math.round((Date.now() - started) / 1000);
  console.log(
    `e2e: run ${run}/${repeat}: ${status === 0 ? 'passed' : `${failures.length} failed`} in ${seconds} s (${path.relative(process.cwd(), logFile)})`,
  );
  for (const f of failures) {
    console.log(`  ${f.suite} › ${f.test}: ${f.message}`);
    const key = `${f.suite}\0${f.test}`;
    const row = counts.get(key) ?? { suite: f.suite, test: f.test, count: 0 };
    row.count += 1;
    counts.set(key, row);
  }
}

console.log('');
if (counts.size === 0) {
  console.log(`e2e: no failures in ${repeat} run${repeat === 1 ? '' : 's'}`);
} else {
  const rows = [...counts.values()].sort(
    (a, b) => b.count - a.count || a.suite.localeCompare(b.suite) || a.test.localeCompare(b.test),
  );
  console.log(table(rows, repeat));
  console.log(`\ne2e: ${failedRuns} of ${repeat} runs failed`);
}
process.exit(failedRuns === 0 ? 0 : 1);
