/*
 * Drives the dispatcher from a terminal or a script. cli_main builds the context, registry and
 * dispatcher, then handles one call or a stream of lines. Either way the text goes through
 * parse_payload, call_and_wait turns the callback-style reply into a blocking one, and the
 * envelope is printed. Events can come from other threads while a command runs, so replies and
 * events share one output mutex, held only while printing.
 */
#include "cli/cli_driver.h"

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>

#include "app/args.h"
#include "app/dispatcher.h"
#include "app/json_depth.h"
#include "platform/paths.h"

namespace vellicor {
namespace {

constexpr std::string_view kNotJsonText = "the arguments are not valid JSON";

// Prints events as lines, sharing the output lock with the replies.
class PrintingEventSink : public EventSink {
 public:
  PrintingEventSink(std::ostream& out, std::mutex& mutex) : out_(out), mutex_(mutex) {}
  void emit(const std::string& name, const json& payload) override {
    json line = json::object();
    line["event"] = name;
    line["payload"] = payload;
    std::lock_guard<std::mutex> lock(mutex_);
    // std::endl flushes, so a program reading through a pipe sees each event at once.
    out_ << channel_text(line) << std::endl;
  }

 private:
  std::ostream& out_;
  std::mutex& mutex_;
};

// Runs one invoke and waits for its reply.
Reply call_and_wait(Dispatcher& dispatcher, const std::string& name, Payload payload) {
  struct Slot {
    std::mutex mutex;
    std::condition_variable cv;
    std::optional<Reply> reply;
  };
  // Shared with the callback, which may still be unlocking the mutex when the waiter wakes and
  // returns.
  auto slot = std::make_shared<Slot>();
  Invoke invoke{name, std::move(payload),
                [slot](Reply r) {
                  std::lock_guard<std::mutex> lock(slot->mutex);
                  slot->reply = std::move(r);
                  slot->cv.notify_all();
                },
                "cli"};
  dispatcher.handle(std::move(invoke));
  // Locked only after handle returns: a command that answers on this thread runs the callback
  // inside handle, and that takes the same mutex.
  std::unique_lock<std::mutex> lock(slot->mutex);
  // The predicate also covers a reply that came before the wait began.
  slot->cv.wait(lock, [&] { return slot->reply.has_value(); });
  return std::move(*slot->reply);
}

// The arguments of a call to `name` given as JSON text (blank: none), or
// the rejection: "the arguments are not valid JSON", or the argument
// rejection for a value nested deeper than kMaxJsonDepth levels below its
// key, refused while parsing (copying such a value would overflow the stack).
Result<Payload, std::string> parse_payload(const std::string& name, const std::string& text) {
  if (text.find_first_not_of(" \t\r") == std::string::npos) return Payload::of_json(json::object());
  // The extra level is the argument object itself, since the limit counts from below each key.
  LimitedJson parsed = parse_json_within(text, kMaxJsonDepth + 1);
  if (parsed.value.is_discarded()) return err(std::string(kNotJsonText));
  // The first element of the reported path is the argument's key; an empty path gives an empty
  // key.
  if (const auto& at = parsed.too_deep_at)
    return err(invalid_args_text(at->empty() ? "" : at->front(), name, json_too_deep_text()));
  return Payload::of_json(std::move(parsed.value));
}

int usage(std::ostream& err) {
  err << "usage: vellicor-cli call NAME 'JSON'\n       vellicor-cli run   (lines: NAME JSON)\n";
  return 2;
}

}  // namespace

int cli_main(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage(err);
  std::mutex out_mutex;
  // Declared before the context and dispatcher, which reach it through a plain pointer, so it is
  // destroyed after them.
  PrintingEventSink events(out, out_mutex);
  AppContext ctx;
  ctx.events = &events;
  ctx.paths = resolve_app_paths();
  CommandRegistry registry;
  register_all_commands(registry);
  Dispatcher dispatcher(ctx, registry);

  if (args[0] == "call") {
    if (args.size() < 2 || args.size() > 3) return usage(err);
    auto payload = parse_payload(args[1], args.size() == 3 ? args[2] : "");
    // Malformed JSON counts here as wrong usage: a message on err and exit code 2. A value nested
    // too deeply goes on as a rejected reply, printed on out with exit code 1.
    if (!payload.ok() && payload.error() == kNotJsonText) {
      err << "vellicor-cli: " << kNotJsonText << "\n";
      return 2;
    }
    Reply reply =
        payload.ok() ? call_and_wait(dispatcher, args[1], std::move(payload).value()) : Reply::reject(payload.error());
    json env = reply.envelope();
    // Taken only after the command has answered; holding it during the call would deadlock with a
    // command that emits an event on this thread.
    std::lock_guard<std::mutex> lock(out_mutex);
    if (reply.kind == Reply::Kind::Ok) {
      out << channel_text(env["value"]) << std::endl;
      return 0;
    }
    out << channel_text(env["error"]) << std::endl;
    return 1;
  }

  if (args[0] == "run") {
    std::string line;
    while (std::getline(in, line)) {
      // Blank lines produce no reply, including one holding just the carriage return of a CRLF
      // file.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      auto start = line.find_first_not_of(" \t");
      // For "case_dir_get {}" start is 0 and space is 12, so the name is the first 12 characters
      // and the rest is "{}". Without a space the whole remainder is the name and the arguments
      // are blank.
      auto space = line.find_first_of(" \t", start);
      std::string name = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
      std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
      auto payload = parse_payload(name, rest);
      // Unlike call mode, bad JSON also becomes an ok:false envelope here, and the loop goes on,
      // so each non-blank line gets its reply.
      json env = payload.ok() ? call_and_wait(dispatcher, name, std::move(payload).value()).envelope()
                              : Reply::reject(payload.error()).envelope();
      std::lock_guard<std::mutex> lock(out_mutex);
      out << channel_text(env) << std::endl;
    }
    return 0;
  }
  return usage(err);
}

}  // namespace vellicor
