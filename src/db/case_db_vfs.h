// The SQLite VFS through which every case database is opened: the one place
// that names it, so all openers use the same one.
#pragma once

namespace vellicor {

// The name of the page-encryption VFS (db/codec/cipher_vfs.h), registered on
// first use; safe from any thread. When registration failed the name is
// still answered, so that opening fails ("no such vfs: ...") instead of
// silently writing an unencrypted case.
const char* case_db_vfs();

}  // namespace vellicor
