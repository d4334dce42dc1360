#include "cli/cli_driver.h"

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>

#include "app/dispatcher.h"
#include "platform/paths.h"

namespace vellicor {
namespace {

// Prints events as lines, sharing the output lock with the replies.
class PrintingEventSink : public EventSink {
 public:
  PrintingEventSink(std::ostream& out, std::mutex& mutex) : out_(out), mutex_(mutex) {}
  void emit(const std::string& name, const json& payload) override {
    json line = json::object();
    line["event"] = name;
    line["payload"] = payload;
    std::lock_guard<std::mutex> lock(mutex_);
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
  auto slot = std::make_shared<Slot>();
  Invoke invoke{name, std::move(payload),
                [slot](Reply r) {
                  std::lock_guard<std::mutex> lock(slot->mutex);
                  slot->reply = std::move(r);
                  slot->cv.notify_all();
                },
                "cli"};
  dispatcher.handle(std::move(invoke));
  std::unique_lock<std::mutex> lock(slot->mutex);
  slot->cv.wait(lock, [&] { return slot->reply.has_value(); });
  return std::move(*slot->reply);
}

Payload parse_payload(const std::string& text, bool& ok) {
  ok = true;
  if (text.find_first_not_of(" \t\r") == std::string::npos) return Payload::of_json(json::object());
  json v = json::parse(text, nullptr, false);
  if (v.is_discarded()) {
    ok = false;
    return Payload::of_json(nullptr);
  }
  return Payload::of_json(std::move(v));
}

int usage(std::ostream& err) {
  err << "usage: vellicor-cli call NAME 'JSON'\n       vellicor-cli run   (lines: NAME JSON)\n";
  return 2;
}

}  // namespace

int cli_main(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage(err);
  std::mutex out_mutex;
  PrintingEventSink events(out, out_mutex);
  AppContext ctx;
  ctx.events = &events;
  ctx.paths = resolve_app_paths();
  CommandRegistry registry;
  register_all_commands(registry);
  Dispatcher dispatcher(ctx, registry);

  if (args[0] == "call") {
    if (args.size() < 2 || args.size() > 3) return usage(err);
    bool ok = true;
    Payload payload = parse_payload(args.size() == 3 ? args[2] : "", ok);
    if (!ok) {
      err << "vellicor-cli: the arguments are not valid JSON\n";
      return 2;
    }
    Reply reply = call_and_wait(dispatcher, args[1], std::move(payload));
    json env = reply.envelope();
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
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      auto start = line.find_first_not_of(" \t");
      auto space = line.find_first_of(" \t", start);
      std::string name = line.substr(start, space == std::string::npos ? std::string::npos : space - start);
      std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
      bool ok = true;
      Payload payload = parse_payload(rest, ok);
      json env;
      if (!ok) {
        env = Reply::reject("the arguments are not valid JSON").envelope();
      } else {
        env = call_and_wait(dispatcher, name, std::move(payload)).envelope();
      }
      std::lock_guard<std::mutex> lock(out_mutex);
      out << channel_text(env) << std::endl;
    }
    return 0;
  }
  return usage(err);
}

}  // namespace vellicor
