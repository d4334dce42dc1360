// The command dispatcher: maps a call's name to its command and runs it by
// its kind. Command bodies are registered by the modules that own them; a
// name of the routing table without a registered body answers the AppError
// "APP.NOT_IMPLEMENTED".
//
// A task command runs in a frame that registers a fresh cancel token under
// its name in the context's TaskCancels for the length of the run.
//
// A body receives a CommandCall whose arguments have already been checked
// against the routing table, so the typed getters below cannot fail for the
// keys and types the table lists; reading a key the table does not list for
// the command aborts (check_declared_arg). A body that reads a record from a Json
// argument rejects it with call.reject_arg(key, reason), the channel's plain
// text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/app_context.h"
#include "app/command_channel.h"
#include "app/routing_table.h"

namespace vellicor {

class CommandCall {
 public:
  CommandCall(const CommandSpec& spec, const Payload& payload, AppContext& ctx, std::string window,
              CancelToken cancel = {})
      : spec_(spec), payload_(payload), ctx_(ctx), window_(std::move(window)), cancel_(std::move(cancel)) {}

  AppContext& ctx() { return ctx_; }
  // The run's cancel token: for a task command the one registered under its
  // name in ctx().cancels while it runs; for any other a token nobody cancels.
  const CancelToken& cancel_token() const { return cancel_; }
  const std::string& window() const { return window_; }
  std::string_view name() const { return spec_.name; }

  // Present and not null.
  bool has(std::string_view key) const;
  // The raw value (null when absent).
  const json& value(std::string_view key) const;
  std::string str(std::string_view key) const;
  std::optional<std::string> opt_str(std::string_view key) const;
  bool flag(std::string_view key) const;
  std::optional<bool> opt_flag(std::string_view key) const;
  std::int64_t i64(std::string_view key) const;
  std::optional<std::int64_t> opt_i64(std::string_view key) const;
  std::uint64_t u64(std::string_view key) const;
  std::optional<std::uint64_t> opt_u64(std::string_view key) const;
  double f64(std::string_view key) const;
  std::optional<double> opt_f64(std::string_view key) const;
  std::vector<std::string> str_list(std::string_view key) const;
  std::vector<std::int64_t> i64_list(std::string_view key) const;

  // The rejection for an argument whose record could not be read.
  Reply reject_arg(std::string_view key, std::string_view reason) const;

 private:
  const CommandSpec& spec_;
  const Payload& payload_;
  AppContext& ctx_;
  std::string window_;
  CancelToken cancel_;
};

using CommandBody = std::function<Reply(CommandCall&)>;

// Bodies by command name. Registration happens once at start-up, before any
// dispatch; lookups afterwards are read-only and thread-safe.
class CommandRegistry {
 public:
  // Registers a body for a name of the routing table; a name outside the
  // table is a programming error and aborts.
  void add(std::string_view name, CommandBody body);
  const CommandBody* find(std::string_view name) const;
  // Names of the routing table that have no body yet.
  std::vector<std::string> unimplemented() const;

 private:
  std::unordered_map<std::string, CommandBody> bodies_;
};

// The answer for a command whose body is not built yet.
AppError not_implemented_error(std::string_view name);

class Dispatcher {
 public:
  Dispatcher(AppContext& ctx, const CommandRegistry& registry) : ctx_(ctx), registry_(registry) {}

  // Answers the invoke (now, or later from its task) and returns true when
  // the name is a command; returns false and leaves the invoke unanswered
  // when it is not.
  bool dispatch_command(Invoke invoke);

  // dispatch_command, and for an unknown name the channel's own
  // "Command NAME not found" rejection.
  void handle(Invoke invoke);

 private:
  AppContext& ctx_;
  const CommandRegistry& registry_;
};

// Registers every body that the program's modules provide.
void register_all_commands(CommandRegistry& registry);

}  // namespace vellicor
