// The cost of the case-database codec against plain SQLite, in the same run:
// inserting 100,000 rows in one transaction and reading them back (through a
// new connection, so that the pages come through the VFS), in rollback-journal
// and WAL mode; medians of several runs, wall-clock time (the target) and
// the process's CPU time (less disturbed by other load on the machine and by
// fsync waits). Also what one open of an encrypted database costs: one key
// derivation.
#include <openssl/evp.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/codec/cipher_vfs.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 100000;
constexpr int kRuns = 7;
// open_db puts this between single quotes in SQL, so it must not contain one; open_cost passes its
// length, 13, as a literal that has to change with it.
const char* kPassphrase = "Quartz#Mill42";

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// This clock adds up the CPU time of all threads in the process, so only the difference of two
// readings means anything here.
double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Takes the result of a step as well as of a prepare or exec, which is why SQLITE_ROW and
// SQLITE_DONE pass. Without a connection to ask, the message comes from the bare result code.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
  }
}

void exec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }

// Opens `path`; with the cipher VFS also keys it and reads the schema, so
// that the key derivation is done before any timing starts.
sqlite3* open_db(const std::string& path, bool encrypted) {
  sqlite3* db = nullptr;
  check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        encrypted ? vellicor::kCipherVfsName : nullptr),
        db, "open");
  // The key has to be set before the first statement that reads a page, here the schema query
  // below.
  if (encrypted) exec(db, (std::string("PRAGMA key = '") + kPassphrase + "'").c_str());
  exec(db, "SELECT count(*) FROM sqlite_master");
  return db;
}

struct Timing {
  double insert = 0;
  double read = 0;
  double insert_cpu = 0;
  double read_cpu = 0;
  long long checksum = 0;  // of the rows read back
  int rows = 0;
};

// Writes the table through one connection and reads it through a second one, timing only the two
// middle parts. The file is left in place after the last close: the next run with the same codec
// choice deletes it first, and open_cost reuses the last cipher.db.
Timing run_once(const std::filesystem::path& dir, bool encrypted, const char* journal_mode) {
  const std::string path = (dir / (encrypted ? "cipher.db" : "plain.db")).string();
  std::filesystem::remove(path);
  Timing t;
  sqlite3* db = open_db(path, encrypted);
  exec(db, (std::string("PRAGMA journal_mode = ") + journal_mode).c_str());
  exec(db, "CREATE TABLE shot(id INTEGER PRIMARY KEY, name TEXT NOT NULL, size INTEGER NOT NULL, note TEXT)");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO shot(id, name, size, note) VALUES (?, ?, ?, ?)", -1, &insert, nullptr), db,
        "prepare insert");
  // The clocks start after the table and the statement exist and stop after COMMIT, so the figure
  // holds the transaction and its commit but not the open, the key derivation or the close.
  auto start = Clock::now();
  double cpu_start = cpu_seconds();
  exec(db, "BEGIN");
  char name[64];
  char note[128];
  for (int i = 1; i <= kRows; ++i) {
    std::snprintf(name, sizeof name, "DSC_%06d.MP4", i);
    std::snprintf(note, sizeof note, "scene %d take %d, camera %c, reviewed", i / 40, i % 40, 'A' + i % 4);
    sqlite3_bind_int(insert, 1, i);
    // SQLITE_TRANSIENT makes SQLite copy the text, which it needs because the next round
    // overwrites the same buffers.
    sqlite3_bind_text(insert, 2, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 3, 1000000LL + i * 7919LL);
    sqlite3_bind_text(insert, 4, note, -1, SQLITE_TRANSIENT);
    check(sqlite3_step(insert), db, "insert");
    // A statement that has been stepped must be reset before new values can be bound to it.
    sqlite3_reset(insert);
  }
  exec(db, "COMMIT");
  t.insert = seconds_since(start);
  t.insert_cpu = cpu_seconds() - cpu_start;
  sqlite3_finalize(insert);
  sqlite3_close(db);

  // The journal mode is not set again: WAL is recorded in the database file, and DELETE is
  // SQLite's default.
  db = open_db(path, encrypted);
  sqlite3_stmt* select = nullptr;
  check(sqlite3_prepare_v2(db, "SELECT id, name, size, note FROM shot ORDER BY id", -1, &select, nullptr), db,
        "prepare select");
  start = Clock::now();
  cpu_start = cpu_seconds();
  long long checksum = 0;
  int rows = 0;
  while (sqlite3_step(select) == SQLITE_ROW) {
    // Asking for the text lengths makes the read cover those columns too. Columns count from 0
    // here, while the bindings above count from 1. Row 1 adds 1007919 + 14 + 34 = 1007967. The sum
    // compares sizes and lengths, not the characters of the texts.
    checksum += sqlite3_column_int64(select, 2) + sqlite3_column_bytes(select, 1) + sqlite3_column_bytes(select, 3);
    ++rows;
  }
  t.read = seconds_since(start);
  t.read_cpu = cpu_seconds() - cpu_start;
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (rows != kRows || checksum == 0) throw std::runtime_error("read back a different table");
  t.checksum = checksum;
  t.rows = rows;
  return t;
}

// Takes a copy, so the caller's order survives the sort. With 7 values the result is element 3,
// the fourth smallest; an empty vector is not allowed.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Medians {
  double insert, read;
};

// Ratios are codec time over plain time, so 1.00x means no extra cost. The last one divides the
// sums: plain 0.20 + 0.10 s against codec 0.25 + 0.11 s gives 1.25x, 1.10x and 1.20x.
void print_ratio(const char* journal_mode, const char* clock, Medians plain, Medians codec, const char* note) {
  std::printf("%-7s %-4s plain  insert %.3f s  read %.3f s | codec  insert %.3f s  read %.3f s\n", journal_mode, clock,
              plain.insert, plain.read, codec.insert, codec.read);
  std::printf("%-7s %-4s ratio  insert %.2fx  read %.2fx  insert+read %.2fx%s\n", journal_mode, clock,
              codec.insert / plain.insert, codec.read / plain.read,
              (codec.insert + codec.read) / (plain.insert + plain.read), note);
}

void compare(const std::filesystem::path& dir, const char* journal_mode) {
  std::vector<Timing> plain, codec;
  for (int run = 0; run < kRuns; ++run) {
    // Alternate which one runs first, so that neither always finds a warmer machine.
    if (run % 2 == 0) {
      plain.push_back(run_once(dir, false, journal_mode));
      codec.push_back(run_once(dir, true, journal_mode));
    } else {
      codec.push_back(run_once(dir, true, journal_mode));
      plain.push_back(run_once(dir, false, journal_mode));
    }
  }
  // Both must have written and read the same rows for the ratio to compare them.
  for (const Timing& t : codec)
    if (t.rows != plain.front().rows || t.checksum != plain.front().checksum)
      throw std::runtime_error("the codec read back other rows than plain SQLite");
  // The member pointers pick which two fields to use, so the same code serves wall and CPU time.
  // Insert and read are sorted separately, and their medians may come from different runs.
  auto medians = [](const std::vector<Timing>& runs, double Timing::*insert, double Timing::*read) {
    std::vector<double> a, b;
    for (const Timing& t : runs) {
      a.push_back(t.*insert);
      b.push_back(t.*read);
    }
    return Medians{median(a), median(b)};
  };
  print_ratio(journal_mode, "wall", medians(plain, &Timing::insert, &Timing::read),
              medians(codec, &Timing::insert, &Timing::read), " (target <= 1.30x)");
  print_ratio(journal_mode, "cpu", medians(plain, &Timing::insert_cpu, &Timing::read_cpu),
              medians(codec, &Timing::insert_cpu, &Timing::read_cpu), "");
}

// Needs the cipher.db with the shot table that compare leaves behind, so it can only run after it.
// The time covers open, key, schema read, a count over the table and close.
void open_cost(const std::filesystem::path& dir) {
  const std::string path = (dir / "cipher.db").string();
  std::vector<double> opens;
  std::uint64_t derivations = 0;
  for (int run = 0; run < kRuns; ++run) {
    // The counter is cumulative, so one open's share is the difference around it. The value
    // printed is that of the last run.
    std::uint64_t before = vellicor::cipher_key_derivations();
    auto start = Clock::now();
    sqlite3* db = open_db(path, true);
    exec(db, "SELECT count(*) FROM shot");
    sqlite3_close(db);
    opens.push_back(seconds_since(start));
    derivations = vellicor::cipher_key_derivations() - before;
  }
  std::vector<double> kdfs;
  // The salt is fixed because its content does not change the amount of work. The 32-byte key fits
  // in one 64-byte SHA-512 block, so PBKDF2 goes through its 256000 iterations once.
  unsigned char salt[16] = {1};
  unsigned char key[32];
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    PKCS5_PBKDF2_HMAC(kPassphrase, 13, salt, sizeof salt, 256000, EVP_sha512(), sizeof key, key);
    kdfs.push_back(seconds_since(start));
  }
  std::printf("open   key derivations per open %llu; open+key+query %.3f s; one PBKDF2-HMAC-SHA512 x 256000 %.3f s\n",
              static_cast<unsigned long long>(derivations), median(opens), median(kdfs));
}

}  // namespace

int main() {
  try {
    // The VFS must be registered before open_db can ask SQLite for it by name.
    if (vellicor::register_cipher_vfs() == nullptr) throw std::runtime_error("cannot register the cipher VFS");
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-dbcodec-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, so the path may be taken from it only
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path dir = pattern;
    std::printf("bench_dbcodec: %d rows in one transaction, then read back; medians of %d runs\n", kRows, kRuns);
    compare(dir, "DELETE");
    compare(dir, "WAL");
    open_cost(dir);
    std::filesystem::remove_all(dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_dbcodec: %s\n", e.what());
    return 1;
  }
  return 0;
}
