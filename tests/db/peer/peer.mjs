// SQLCipher 4 peer for the codec interoperability tests.
//   node peer.mjs <database>
// Reads one SQL statement per line from standard input and runs it on a real
// SQLCipher 4 connection. Rows go to standard output, one line each, columns
// joined with "|" and NULL as an empty field (as the sqlite3 shell prints
// them); errors go to standard error as "Error: <message>". The key pragma
// prints nothing. Exits 1 when a statement failed.
import Database from '@signalapp/sqlcipher';
import readline from 'node:readline';

const db = new Database(process.argv[2]);
let failed = false;

const lines = readline.createInterface({ input: process.stdin });
lines.on('line', (line) => {
  const sql = line.trim();
  if (sql === '') return;
  try {
    if (/^pragma\s+key\s*=/i.test(sql)) {
      db.exec(sql);
      return;
    }
    for (const row of db.prepare(sql).all()) {
      const fields = Object.values(row).map((v) => (v === null ? '' : String(v)));
      process.stdout.write(fields.join('|') + '\n');
    }
  } catch (e) {
    failed = true;
    process.stderr.write(`Error: ${e.message}\n`);
  }
});
lines.on('close', () => {
  try {
    db.close();
  } catch (e) {
    failed = true;
    process.stderr.write(`Error: ${e.message}\n`);
  }
  // No process.exit(): it could cut off output still queued for the pipe.
  process.exitCode = failed ? 1 : 0;
});
