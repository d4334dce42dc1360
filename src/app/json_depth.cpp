/*
 * Keeps JSON nesting within a limit in three ways: by walking a built value, by counting brackets
 * in raw text, and by parsing with LimitedBuilder, which leaves out what opens too deep. The text
 * scan and the builder track depth in counters and vectors rather than on the call stack.
 * parse_stored_json refuses a too deep text whole, where parse_json_within keeps the rest of it.
 */
#include "app/json_depth.h"
#include "app/stderr_line.h"

namespace vellicor {

std::string json_too_deep_text() { return "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"; }

// Each level passes on limit - 1, and a container met at limit 0 is too deep even when empty:
// [[1]] is too deep for limit 1 but not for 2.
bool json_nests_deeper(const json& value, std::size_t limit) {
  if (!value.is_structured()) return false;
  if (limit == 0) return true;
  for (const json& item : value)
    if (json_nests_deeper(item, limit - 1)) return true;
  return false;
}

bool json_text_nests_deeper(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      // An escape covers one character: in "a\"" the middle quote does not end the string, while
      // in "a\\" the last one does.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        if (++depth > limit) return true;
        break;
      case ']':
      case '}':
        // A stray closer must not wrap the unsigned depth below zero.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return false;
}

namespace {

// Builds the value from the parser's events, one container open at a time;
// a container that would open deeper than the limit is skipped with all it
// holds.
class LimitedBuilder : public json::json_sax_t {
 public:
  explicit LimitedBuilder(std::size_t limit) : limit_(limit) {}

  bool null() override { return put(json(nullptr)); }
  bool boolean(bool v) override { return put(json(v)); }
  bool number_integer(number_integer_t v) override { return put(json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
  bool string(string_t& v) override { return put(json(std::move(v))); }
  bool binary(binary_t& v) override { return put(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(json::value_t::object); }
  bool start_array(std::size_t) override { return open(json::value_t::array); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    // Keys inside a skipped container have no slot in keys_; storing one would overwrite the key
    // of an open container.
    if (skipping_ == 0) keys_.back() = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

  LimitedJson take(bool parsed) {
    if (!parsed) return LimitedJson{json(json::value_t::discarded), std::nullopt};
    return LimitedJson{std::move(root_), std::move(too_deep_at_)};
  }

 private:
  // Inserts v into the open container (or makes it the root); the inserted
  // value, or null while skipping.
  json* insert(json v) {
    if (skipping_ > 0) return nullptr;
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& top = *open_.back();
    if (top.is_array()) {
      // Growing the innermost array may move its elements, but none of them is open, so the
      // pointers in open_ stay valid.
      top.push_back(std::move(v));
      return &top.back();
    }
    return &(top[keys_.back()] = std::move(v));
  }
  bool put(json v) {
    insert(std::move(v));
    return true;
  }
  bool open(json::value_t kind) {
    // With limit 2, {"a":[[1]]} has two containers open when the inner array starts, so that one
    // is skipped: the value becomes {"a":[]} and too_deep_at holds "a".
    if (skipping_ == 0 && open_.size() >= limit_) {
      if (!too_deep_at_) {
        std::vector<std::string> at;
        for (std::size_t i = 0; i < open_.size(); ++i)
          if (open_[i]->is_object()) at.push_back(keys_[i]);
        too_deep_at_ = std::move(at);
      }
      // Counts the refused container itself, so its own end event brings this back to 0.
      skipping_ = 1;
      return true;
    }
    if (skipping_ > 0) {
      ++skipping_;
      return true;
    }
    open_.push_back(insert(json(kind)));
    // Arrays get an unused blank key too, so keys_[i] belongs to open_[i].
    keys_.emplace_back();
    return true;
  }
  bool close() {
    if (skipping_ > 0) {
      --skipping_;
      return true;
    }
    open_.pop_back();
    keys_.pop_back();
    return true;
  }

  std::size_t limit_;
  json root_;
  std::vector<json*> open_;        // the open containers, outermost first
  std::vector<std::string> keys_;  // the current key of each (objects)
  std::size_t skipping_ = 0;       // depth inside a skipped container
  std::optional<std::vector<std::string>> too_deep_at_;
};

}  // namespace

LimitedJson parse_json_within(std::string_view text, std::size_t limit) {
  LimitedBuilder builder(limit);
  bool parsed = json::sax_parse(text, &builder);
  return builder.take(parsed);
}

json parse_stored_json(std::string_view text, std::string_view what, std::size_t limit) {
  if (json_text_nests_deeper(text, limit)) {
    write_stderr_line("stored JSON of " + std::string(what) + " nested deeper than " + std::to_string(limit) +
                      " levels; read as no value");
    return json(json::value_t::discarded);
  }
  // The false turns exceptions off, so malformed text gives a discarded value.
  return json::parse(text, nullptr, false);
}

}  // namespace vellicor
