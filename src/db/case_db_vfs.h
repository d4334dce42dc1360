// The SQLite VFS through which every case database is opened: the one place
// that names it, so all openers switch together.
#pragma once

namespace vellicor {

// The VFS name for sqlite3_open_v2 (null: SQLite's default VFS). Registers
// the VFS on first use; safe from any thread.
const char* case_db_vfs();

}  // namespace vellicor
