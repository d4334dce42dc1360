// The frame of the commands that take a case folder by path and answer their
// failures as plain texts (a bare JSON string, not an AppError): the work
// runs on ctx.runtime's blocking pool and the command waits at most
// ctx.limits.db (30 s). It answers the work's value, or as plain texts:
//   - the limit passed first: timeout_text (the work runs on; its result is
//     dropped);
//   - the work threw: panic_phrase, ": " and the exception's description;
//   - the work's own failure text, unchanged.
#pragma once

#include <functional>
#include <string>

#include "app/app_context.h"
#include "app/command_channel.h"
#include "app/runtime.h"
#include "db/connection.h"

namespace vellicor {

template <class T>
Reply run_plain_framed(AppContext& ctx, std::function<DbResult<T>()> work, const std::string& timeout_text,
                       const std::string& panic_phrase) {
  Waited<DbResult<T>> waited = run_blocking<DbResult<T>>(std::move(work), ctx.limits.db, ctx.runtime->blocking());
  using S = typename Waited<DbResult<T>>::Status;
  if (waited.status == S::TimedOut) return Reply::reject(timeout_text);
  if (waited.status == S::Panicked) return Reply::reject(panic_phrase + ": " + waited.panic);
  if (!waited.value->ok()) return Reply::reject(std::move(*waited.value).error());
  return Reply::ok(json(std::move(*waited.value).value()));
}

}  // namespace vellicor
