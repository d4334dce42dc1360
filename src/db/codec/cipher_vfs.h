// The SQLCipher-compatible page-encryption layer: an SQLite VFS over the
// default (unix) VFS that reads and writes the SQLCipher 4 file format with
// its default settings (4096-byte pages, PBKDF2-HMAC-SHA512 x 256000 over a
// 16-byte random salt at the start of the file, AES-256-CBC per page with a
// random IV, HMAC-SHA512 per page, IV and HMAC in 80 reserved bytes per page).
//
// Use:
//   sqlite3_open_v2(path, &db, flags, register_cipher_vfs());   // no SQLITE_OPEN_URI needed
//   PRAGMA key = '<passphrase>';       // or PRAGMA key = "x'<64 hex digits>'" (raw key, no KDF)
//
// Contract:
// - The main database, its WAL and its rollback journal are encrypted once
//   PRAGMA key has been issued with a non-empty value; the pragma answers one
//   row "ok". Without a key (or with an empty one) the connection reads and
//   writes plain SQLite, as SQLCipher does.
// - A new (empty) file gets a random salt and the cipher's page size and
//   reserve. Keys are derived once per open, on the first access after the
//   key is given, not by the pragma itself.
// - A wrong key fails cleanly: the first statement that reads the file
//   returns SQLITE_NOTADB ("file is not a database"). The key is checked
//   against page 1 before any WAL or hot journal is used, so a wrong key
//   never rolls back, recovers, truncates or deletes anything.
// - WAL frames and journal records carry the checksums SQLCipher computes over
//   the stored (encrypted) bytes: a WAL or hot journal left by a killed writer
//   is recovered by this VFS and by SQLCipher alike.
// - Refused with an error: PRAGMA rekey / hexrekey, and PRAGMA page_size with
//   another size on a keyed connection. Memory-mapped I/O is never used.
// - Every connection whose main database uses one of these VFSs runs with
//   PRAGMA temp_store=MEMORY (set when it is opened), so that sorter,
//   statement and temporary files never reach the disk in plaintext. ATTACH
//   and VACUUM INTO write through other files and must not be used.
// - Two different SQLite implementations must not use the same database at
//   the same time: the -shm file holds this process's plaintext checksums.
//
// Test parameters: the VFS named kCipher3VfsName, registered together with
// the default one, uses the SQLCipher 3 defaults instead (1024-byte pages,
// PBKDF2-HMAC-SHA1 x 64000, HMAC-SHA1, 48 reserved bytes). The application
// only ever uses the default VFS and PRAGMA key.
#pragma once

#include <cstdint>

namespace vellicor {

inline constexpr const char* kCipherVfsName = "vellicor-cipher";
inline constexpr const char* kCipher3VfsName = "vellicor-cipher3";

// Registers both cipher VFSs (once, thread-safe; never as the default VFS)
// and returns kCipherVfsName; null when SQLite has no default VFS to wrap or
// cannot register.
const char* register_cipher_vfs();

// Number of passphrase key derivations (PBKDF2 runs) in this process so far.
std::uint64_t cipher_key_derivations();

}  // namespace vellicor
