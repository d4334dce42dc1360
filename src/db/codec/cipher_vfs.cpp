/*
 * Wraps SQLite's default VFS so that reads and writes of database, WAL and rollback-journal files
 * pass through the encrypting functions, while locks, sizes and file names are forwarded to the
 * wrapped one. vfs_open builds a CipherFile in memory that SQLite provides, places the real handle
 * behind it and picks the file's kind, on which file_read and file_write then dispatch. A WAL or
 * journal borrows the codec of its main database, so the main file must be opened first and closed
 * last. register_once sets up two such VFSs that differ in name and page parameters.
 */
#include "db/codec/cipher_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>
#include <new>

#include "db/codec/cipher_file.h"
#include "db/codec/page_cipher.h"

namespace vellicor {
namespace {

using dbcodec::CipherCodec;
using dbcodec::CipherFile;
using dbcodec::CipherParams;
using dbcodec::FileKind;

struct CipherVfs {
  // Must stay the first member: SQLite passes back a pointer to base, and root_of and vfs_open
  // cast it to the whole struct.
  sqlite3_vfs base;
  sqlite3_vfs* root;
  const CipherParams* params;
};

// Rounds the struct size up to a multiple of 16 so that the real handle behind it is aligned; a
// size of 200 would give 215 / 16 * 16 = 208.
constexpr std::size_t real_offset() { return (sizeof(CipherFile) + 15) / 16 * 16; }

sqlite3_vfs* root_of(sqlite3_vfs* vfs) { return reinterpret_cast<CipherVfs*>(vfs)->root; }
CipherFile* as_cipher(sqlite3_file* file) { return reinterpret_cast<CipherFile*>(file); }
sqlite3_file* real_of(sqlite3_file* file) { return as_cipher(file)->real; }

// The held WAL frame header goes out while the real file is still open. The real file is closed
// and the struct destroyed even if that write fails, and the earlier error is the one reported.
int file_close(sqlite3_file* file) {
  CipherFile* f = as_cipher(file);
  int rc = SQLITE_OK;
  if (f->kind == FileKind::kWal) rc = dbcodec::wal_finish_pending(f);
  int close_rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
  // SQLite owns the memory, so only the destructor runs; it frees the codec and the WAL or journal
  // state.
  f->~CipherFile();
  return rc != SQLITE_OK ? rc : close_rc;
}

int file_read(sqlite3_file* file, void* buf, int amt, sqlite3_int64 off) {
  CipherFile* f = as_cipher(file);
  switch (f->kind) {
    case FileKind::kMain:
      return dbcodec::main_read(f, buf, amt, off);
    case FileKind::kWal:
      return dbcodec::wal_read(f, buf, amt, off);
    case FileKind::kJournal:
      return dbcodec::journal_read(f, buf, amt, off);
    case FileKind::kOther:
      break;
  }
  return dbcodec::real_read(f, buf, amt, off);
}

int file_write(sqlite3_file* file, const void* buf, int amt, sqlite3_int64 off) {
  CipherFile* f = as_cipher(file);
  switch (f->kind) {
    case FileKind::kMain:
      return dbcodec::main_write(f, buf, amt, off);
    case FileKind::kWal:
      return dbcodec::wal_write(f, buf, amt, off);
    case FileKind::kJournal:
      return dbcodec::journal_write(f, buf, amt, off);
    case FileKind::kOther:
      break;
  }
  return dbcodec::real_write(f, buf, amt, off);
}

int file_truncate(sqlite3_file* file, sqlite3_int64 size) {
  CipherFile* f = as_cipher(file);
  if (f->kind == FileKind::kWal) {
    // Written after the truncate instead, the held header could extend the file again.
    int rc = dbcodec::wal_finish_pending(f);
    if (rc != SQLITE_OK) return rc;
  }
  return f->real->pMethods->xTruncate(f->real, size);
}

int file_sync(sqlite3_file* file, int flags) {
  CipherFile* f = as_cipher(file);
  if (f->kind == FileKind::kWal) {
    // The sync would not cover a header still held in memory, so a failed write of it also fails
    // the sync.
    int rc = dbcodec::wal_finish_pending(f);
    if (rc != SQLITE_OK) return rc;
  }
  return f->real->pMethods->xSync(f->real, flags);
}

// Needs no translation, because IV and HMAC lie inside the page and a stored page is as long as a
// plain one.
int file_size(sqlite3_file* file, sqlite3_int64* size) {
  return real_of(file)->pMethods->xFileSize(real_of(file), size);
}
int file_lock(sqlite3_file* file, int level) { return real_of(file)->pMethods->xLock(real_of(file), level); }
int file_unlock(sqlite3_file* file, int level) { return real_of(file)->pMethods->xUnlock(real_of(file), level); }
int file_check_reserved(sqlite3_file* file, int* out) {
  return real_of(file)->pMethods->xCheckReservedLock(real_of(file), out);
}

int file_control(sqlite3_file* file, int op, void* arg) {
  CipherFile* f = as_cipher(file);
  if (f->kind == FileKind::kMain) return dbcodec::main_file_control(f, op, arg);
  return f->real->pMethods->xFileControl(f->real, op, arg);
}

int file_sector_size(sqlite3_file* file) { return real_of(file)->pMethods->xSectorSize(real_of(file)); }
int file_device_characteristics(sqlite3_file* file) {
  return real_of(file)->pMethods->xDeviceCharacteristics(real_of(file));
}

int file_shm_map(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  sqlite3_file* real = real_of(file);
  // kMethods announces version 3 whatever the real file supports, so SQLite may call this even
  // when the real method table ends before the shared-memory entries.
  if (real->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
  return real->pMethods->xShmMap(real, region, size, extend, out);
}
// Slot 0 of the shared-memory locks is SQLite's WAL write lock.
constexpr int kWalWriteLock = 0;

int file_shm_lock(sqlite3_file* file, int offset, int n, int flags) {
  CipherFile* f = as_cipher(file);
  sqlite3_file* real = f->real;
  if (real->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
  int rc = real->pMethods->xShmLock(real, offset, n, flags);
  const int take_exclusive = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;
  // Counts only a successful exclusive acquisition whose range includes slot 0: offset 0 with n 1
  // counts, offset 3 with n 5 does not. Both flag bits must be set, so shared locks and unlocks
  // leave the generation alone.
  if (rc == SQLITE_OK && f->codec != nullptr && (flags & take_exclusive) == take_exclusive && offset <= kWalWriteLock &&
      kWalWriteLock < offset + n) {
    f->codec->took_write_lock();
  }
  return rc;
}
void file_shm_barrier(sqlite3_file* file) {
  sqlite3_file* real = real_of(file);
  if (real->pMethods->iVersion >= 2) real->pMethods->xShmBarrier(real);
}
int file_shm_unmap(sqlite3_file* file, int delete_flag) {
  sqlite3_file* real = real_of(file);
  if (real->pMethods->iVersion < 2) return SQLITE_OK;
  return real->pMethods->xShmUnmap(real, delete_flag);
}

// Memory-mapped reads would hand SQLite ciphertext: always decline.
int file_fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // Success with a null pointer makes SQLite fall back to xRead, which decrypts.
  return SQLITE_OK;
}
int file_unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The address of this table also serves as the mark by which vfs_open recognises a main file of
// this layer.
const sqlite3_io_methods kMethods = {
    3,
    file_close,
    file_read,
    file_write,
    file_truncate,
    file_sync,
    file_size,
    file_lock,
    file_unlock,
    file_check_reserved,
    file_control,
    file_sector_size,
    file_device_characteristics,
    file_shm_map,
    file_shm_lock,
    file_shm_barrier,
    file_shm_unmap,
    file_fetch,
    file_unfetch,
};

// On success the handle carries kMethods and SQLite will close it later; on failure everything
// built here is undone before returning.
int vfs_open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* cipher_vfs = reinterpret_cast<CipherVfs*>(vfs);
  auto* f = new (file) CipherFile();
  f->base.pMethods = nullptr;
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + real_offset());
  // Zeroing leaves pMethods null if the real open fails early, so the cleanup below can tell
  // whether there is a real file to close.
  std::memset(f->real, 0, static_cast<std::size_t>(cipher_vfs->root->szOsFile));
  int rc = cipher_vfs->root->xOpen(cipher_vfs->root, name, f->real, flags, out_flags);

  if (rc == SQLITE_OK) {
    if (flags & SQLITE_OPEN_MAIN_DB) {
      f->kind = FileKind::kMain;
      f->owned_codec = std::make_unique<CipherCodec>(*cipher_vfs->params, f->real);
      f->codec = f->owned_codec.get();
    } else if ((flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) && name != nullptr) {
      // The WAL and the journal use the codec of their main database.
      sqlite3_file* main_file = sqlite3_database_file_object(name);
      // The cast is valid only for a handle with this method table. For any other main file the
      // codec stays null and encrypting() answers false.
      if (main_file != nullptr && main_file->pMethods == &kMethods) f->codec = as_cipher(main_file)->codec;
      if (flags & SQLITE_OPEN_WAL) {
        f->kind = FileKind::kWal;
        f->wal = std::make_unique<dbcodec::WalState>();
      } else {
        f->kind = FileKind::kJournal;
        f->journal = std::make_unique<dbcodec::JournalState>();
      }
      // A wrong key must fail before SQLite touches a WAL or hot journal.
      if (f->codec != nullptr) rc = f->codec->verify_key();
    }
  }
  // Also reached when the real open worked but verify_key failed, so the real file may need
  // closing. That comes before the destructor because f->real is read from the struct. The null
  // pMethods tells SQLite not to call xClose.
  if (rc != SQLITE_OK) {
    if (f->real->pMethods) f->real->pMethods->xClose(f->real);
    f->~CipherFile();
    file->pMethods = nullptr;
    return rc;
  }
  f->base.pMethods = &kMethods;
  return SQLITE_OK;
}

// This and the following forwarders pass the root VFS rather than their own pointer, since the
// root's methods expect their own structure.
int vfs_delete(sqlite3_vfs* vfs, const char* name, int sync_dir) {
  return root_of(vfs)->xDelete(root_of(vfs), name, sync_dir);
}
int vfs_access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return root_of(vfs)->xAccess(root_of(vfs), name, flags, out);
}
int vfs_full_pathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return root_of(vfs)->xFullPathname(root_of(vfs), name, n, out);
}
void* vfs_dl_open(sqlite3_vfs* vfs, const char* name) { return root_of(vfs)->xDlOpen(root_of(vfs), name); }
void vfs_dl_error(sqlite3_vfs* vfs, int n, char* out) { root_of(vfs)->xDlError(root_of(vfs), n, out); }
void (*vfs_dl_sym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return root_of(vfs)->xDlSym(root_of(vfs), handle, symbol);
}
void vfs_dl_close(sqlite3_vfs* vfs, void* handle) { root_of(vfs)->xDlClose(root_of(vfs), handle); }
int vfs_randomness(sqlite3_vfs* vfs, int n, char* out) { return root_of(vfs)->xRandomness(root_of(vfs), n, out); }
int vfs_sleep(sqlite3_vfs* vfs, int micros) { return root_of(vfs)->xSleep(root_of(vfs), micros); }
int vfs_current_time(sqlite3_vfs* vfs, double* out) { return root_of(vfs)->xCurrentTime(root_of(vfs), out); }
int vfs_get_last_error(sqlite3_vfs* vfs, int n, char* out) {
  return root_of(vfs)->xGetLastError ? root_of(vfs)->xGetLastError(root_of(vfs), n, out) : 0;
}
int vfs_current_time_int64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return root_of(vfs)->xCurrentTimeInt64(root_of(vfs), out);
}
int vfs_set_system_call(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr ptr) {
  return root_of(vfs)->xSetSystemCall(root_of(vfs), name, ptr);
}
sqlite3_syscall_ptr vfs_get_system_call(sqlite3_vfs* vfs, const char* name) {
  return root_of(vfs)->xGetSystemCall(root_of(vfs), name);
}
const char* vfs_next_system_call(sqlite3_vfs* vfs, const char* name) {
  return root_of(vfs)->xNextSystemCall(root_of(vfs), name);
}

CipherVfs make_vfs(sqlite3_vfs* root, const char* name, const CipherParams* params) {
  CipherVfs v{};
  v.root = root;
  v.params = params;
  // A lower root version is kept so that SQLite does not call forwarders whose target the root
  // lacks, such as xCurrentTimeInt64 before version 2. The cap is 3 because the fields filled in
  // here end with that version.
  v.base.iVersion = root->iVersion < 3 ? root->iVersion : 3;
  // SQLite allocates this many bytes per file: the CipherFile with its padding plus the root's own
  // handle. With an offset of 208 and a root handle of 120 that is 328.
  v.base.szOsFile = static_cast<int>(real_offset()) + root->szOsFile;
  v.base.mxPathname = root->mxPathname;
  v.base.zName = name;
  v.base.xOpen = vfs_open;
  v.base.xDelete = vfs_delete;
  v.base.xAccess = vfs_access;
  v.base.xFullPathname = vfs_full_pathname;
  v.base.xDlOpen = vfs_dl_open;
  v.base.xDlError = vfs_dl_error;
  v.base.xDlSym = vfs_dl_sym;
  v.base.xDlClose = vfs_dl_close;
  v.base.xRandomness = vfs_randomness;
  v.base.xSleep = vfs_sleep;
  v.base.xCurrentTime = vfs_current_time;
  v.base.xGetLastError = vfs_get_last_error;
  v.base.xCurrentTimeInt64 = vfs_current_time_int64;
  v.base.xSetSystemCall = vfs_set_system_call;
  v.base.xGetSystemCall = vfs_get_system_call;
  v.base.xNextSystemCall = vfs_next_system_call;
  return v;
}

// Static storage is required because SQLite keeps the registered pointers in its VFS list;
// is_cipher_vfs compares these addresses as well.
CipherVfs g_vfs4;
CipherVfs g_vfs3;

bool is_cipher_vfs(const sqlite3_vfs* vfs) { return vfs == &g_vfs4.base || vfs == &g_vfs3.base; }

// Runs for every new connection: those on a cipher VFS keep temporary data
// in memory.
int keep_temp_in_memory(sqlite3* db, char** error, const sqlite3_api_routines*) {
  sqlite3_vfs* vfs = nullptr;
  // Connections on another VFS get SQLITE_OK untouched, since an error from an auto extension
  // makes their open fail.
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !is_cipher_vfs(vfs)) {
    return SQLITE_OK;
  }
  // A failure here fails the open, so no cipher connection starts without the setting.
  return sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, error);
}

const char* register_once() {
  if (sqlite3_initialize() != SQLITE_OK) return nullptr;
  // Looked up before the new VFSs are registered; they are added with makeDflt 0, so the default
  // stays what it was.
  sqlite3_vfs* root = sqlite3_vfs_find(nullptr);
  if (root == nullptr) return nullptr;
  g_vfs4 = make_vfs(root, kCipherVfsName, &dbcodec::kSqlcipher4);
  g_vfs3 = make_vfs(root, kCipher3VfsName, &dbcodec::kSqlcipher3);
  // The extension is registered first, so a connection cannot open through a cipher VFS before the
  // temp_store hook is in place. The chain stops at the first failure and leaves earlier
  // registrations standing.
  if (sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(keep_temp_in_memory)) != SQLITE_OK ||
      sqlite3_vfs_register(&g_vfs4.base, 0) != SQLITE_OK || sqlite3_vfs_register(&g_vfs3.base, 0) != SQLITE_OK) {
    return nullptr;
  }
  return kCipherVfsName;
}

}  // namespace

const char* register_cipher_vfs() {
  // Initialisation of a local static runs once even under concurrent calls. A null result is kept
  // too, so a failed registration is not retried.
  static const char* const name = register_once();
  return name;
}

std::uint64_t cipher_key_derivations() { return dbcodec::passphrase_derivations(); }

}  // namespace vellicor
