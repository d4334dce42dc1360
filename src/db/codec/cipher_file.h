// The file handle the cipher VFS hands to SQLite: its own sqlite3_file header
// followed by the handle of the underlying VFS. Main database, WAL and
// rollback-journal handles transform their content; other files (temporary
// ones) pass through.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "db/codec/cipher_codec.h"
#include "db/codec/sqlite_checksums.h"

namespace vellicor::dbcodec {

enum class FileKind { kMain, kWal, kJournal, kOther };

inline constexpr int kWalHeaderSize = 32;
inline constexpr int kWalFrameHeaderSize = 24;

// WAL handle state. A frame header written by SQLite is held back until its
// page arrives, because the stored checksum covers the encrypted page.
struct WalState {
  std::optional<sqlite3_int64> pending_offset;  // offset of the held frame header
  unsigned char pending_header[kWalFrameHeaderSize] = {};
  sqlite3_int64 last_frame_read = -1;  // offset of the last whole-frame read
  // Plaintext-domain checksum chain as SQLite computed it while reading
  // whole frames: the value after frame `chain_frame` of the WAL whose
  // header salts are `chain_salt`.
  bool chain_valid = false;
  std::uint32_t chain_frame = 0;
  unsigned char chain_salt[8] = {};
  WalChecksum chain;
  // The WAL header as last written or read here; current while its salts
  // match those SQLite puts in the frame headers it writes.
  bool header_valid = false;
  bool header_big_endian = false;
  unsigned char header_salt[8] = {};
  WalChecksum header_checksum;
  // The stored checksum of the last frame finished here, valid while the
  // connection holds the write lock it held then (same generation).
  bool last_frame_valid = false;
  std::uint64_t last_frame_generation = 0;
  std::uint32_t last_frame = 0;
  unsigned char last_frame_salt[8] = {};
  WalChecksum last_frame_checksum;
};

// Rollback-journal handle state. A record is "pgno, page, checksum"; the
// checksum SQLite writes is over plaintext and is rewritten over the stored
// ciphertext (and back when SQLite reads it).
struct JournalState {
  std::optional<sqlite3_int64> last_word_offset;  // last 4-byte write: the record's page number
  std::uint32_t last_word = 0;
  std::optional<sqlite3_int64> write_fix_offset;  // checksum write still to adjust
  std::uint32_t write_fix = 0;
  std::optional<sqlite3_int64> read_answer_offset;  // checksum read to answer
  std::uint32_t read_answer = 0;
};

struct CipherFile {
  sqlite3_file base;
  FileKind kind = FileKind::kOther;
  sqlite3_file* real = nullptr;  // the underlying VFS's handle, right after this struct
  std::unique_ptr<CipherCodec> owned_codec;  // main database handles
  CipherCodec* codec = nullptr;              // main's codec (also for its WAL and journal); may be null
  std::unique_ptr<WalState> wal;
  std::unique_ptr<JournalState> journal;

  bool encrypting() const { return codec != nullptr && codec->keyed(); }
};

// Reads or writes the underlying file.
inline int real_read(CipherFile* f, void* buf, int amt, sqlite3_int64 off) {
  return f->real->pMethods->xRead(f->real, buf, amt, off);
}
inline int real_write(CipherFile* f, const void* buf, int amt, sqlite3_int64 off) {
  return f->real->pMethods->xWrite(f->real, buf, amt, off);
}

// Main database: pages encrypted in place; the 100-byte header read before
// any key is answered with the cipher geometry; PRAGMA key and friends.
int main_read(CipherFile* f, void* buf, int amt, sqlite3_int64 off);
int main_write(CipherFile* f, const void* buf, int amt, sqlite3_int64 off);
int main_file_control(CipherFile* f, int op, void* arg);

// WAL: frames stored encrypted with SQLCipher's checksums.
int wal_read(CipherFile* f, void* buf, int amt, sqlite3_int64 off);
int wal_write(CipherFile* f, const void* buf, int amt, sqlite3_int64 off);
// Writes a held-back frame header, if any. Called before sync, truncate,
// close and any other access to the WAL.
int wal_finish_pending(CipherFile* f);

// Rollback journal: records stored encrypted with SQLCipher's checksums.
int journal_read(CipherFile* f, void* buf, int amt, sqlite3_int64 off);
int journal_write(CipherFile* f, const void* buf, int amt, sqlite3_int64 off);

}  // namespace vellicor::dbcodec
