/*
 * Chooses between the current and the legacy database name by looking at which file exists,
 * preferring the current one.
 */
#include "db/case_db_path.h"

namespace vellicor {
namespace fs = std::filesystem;

fs::path case_db_path(const fs::path& case_dir) {
  fs::path folder = case_dir / kCaseDbFolder;
  fs::path current = folder / kCaseDbName;
  std::error_code ec;
  // The error_code overload reports failure as false instead of throwing.
  if (fs::exists(current, ec)) return current;
  fs::path legacy = folder / kLegacyCaseDbName;
  if (fs::exists(legacy, ec)) return legacy;
  return current;
}

}  // namespace vellicor
