// A case folder opened for a benchmark: the application context gets no event listener, its
// temporary folder under the benchmark's root and a database time limit long enough for large
// fills, and the case database is opened (a new case when the folder has none).
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/event_sink.h"
#include "db/case_open.h"
#include "db/with_case_db.h"

namespace vellicor::bench {

// False, with the reason printed, when the case cannot be opened.
inline bool open_bench_case(AppContext& ctx, NullEventSink& events, const std::filesystem::path& temp,
                            const std::filesystem::path& case_dir) {
  ctx.events = &events;
  ctx.paths.temp = temp;
  ctx.limits.db = std::chrono::minutes(30);
  Status opened = open_case(db_handles(ctx), case_dir.string(), std::nullopt, [](const std::string&) {});
  if (!opened.ok()) std::fprintf(stderr, "case open failed: %s\n", opened.error().detail.c_str());
  return opened.ok();
}

}  // namespace vellicor::bench
