/*
 * Reads facts about a media file out of the text ffmpeg prints, by finding marker lines and
 * picking words and numbers from them. split_output_lines makes the lines; parse_media_probe and
 * parse_video_description then combine the same line finders and field readers, the first for
 * playback planning and the second for metadata. They differ in strictness: the description wants
 * a video line and an exact H:M:S duration, while the probe fills in whatever reads. Lines and
 * fields are passed as views into the OutputLines, which must outlive them.
 */
#include "commands/video/probe_parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "text/contains.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vellicor {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The first line whose trimmed text begins with marker, trimmed.
std::optional<std::string_view> marker_line(const OutputLines& lines, std::string_view marker) {
  for (const auto& line : lines) {
    std::string_view t = trim_white_space(line);
    if (t.starts_with(marker)) return t;
  }
  return std::nullopt;
}

// The text after the first occurrence of marker (the whole remainder).
std::string_view after(std::string_view s, std::string_view marker) {
  std::size_t at = s.find(marker);
  return at == std::string_view::npos ? std::string_view() : s.substr(at + marker.size());
}

std::string_view cut_at(std::string_view s, char c) {
  std::size_t at = s.find(c);
  return at == std::string_view::npos ? s : s.substr(0, at);
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = s.find(sep);
    // Empty parts are kept, so "a,,b" gives three and an empty text gives one; when no separator
    // is left, substr with npos takes the rest.
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  for (;;) {
    s = trim_start_white_space(s);
    if (s.empty()) return out;
    std::size_t end = 0;
    while (end < s.size() && trim_start_white_space(s.substr(end)).size() == s.size() - end) ++end;
    out.push_back(s.substr(0, end));
    s.remove_prefix(end);
  }
}

constexpr std::array<std::pair<std::string_view, std::int64_t>, 10> kLayouts = {{
    {"mono", 1},
    {"stereo", 2},
    {"2.1", 3},
    {"quad", 4},
    {"4.0", 4},
    {"5.0", 5},
    {"5.1", 6},
    {"5.1(side)", 6},
    {"6.1", 7},
    {"7.1", 8},
}};

// "H:M:S" of the trimmed duration value; strict = exactly three components
// read untrimmed, otherwise the first three read trimmed.
std::optional<double> hms_seconds(std::string_view value, bool strict) {
  // "00:01:02.50, start: 0.000000" is cut at the comma and split into 00, 01 and 02.50, which
  // gives 62.5 seconds; "N/A" has one part and is absent.
  auto parts = split(trim_white_space(cut_at(value, ',')), ':');
  if (parts.size() < 3 || (strict && parts.size() != 3)) return std::nullopt;
  double v[3];
  for (int i = 0; i < 3; ++i) {
    auto n = read_f64(strict ? parts[i] : trim_white_space(parts[i]));
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  return v[0] * 3600 + v[1] * 60 + v[2];
}

bool quarter_degrees(double degrees) {
  // The limit comes before the cast, as converting a double that does not fit in long is
  // undefined.
  if (!std::isfinite(degrees) || degrees != std::round(degrees) || std::fabs(degrees) > 1e9) return false;
  // The % operator keeps the sign of its left side, so 360 is added: -90 becomes 270, and 450
  // becomes 90.
  long turn = ((static_cast<long>(degrees) % 360) + 360) % 360;
  return turn == 90 || turn == 270;
}

}  // namespace

OutputLines split_output_lines(std::string_view bytes) {
  OutputLines lines;
  std::string text = utf8_lossy(bytes);
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t at = rest.find('\n');
    std::string_view line = rest.substr(0, at);
    if (at != std::string_view::npos && line.ends_with("\r")) line.remove_suffix(1);
    lines.emplace_back(line);
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  return lines;
}

std::optional<std::string> last_line(const OutputLines& lines) {
  if (lines.empty()) return std::nullopt;
  return lines.back();
}

std::optional<double> read_f64(std::string_view text) {
  // from_chars takes no leading plus, so one is removed here; "+-5" keeps its plus and is refused
  // instead of being read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so without the end test "30fps" would
  // read as 30. An out-of-range number sets ec and is absent too.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> read_i64(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string_view> find_stream_line(const OutputLines& lines, std::string_view marker) {
  for (const auto& line : lines) {
    std::string_view t = trim_white_space(line);
    if (t.starts_with("Stream #") && contains(t, marker)) return t;
  }
  return std::nullopt;
}

std::string codec_word(std::string_view line, std::string_view marker) {
  std::string_view rest = trim_start_white_space(after(line, marker));
  // find_first_of takes its text as a set, so either a comma or a space ends the word: "h264
  // (High), yuv420p" gives "h264".
  return std::string(rest.substr(0, rest.find_first_of(", ")));
}

std::optional<std::int64_t> channel_count(std::string_view audio_line) {
  std::vector<std::string_view> fields;
  for (auto f : split(after(audio_line, "Audio:"), ',')) fields.push_back(trim_white_space(f));
  // Layout words are looked for in all fields before an "N channels" field is considered, and are
  // compared whole, which is why "5.1(side)" has its own entry.
  for (auto f : fields)
    for (const auto& [word, count] : kLayouts)
      if (f == word) return count;
  for (auto f : fields) {
    if (!f.ends_with(" channels")) continue;
    // 9 is the length of " channels".
    auto n = read_i64(trim_white_space(f.substr(0, f.size() - 9)));
    if (n && *n > 0) return n;
  }
  return std::nullopt;
}

std::optional<std::pair<std::int64_t, std::int64_t>> picture_size(std::string_view line) {
  std::optional<std::pair<std::int64_t, std::int64_t>> found;
  std::size_t i = 0;
  while (i < line.size()) {
    if (!is_digit(line[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < line.size() && is_digit(line[j])) ++j;
    if (j >= line.size() || line[j] != 'x') {
      i = j;
      continue;
    }
    std::size_t k = j + 1, m = k;
    while (m < line.size() && is_digit(line[m])) ++m;
    // In "0x31637661), yuv420p, 1920x1080" the codec tag also looks like a pair, but its width of
    // 0 is refused, and 420 has no x after it; 1920x1080 is what remains.
    if (m > k) {
      auto w = read_i64(line.substr(i, j - i));
      auto h = read_i64(line.substr(k, m - k));
      if (w && h && *w > 0 && *h > 0) found.emplace(*w, *h);
    }
    // Resumes at the digits after the x, so they can be the width of a next pair: "10x20x30" ends
    // as 20x30.
    i = j + 1;
  }
  return found;
}

namespace {

// The word before the first word ending in `unit` (trailing ",)(];" removed), or absent when that
// word is the line's first or there is none.
std::optional<std::string_view> word_before_unit(std::string_view line, std::string_view unit) {
  auto ws = words(line);
  for (std::size_t i = 0; i < ws.size(); ++i) {
    // In "25 fps," the comma would hide the unit, so closing punctuation is taken off first.
    std::string_view w = ws[i];
    while (!w.empty() && std::string_view(",)(];").find(w.back()) != std::string_view::npos) w.remove_suffix(1);
    if (!w.ends_with(unit)) continue;
    if (i == 0) return std::nullopt;
    return ws[i - 1];
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> frame_rate(std::string_view line) {
  auto word = word_before_unit(line, "fps");
  if (!word) return std::nullopt;
  std::string number;
  for (char c : *word)
    if (is_digit(c) || c == '.') number += c;
  auto v = read_f64(number);
  if (v && *v > 0) return v;
  return std::nullopt;
}

std::optional<double> base_frame_rate(std::string_view line) {
  auto word = word_before_unit(line, "tbr");
  if (!word) return std::nullopt;
  std::string_view w = *word;
  // ffmpeg writes rates of a thousand and more as "{n}k".
  double scale = 1;
  if (w.ends_with('k')) {
    w.remove_suffix(1);
    scale = 1000;
  }
  std::size_t run = 0;
  while (run < w.size() && (is_digit(w[run]) || w[run] == '.')) ++run;
  // read_f64 would also take signs, exponents, "inf" and "nan", so the word must be digits and
  // dots throughout; "90k" has lost its k by now and ends as 90000.
  if (run == 0 || run != w.size()) return std::nullopt;
  auto v = read_f64(w);
  if (v && *v > 0 && std::isfinite(*v * scale)) return *v * scale;
  return std::nullopt;
}

std::optional<std::string> lookup_key(const OutputLines& lines, std::string_view key) {
  // The first match wins, so a tag of the whole input, which ffmpeg prints ahead of its streams,
  // is taken before a stream's tag of the same name.
  for (const auto& line : lines) {
    std::string_view t = trim_white_space(line);
    std::size_t colon = t.find(':');
    if (colon == std::string_view::npos) continue;
    if (trim_white_space(t.substr(0, colon)) == key) return std::string(trim_white_space(t.substr(colon + 1)));
  }
  return std::nullopt;
}

std::optional<std::string_view> duration_line(const OutputLines& lines) { return marker_line(lines, "Duration:"); }

bool quarter_turned(const OutputLines& lines) {
  if (auto rotate = lookup_key(lines, "rotate")) {
    std::string_view v = *rotate;
    while (v.ends_with("deg")) v.remove_suffix(3);
    auto n = read_i64(v);
    // Other values do not settle the matter: the displaymatrix line is still consulted, where -90
    // counts as well.
    if (n && (*n == 90 || *n == 270)) return true;
  }
  if (auto side = marker_line(lines, "displaymatrix: rotation of ")) {
    std::string_view v = side->substr(std::string_view("displaymatrix: rotation of ").size());
    if (v.ends_with(" degrees")) v.remove_suffix(8);
    if (auto degrees = read_f64(v)) return quarter_degrees(*degrees);
  }
  return false;
}

MediaProbe parse_media_probe(const OutputLines& lines) {
  MediaProbe probe;
  if (auto video = find_stream_line(lines, "Video:")) {
    probe.video_codec = codec_word(*video, "Video:");
    // The larger side is the same for upright and turned pictures, so no rotation is looked up; it
    // is capped before narrowing to 32 bits.
    if (auto size = picture_size(*video))
      probe.max_dimension =
          static_cast<std::uint32_t>(std::min<std::int64_t>(std::max(size->first, size->second), UINT32_MAX));
  }
  if (auto audio = find_stream_line(lines, "Audio:")) {
    probe.audio_codec = codec_word(*audio, "Audio:");
    probe.audio_channels = channel_count(*audio);
  }
  if (auto input = marker_line(lines, "Input #")) {
    std::size_t comma = input->find(',');
    if (comma != std::string_view::npos) {
      // "Input #0, mov,mp4,m4a, from 'clip.mp4':" is cut after its first comma and at the first ",
      // from", so a file name holding ", from" cannot change the result.
      std::string_view names = input->substr(comma + 1);
      std::size_t from = names.find(", from");
      if (from != std::string_view::npos) names = names.substr(0, from);
      names = trim_white_space(names);
      if (!names.empty()) probe.container = std::string(names);
    }
  }
  if (auto line = duration_line(lines)) {
    probe.duration_secs = hms_seconds(trim_white_space(after(*line, "Duration:")), false);
    if (contains(*line, "bitrate:")) {
      auto ws = words(after(*line, "bitrate:"));
      if (!ws.empty()) {
        auto n = read_f64(ws[0]);
        // NaN is kept out because clamp would pass it on to the cast, which is undefined for it;
        // "inf" is clamped to the largest value.
        if (n && !std::isnan(*n)) probe.bitrate_kbps = static_cast<std::uint32_t>(std::clamp(*n, 0.0, 4294967295.0));
      }
    }
  }
  return probe;
}

std::optional<VideoDescription> parse_video_description(const OutputLines& lines) {
  auto video = find_stream_line(lines, "Video:");
  if (!video) return std::nullopt;
  VideoDescription d;
  d.codec = codec_word(*video, "Video:");
  if (auto size = picture_size(*video)) {
    d.width = size->first;
    d.height = size->second;
    // A picture stored as 1920x1080 with a rotation of -90 degrees is described as 1080x1920.
    if (quarter_turned(lines)) std::swap(d.width, d.height);
  }
  d.fps = frame_rate(*video);
  d.base_fps = base_frame_rate(*video);
  d.creation_time = lookup_key(lines, "creation_time");
  d.location = lookup_key(lines, "location");
  if (!d.location) d.location = lookup_key(lines, "com.apple.quicktime.location.ISO6709");
  if (auto audio = find_stream_line(lines, "Audio:")) {
    d.audio_codec = codec_word(*audio, "Audio:");
    d.audio_channels = channel_count(*audio);
  }
  if (auto line = duration_line(lines)) {
    d.duration = hms_seconds(trim_white_space(after(*line, "Duration:")), true);
    if (contains(*line, "bitrate:")) {
      std::string_view rate = trim_white_space(after(*line, "bitrate:"));
      std::size_t run = 0;
      while (run < rate.size() && (is_digit(rate[run]) || rate[run] == '.')) ++run;
      // With "1205 kb/s" the run is 1205 and the answer 1205000 bits per second; "N/A" has an
      // empty run, which reads as absent.
      if (auto n = read_f64(rate.substr(0, run))) {
        if (contains(rate, "Mb/s")) d.bitrate = *n * 1'000'000;
        else if (contains(rate, "Kb/s") || contains(rate, "kb/s")) d.bitrate = *n * 1000;
        else d.bitrate = *n;
      }
    }
  }
  return d;
}

}  // namespace vellicor
