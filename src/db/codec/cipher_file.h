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
  sqlite3_file* real = nullptr;              // the underlying VFS's handle, right after this struct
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

// Main database. Unkeyed: plain pass-through, except that the header read at
// open (offset 0, less than a page) of an empty or non-SQLite file answers a
// header with the cipher's page size and reserve. Keyed: whole pages are
// encrypted and decrypted; a read inside one page is served from the
// decrypted page. Outcomes: SQLITE_OK; SQLITE_IOERR_SHORT_READ (zero-filled)
// past the end; SQLITE_NOTADB when page 1, or any page before the key was
// checked, does not authenticate; SQLITE_CORRUPT when another page does not;
// SQLITE_IOERR_READ for a read across pages; SQLITE_IOERR_WRITE for a write
// that is not one whole page or a page 1 of other geometry; or the
// underlying VFS's error.
int main_read(CipherFile* f, void* buf, int amt, sqlite3_int64 off);
int main_write(CipherFile* f, const void* buf, int amt, sqlite3_int64 off);
// SQLITE_FCNTL_PRAGMA: "key" (answers "ok", or SQLITE_ERROR with a message
// when the key cannot change), "rekey"/"hexrekey" (SQLITE_ERROR), "page_size"
// with another size on a keyed connection (SQLITE_ERROR). Everything else
// goes to the underlying file.
int main_file_control(CipherFile* f, int op, void* arg);

// WAL, when the main database is keyed: WAL headers pass through; frame
// headers are held back until their page is written (or written at once
// when SQLite rewrites the checksum of a frame it just read), pages are
// encrypted for the page number in their frame header. Reads: a frame's
// page is decrypted; a whole frame comes back with a plaintext-domain
// checksum that is valid exactly when the stored frame is. Outcomes:
// SQLITE_OK; SQLITE_NOTADB when the key does not open page 1;
// SQLITE_CORRUPT when a frame whose stored checksum holds does not
// authenticate; SQLITE_IOERR_WRITE for any other write (it would be
// plaintext); or the underlying VFS's error.
int wal_read(CipherFile* f, void* buf, int amt, sqlite3_int64 off);
int wal_write(CipherFile* f, const void* buf, int amt, sqlite3_int64 off);
// Writes a held-back frame header, if any. Called before sync, truncate,
// close and any other access to the WAL.
int wal_finish_pending(CipherFile* f);

// Rollback journal, when the main database is keyed: record pages are
// encrypted for the page number before them and the record checksum is
// translated both ways; a page that does not authenticate reads as zeros
// with a checksum that cannot match (SQLite stops playback there). Other
// content (headers) passes through. Outcomes: SQLITE_OK; SQLITE_NOTADB
// when the key does not open page 1; or the underlying VFS's error.
int journal_read(CipherFile* f, void* buf, int amt, sqlite3_int64 off);
int journal_write(CipherFile* f, const void* buf, int amt, sqlite3_int64 off);

}  // namespace vellicor::dbcodec
