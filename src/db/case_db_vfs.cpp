#include "db/case_db_vfs.h"

namespace vellicor {

const char* case_db_vfs() { return nullptr; }

}  // namespace vellicor
