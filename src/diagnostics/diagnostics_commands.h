// The diagnostics commands:
//   app_ready         {}                 sets AppReadyFlag; null.
//   diag_report       {code, detail?}    appends "[now_ms] code detail" to
//                                        diagnostics.log; null, or
//                                        DIR.CREATE_FAILED / DIAG.WRITE_FAILED.
//   diag_consent_get  {}                 true, false, or null when nothing
//                                        readable is recorded; never fails.
//   diag_consent_set  {consented}        writes diagnostics.json; null, or
//                                        DIR.CREATE_FAILED / DIAG.WRITE_FAILED.
//   diag_env          {}                 the machine description (diag_env.h),
//                                        computed once per process on the
//                                        blocking pool; never fails.
// Files live in the application-data directory of ctx.paths (diag_files.h).
#pragma once

#include "app/dispatcher.h"

namespace vellicor {

void register_diagnostics_commands(CommandRegistry& registry);

}  // namespace vellicor
