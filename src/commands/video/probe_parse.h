// Parsers for the description of an input that ffmpeg prints on its
// standard error ("Input #", "Duration:", "Stream #... Video:/Audio:",
// metadata "key : value" lines, "displaymatrix:" side data).
//
// A marker line is recognised only when its trimmed text begins with the
// marker, so a file name or a tag value printed inside another line can
// never pass for an input, duration or stream line. Every parser is total:
// what does not read is absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellicor {

using OutputLines = std::vector<std::string>;

// Bytes as UTF-8 (ill-formed sequences replaced), split at LF with a CR
// before the LF removed; a last line without LF counts, a final LF does not
// start an empty line.
OutputLines split_output_lines(std::string_view bytes);

// The last line, nullopt when there is none.
std::optional<std::string> last_line(const OutputLines& lines);

// Number readers in the forms ffmpeg prints: an optional sign, decimal
// digits (and for floats a fraction, an exponent, "inf" or "nan"); the whole
// text must be consumed.
std::optional<double> read_f64(std::string_view text);
std::optional<std::int64_t> read_i64(std::string_view text);

// The first line whose trimmed text begins with "Stream #" and contains
// marker ("Video:" or "Audio:").
std::optional<std::string_view> find_stream_line(const OutputLines& lines, std::string_view marker);

// The word after the first marker, leading white space skipped, up to the
// first ',' or ' ' (may be empty).
std::string codec_word(std::string_view line, std::string_view marker);

// Channel count of an audio stream line: a layout word ("stereo", "5.1(side)",
// ...) among the trimmed comma-separated fields after "Audio:", else the
// first "N channels" field with N > 0.
std::optional<std::int64_t> channel_count(std::string_view audio_line);

// The last WIDTHxHEIGHT pair of the line with both sides > 0.
std::optional<std::pair<std::int64_t, std::int64_t>> picture_size(std::string_view line);

// The number before the first word ending in "fps" (trailing ",)(];" removed);
// absent when that word is the line's first or the number is not > 0.
std::optional<double> frame_rate(std::string_view line);

// The stream's base rate (ffmpeg's r_frame_rate): the number before the first
// word ending in "tbr", read like frame_rate except that a trailing "k"
// multiplies it by 1000; absent when the number does not read or is not > 0.
// A base rate above the average one (frame_rate) marks a variable-rate stream.
std::optional<double> base_frame_rate(std::string_view line);

// The trimmed value of the first "KEY : value" line whose text before its
// first ':' is exactly key once trimmed; further colons stay in the value.
std::optional<std::string> lookup_key(const OutputLines& lines, std::string_view key);

// The first line whose trimmed text begins with "Duration:", trimmed.
std::optional<std::string_view> duration_line(const OutputLines& lines);

// Whether the picture is turned a quarter: the "rotate" tag (trailing "deg"s
// removed) reads exactly 90 or 270, or the first "displaymatrix: rotation of
// N degrees" side-data line names a rotation of +-90 or +-270.
bool quarter_turned(const OutputLines& lines);

// What a probe tells the playback preparation.
struct MediaProbe {
  std::optional<std::int64_t> audio_channels;
  std::optional<double> duration_secs;
  std::optional<std::string> video_codec;
  std::optional<std::string> audio_codec;
  std::optional<std::string> container;  // e.g. "mov,mp4,m4a,3gp,3g2,mj2"
  std::uint32_t max_dimension = 0;       // larger picture side; 0 unknown
  std::uint32_t bitrate_kbps = 0;        // overall bitrate; 0 unknown
};

MediaProbe parse_media_probe(const OutputLines& lines);

// The metadata that video_meta replies, from ffmpeg's description alone
// (the file's size and time come from its status).
struct VideoDescription {
  std::optional<std::string> creation_time;
  std::optional<std::string> location;
  std::optional<std::int64_t> width;  // after the rotation rule
  std::optional<std::int64_t> height;
  std::optional<double> duration;  // seconds
  std::optional<double> bitrate;   // bits per second
  std::string codec;
  std::optional<double> fps;       // average rate
  std::optional<double> base_fps;  // base rate ("tbr")
  std::optional<std::string> audio_codec;
  std::optional<std::int64_t> audio_channels;
};

// nullopt when there is no video stream line.
std::optional<VideoDescription> parse_video_description(const OutputLines& lines);

}  // namespace vellicor
