/*
 * Turns a call into one reply: the name is looked up in the routing table, the payload is checked
 * against the spec found there, and the registered body runs with a CommandCall that reads its
 * arguments. Commands of kind Task run through the runtime's tasks, the others on the calling
 * thread, and both go through run_command. Queued tasks hold pointers to the spec, the body and
 * the context, so these must outlive the tasks.
 */
#include "app/dispatcher.h"

#include <cstdlib>
#include <memory>

#include "app/stderr_line.h"
#include "app/args.h"

namespace vellicor {

namespace {
// value() returns a reference, so a missing key needs a null that outlives the call.
const json kNull = nullptr;
}

bool CommandCall::has(std::string_view key) const { return !value(key).is_null(); }

const json& CommandCall::value(std::string_view key) const {
  // Comes before the payload is read, so an undeclared key is caught even when the call left it
  // out.
  check_declared_arg(spec_, key);
  if (payload_.is_bytes || !payload_.value.is_object()) return kNull;
  auto it = payload_.value.find(std::string(key));
  return it == payload_.value.end() ? kNull : *it;
}

std::string CommandCall::str(std::string_view key) const {
  const json& v = value(key);
  return v.is_string() ? v.get<std::string>() : std::string();
}
std::optional<std::string> CommandCall::opt_str(std::string_view key) const {
  const json& v = value(key);
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}
bool CommandCall::flag(std::string_view key) const {
  const json& v = value(key);
  return v.is_boolean() && v.get<bool>();
}
std::optional<bool> CommandCall::opt_flag(std::string_view key) const {
  const json& v = value(key);
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}
std::int64_t CommandCall::i64(std::string_view key) const { return opt_i64(key).value_or(0); }
std::optional<std::int64_t> CommandCall::opt_i64(std::string_view key) const {
  const json& v = value(key);
  if (!v.is_number_integer()) return std::nullopt;
  return v.get<std::int64_t>();
}
std::uint64_t CommandCall::u64(std::string_view key) const { return opt_u64(key).value_or(0); }
std::optional<std::uint64_t> CommandCall::opt_u64(std::string_view key) const {
  const json& v = value(key);
  if (!v.is_number_integer()) return std::nullopt;
  return v.get<std::uint64_t>();
}
double CommandCall::f64(std::string_view key) const { return opt_f64(key).value_or(0.0); }
std::optional<double> CommandCall::opt_f64(std::string_view key) const {
  const json& v = value(key);
  if (!v.is_number()) return std::nullopt;
  return v.get<double>();
}
std::vector<std::string> CommandCall::str_list(std::string_view key) const {
  std::vector<std::string> out;
  // Iterating a null json visits nothing, so an absent list gives an empty vector.
  for (const auto& item : value(key))
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}
std::vector<std::int64_t> CommandCall::i64_list(std::string_view key) const {
  std::vector<std::int64_t> out;
  for (const auto& item : value(key))
    if (item.is_number_integer()) out.push_back(item.get<std::int64_t>());
  return out;
}

Reply CommandCall::reject_arg(std::string_view key, std::string_view reason) const {
  return Reply::reject(invalid_args_text(key, spec_.name, reason));
}

void CommandRegistry::add(std::string_view name, CommandBody body) {
  if (!find_command(name)) {
    write_stderr_line("register: " + std::string(name) + " is not a command");
    std::abort();
  }
  bodies_[std::string(name)] = std::move(body);
}

// The pointer stays valid while other names are added, since unordered_map does not move its
// elements when it grows.
const CommandBody* CommandRegistry::find(std::string_view name) const {
  auto it = bodies_.find(std::string(name));
  return it == bodies_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandRegistry::unimplemented() const {
  std::vector<std::string> out;
  for (const auto& spec : routing_table())
    if (!bodies_.count(std::string(spec.name))) out.emplace_back(spec.name);
  return out;
}

AppError not_implemented_error(std::string_view name) {
  return app_error_new("APP.NOT_IMPLEMENTED", "命令尚未实现: " + std::string(name));
}

namespace {

// Checks the arguments and runs the body; answers exactly once.
void run_command(const CommandSpec& spec, const CommandBody* body, AppContext& ctx, Invoke& invoke) {
  Reply reply;
  // Arguments are checked before the body is looked at, so a bad call to a command without a body
  // gets the rejection, not APP.NOT_IMPLEMENTED.
  if (auto rejection = check_args(spec, invoke.payload)) {
    reply = Reply::reject(std::move(*rejection));
  } else if (!body) {
    reply = Reply::fail(not_implemented_error(spec.name));
  } else {
    // Declared outside the try so it covers the whole body; it ends with this block, before
    // respond runs.
    std::optional<TaskCancels::Lease> lease;
    if (spec.kind == CommandKind::Task) lease.emplace(ctx.cancels.enter(spec.name));
    CommandCall call(spec, invoke.payload, ctx, invoke.window, lease ? lease->token() : CancelToken());
    try {
      reply = (*body)(call);
    } catch (const std::exception& e) {
      reply = Reply::fail(app_error_new("APP.STATE_ERROR", std::string("命令异常: ") + e.what()));
    }
  }
  invoke.respond(std::move(reply));
}

}  // namespace

bool Dispatcher::dispatch_command(Invoke invoke) {
  const CommandSpec* spec = find_command(invoke.name);
  if (!spec) return false;
  // A null body is passed on: the name is still a command, and run_command answers for it.
  const CommandBody* body = registry_.find(spec->name);
  if (spec->kind == CommandKind::Task) {
    AppContext* ctx = &ctx_;
    // The call outlives this frame, and CommandCall keeps a reference to the payload, so the
    // closure owns the invoke.
    auto owned = std::make_shared<Invoke>(std::move(invoke));
    ctx_.runtime->tasks().submit([spec, body, ctx, owned] { run_command(*spec, body, *ctx, *owned); });
  } else {
    run_command(*spec, body, ctx_, invoke);
  }
  return true;
}

void Dispatcher::handle(Invoke invoke) {
  // Copied before the move, because the invoke is gone when dispatch_command returns false.
  std::string name = invoke.name;
  Responder respond = invoke.respond;
  if (!dispatch_command(std::move(invoke))) respond(Reply::reject(command_not_found_text(name)));
}

}  // namespace vellicor
