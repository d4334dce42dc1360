/*
 * Checks how ffmpeg's printed text becomes media facts, using saved outputs and single handmade
 * lines. Raw text goes through split_output_lines, and the lines then go to parse_media_probe,
 * which returns a MediaProbe directly, or to parse_video_description, whose result may be empty.
 * Both readers get the same lines in several tests because they disagree on odd durations and on
 * bitrate units, and those differences are pinned here. The helpers for codec, size, rates,
 * channels and plain numbers are also called directly on one string. No process is started, and
 * the tests share nothing but the constant texts.
 */
#include "commands/video/probe_parse.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// What Debian's ffmpeg 5.1 printed for a few of the test clips.
const char* const kPortraitMp4 =
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'file:portrait.mp4':\n"
    "  Metadata:\n"
    "    major_brand     : isom\n"
    "    encoder         : Lavf59.27.100\n"
    "  Duration: 00:00:02.00, start: 0.000000, bitrate: 50 kb/s\n"
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 320x240 [SAR 1:1 DAR "
    "4:3], 45 kb/s, 25 fps, 25 tbr, 12800 tbn (default)\n"
    "    Metadata:\n"
    "      handler_name    : VideoHandler\n"
    "    Side data:\n"
    "      displaymatrix: rotation of 90.00 degrees\n"
    "At least one output file must be specified\n";

// Unlike the clip above, this text has CRLF line ends and no line end after its last line, so the
// splitter must handle both before a value at the end of a line can match exactly.
const char* const kAudioMp4 =
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'file:audio.mp4':\r\n"
    "  Metadata:\r\n"
    "    creation_time   : 2024-01-02T03:04:05.000000Z\r\n"
    "    location-eng    : +31.2304+121.4737/\r\n"
    "    location        : +31.2304+121.4737/\r\n"
    "  Duration: 00:00:01.00, start: 0.000000, bitrate: 253 kb/s\r\n"
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 320x240 [SAR 1:1 DAR "
    "4:3], 58 kb/s, 25 fps, 25 tbr, 12800 tbn (default)\r\n"
    "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, 5.1, fltp, 172 kb/s (default)\r\n"
    "At least one output file must be specified";

// Here the stream line follows a Program block, its id has no language part, and the codec tag
// itself holds brackets and commas-free numbers, none of which may disturb the codec word.
const char* const kMpegTs =
    "Input #0, mpegts, from 'file:ts.ts':\n"
    "  Duration: 00:00:01.00, start: 1.400000, bitrate: 448 kb/s\n"
    "  Program 1 \n"
    "    Metadata:\n"
    "      service_name    : Service01\n"
    "  Stream #0:0[0x100]: Video: mpeg4 (Simple Profile) ([16][0][0][0] / 0x0010), yuv420p, 320x240 [SAR 1:1 DAR "
    "4:3], 25 fps, 25 tbr, 90k tbn\n";

// A file and tag chosen to look like marker lines.
const char* const kForged =
    "Input #0, matroska,webm, from 'file:/v/  Stream #0:0: Video: h264, 9999x9999, 60 fps Duration: 09:00:00.00':\n"
    "  Metadata:\n"
    "    title           : Stream #0:1: Audio: mp3, 44100 Hz, mono\n"
    "  Duration: 00:00:03.00, start: 0.000000, bitrate: 100 kb/s\n"
    "  Stream #0:0: Video: vp9 (Profile 0), yuv420p(tv), 640x360, SAR 1:1 DAR 16:9, 30 fps, 30 tbr, 1k tbn\n";

TEST(ProbeParse, SplitsLinesLikeTheChildWroteThem) {
  // LF and CRLF both end a line, an empty line in the middle is kept, and a tail without a line
  // end still counts as a line.
  EXPECT_EQ(split_output_lines("a\r\nb\n\nc"), (OutputLines{"a", "b", "", "c"}));
  // A final LF closes the last line and does not open an empty one after it.
  EXPECT_EQ(split_output_lines("a\n"), (OutputLines{"a"}));
  EXPECT_EQ(split_output_lines(""), OutputLines{});
  // The byte 0xFF cannot occur in UTF-8, so it is replaced by U+FFFD, whose three bytes are EF BF
  // BD.
  EXPECT_EQ(split_output_lines("x\xff\n"), (OutputLines{"x\xEF\xBF\xBD"}));
}

TEST(ProbeParse, MediaProbeOfSavedOutputs) {
  MediaProbe portrait = parse_media_probe(split_output_lines(kPortraitMp4));
  EXPECT_EQ(portrait.video_codec, "h264");
  EXPECT_EQ(portrait.container, "mov,mp4,m4a,3gp,3g2,mj2");
  EXPECT_EQ(portrait.duration_secs, 2.0);
  // The 50 comes from the Duration line and covers the whole file; the video stream's own 45 kb/s
  // must not be taken.
  EXPECT_EQ(portrait.bitrate_kbps, 50u);
  // This is the larger side of 320x240. The clip's quarter turn would swap the sides but leave
  // their maximum as it is.
  EXPECT_EQ(portrait.max_dimension, 320u);
  EXPECT_FALSE(portrait.audio_codec);
  EXPECT_FALSE(portrait.audio_channels);

  MediaProbe audio = parse_media_probe(split_output_lines(kAudioMp4));
  EXPECT_EQ(audio.audio_codec, "aac");
  // The layout 5.1 counts as five channels plus one.
  EXPECT_EQ(audio.audio_channels, 6);

  MediaProbe ts = parse_media_probe(split_output_lines(kMpegTs));
  EXPECT_EQ(ts.container, "mpegts");
  EXPECT_EQ(ts.video_codec, "mpeg4");
}

// The container is the text between "Input #0, " and the first ", from ", so a file name that
// contains ", from " cannot lengthen it. An empty name or a missing comma gives no value, and the
// marker does not count inside a tag's value.
TEST(ProbeParse, ContainerNamesOfTheInputLine) {
  struct Case {
    const char* line;
    std::optional<std::string> container;
  };
  const Case cases[] = {
      {"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.mov':", "mov,mp4,m4a,3gp,3g2,mj2"},
      {"Input #0, matroska,webm, from 'a, from b.mkv':", "matroska,webm"},
      {"Input #0 mpegts", std::nullopt},
      {"Input #0, , from 'x':", std::nullopt},
      {"  title : Input #0, avi, from 'x'", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_media_probe({c.line}).container, c.container) << c.line;
}

// The probe reader is lenient and keeps the bare whole number whatever the unit, so 1.5 Mb/s gives
// 1. The description reader is strict and scales to bits per second, so the same text gives
// 1500000. With four clock fields, 00:00:01:02.00, the probe takes the first three and gets 1
// second, while the description reports no duration.
TEST(ProbeParse, DurationAndBitrateOfBothReaders) {
  struct Case {
    const char* line;
    std::optional<double> probe_duration;
    // Zero stands for an absent, unreadable or negative bitrate, as this field is not optional. A
    // number too large for 32 bits is held at 4294967295 and does not wrap round.
    std::uint32_t probe_kbps;
    std::optional<double> meta_duration;
    std::optional<double> meta_bitrate;
  };
  const Case cases[] = {
      {"  Duration: N/A, start: 0.000000, bitrate: N/A", std::nullopt, 0, std::nullopt, std::nullopt},
      {"  Duration: 00:01:30.50, start: 0.000000, bitrate: 5000 kb/s", 90.5, 5000, 90.5, 5000000.0},
      {"  Duration: 01:00:00.00, start: 0.0, bitrate: 1.5 Mb/s", 3600.0, 1, 3600.0, 1500000.0},
      {"  Duration: 00:00:10.00, bitrate: 700 Kb/s", 10.0, 700, 10.0, 700000.0},
      {"  Duration: 00:00:10.00, bitrate: 321 bits", 10.0, 321, 10.0, 321.0},
      {"  Duration: 00:00:01:02.00, start: 0", 1.0, 0, std::nullopt, std::nullopt},
      {"  Duration: 00:00:02.00, start: 0, bitrate: 99999999999 kb/s", 2.0, 4294967295u, 2.0, 99999999999000.0},
      {"  Duration: 00: 00:02.00, bitrate: -5 kb/s", 2.0, 0, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // The video stream line is what makes parse_video_description return a result at all; without
    // it the ASSERT_TRUE below would stop the test before the duration is compared.
    OutputLines lines = {"Input #0, avi, from 'x':", c.line, "  Stream #0:0: Video: h264, 2x2"};
    MediaProbe probe = parse_media_probe(lines);
    EXPECT_EQ(probe.duration_secs, c.probe_duration) << c.line;
    EXPECT_EQ(probe.bitrate_kbps, c.probe_kbps) << c.line;
    auto meta = parse_video_description(lines);
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->duration, c.meta_duration) << c.line;
    EXPECT_EQ(meta->bitrate, c.meta_bitrate) << c.line;
  }
}

// Three helpers read the same line independently, so one missing value does not spoil the others:
// the mjpeg line has a codec but neither size nor average rate. A codec that is missing comes back
// as an empty string, while size and rate come back as nullopt.
TEST(ProbeParse, VideoStreamLine) {
  struct Case {
    const char* line;
    std::string codec;
    std::optional<std::pair<std::int64_t, std::int64_t>> size;
    std::optional<double> fps;
  };
  using P = std::pair<std::int64_t, std::int64_t>;
  const Case cases[] = {
      {"Stream #0:0[0x1](und): Video: h264 (High), yuv420p, 1920x1080 [SAR 1:1 DAR 16:9], 29.97 fps, 29.97 tbr, 30k "
       "tbn (default)",
       "h264", P{1920, 1080}, 29.97},
      {"Stream #0:0[0x1]: Video: hevc (Main) (hvc1 / 0x31637668), yuv420p(tv), 3840x2160, 60 fps", "hevc",
       P{3840, 2160}, 60.0},
      {"Stream #0:0: Video: mjpeg, yuvj420p, 0x0, 25 tbr", "mjpeg", std::nullopt, std::nullopt},
      {"Stream #0:0: Video: rawvideo, 2x3x4, k fps", "rawvideo", P{3, 4}, std::nullopt},
      {"Stream #0:0: Video:   vp9, 640x360, 23.976 fps,", "vp9", P{640, 360}, 23.976},
      {"Stream #0:0: Video: , 99999999999999999999x2", "", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codec_word(c.line, "Video:"), c.codec) << c.line;
    // A hex tag such as 0x31637668 also looks like digits, an x and digits, yet the result must be
    // the later 3840x2160. A size of 0x0 or one that overflows 64 bits is no size, and 2x3x4
    // yields its last pair, 3 and 4.
    EXPECT_EQ(picture_size(c.line), c.size) << c.line;
    EXPECT_EQ(frame_rate(c.line), c.fps) << c.line;
  }
  EXPECT_EQ(frame_rate("fps 25"), std::nullopt);  // the fps word is the line's first
}

// The base rate is the number before "tbr", where a k suffix means thousands, so 1k gives 1000.
// Another suffix, as in 1.2x, makes the number unreadable, and the fps value is not used in its
// place.
TEST(ProbeParse, BaseFrameRate) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"Video: h264, 1920x1080, 29.97 fps, 29.97 tbr, 30k tbn", 29.97},
      {"Video: mjpeg, yuvj420p, 0x0, 25 tbr", 25.0},                // no average rate: the base one stays
      {"Video: h264, 1280x720, 29.82 fps, 30 tbr, 90k tbn", 30.0},  // a variable-rate phone clip
      {"Video: h264, 2x2, 1k tbr, 1k tbn", 1000.0},
      {"Video: h264, 2x2, 25 fps, 1.2x tbr", std::nullopt},
      {"Video: h264, 2x2, 25 fps", std::nullopt},
      {"tbr 25", std::nullopt},
  };
  for (const auto& [line, rate] : cases) EXPECT_EQ(base_frame_rate(line), rate) << line;
  OutputLines lines = {"  Stream #0:0: Video: h264, 2x2, 25 tbr, 90k tbn"};
  auto d = parse_video_description(lines);
  // The description keeps the two rates apart: a stream with only a tbr value leaves fps empty, so
  // callers must choose the fallback themselves.
  EXPECT_FALSE(d->fps);
  EXPECT_EQ(d->base_fps, 25.0);
}

// Channels come from a layout name or from an "N channels" field. Layouts add the part after the
// dot, so 7.1 gives 8, and a suffix such as (side) changes nothing. A count of 0 is skipped and
// the search goes on, which is why the fourth line gives 2.
TEST(ProbeParse, AudioChannels) {
  struct Case {
    const char* line;
    std::optional<std::int64_t> channels;
  };
  const Case cases[] = {
      {"Stream #0:1: Audio: aac (LC), 48000 Hz, stereo, fltp, 128 kb/s", 2},
      {"Stream #0:1: Audio: ac3, 48000 Hz, 5.1(side), fltp, 448 kb/s", 6},
      {"Stream #0:1: Audio: pcm_s16le, 48000 Hz, 3 channels, s16", 3},
      {"Stream #0:1: Audio: pcm_s16le, 48000 Hz, 0 channels, 2 channels", 2},
      {"Stream #0:1: Audio: opus, 48000 Hz, 7.1, fltp", 8},
      {"Stream #0:1: Audio: pcm_s16le, 48000 Hz, s16", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(channel_count(c.line), c.channels) << c.line;
}

// Width and height swap only for exact quarter turns, so 1920x1080 becomes 1080x1920. The two
// sources differ in what they accept: the rotate tag must be a whole number, with trailing "deg"
// ignored, and -90 does not swap there, while the displaymatrix line swaps for both 90.00 and
// -90.00. An angle of -89.50 leaves the picture as it is.
TEST(ProbeParse, RotationTurnsThePictureUpright) {
  struct Case {
    std::vector<std::string> extra;
    std::int64_t width, height;
  };
  const Case cases[] = {
      {{}, 1920, 1080},
      {{"      rotate          : 90"}, 1080, 1920},
      {{"      rotate          : 270degdeg"}, 1080, 1920},
      {{"      rotate          : -90"}, 1920, 1080},
      {{"      rotate          : 180"}, 1920, 1080},
      {{"      rotate          : 90.0"}, 1920, 1080},
      {{"      displaymatrix: rotation of -90.00 degrees"}, 1080, 1920},
      {{"      displaymatrix: rotation of 90.00 degrees"}, 1080, 1920},
      {{"      displaymatrix: rotation of 180.00 degrees"}, 1920, 1080},
      {{"      displaymatrix: rotation of -89.50 degrees"}, 1920, 1080},
      {{"      title           : displaymatrix: rotation of 90.00 degrees"}, 1920, 1080},
  };
  for (const auto& c : cases) {
    OutputLines lines = {"  Stream #0:0: Video: h264 (High), yuv420p, 1920x1080, 30 fps"};
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    auto d = parse_video_description(lines);
    ASSERT_TRUE(d);
    // The first case has no extra line, so indexing its vector for the failure message would read
    // past the end; the check avoids that.
    EXPECT_EQ(d->width, c.width) << (c.extra.empty() ? "" : c.extra[0]);
    EXPECT_EQ(d->height, c.height) << (c.extra.empty() ? "" : c.extra[0]);
  }
}

TEST(ProbeParse, VideoDescriptionOfSavedOutputs) {
  auto audio = parse_video_description(split_output_lines(kAudioMp4));
  ASSERT_TRUE(audio);
  // The value holds colons of its own, so the key must be cut off at the first colon only.
  EXPECT_EQ(audio->creation_time, "2024-01-02T03:04:05.000000Z");
  EXPECT_EQ(audio->location, "+31.2304+121.4737/");
  EXPECT_EQ(audio->codec, "h264");
  EXPECT_EQ(audio->fps, 25.0);
  EXPECT_EQ(audio->audio_codec, "aac");
  EXPECT_EQ(audio->audio_channels, 6);
  // The file's 253 kb/s is scaled by 1000; the streams' 58 and 172 kb/s are not used.
  EXPECT_EQ(audio->bitrate, 253000.0);

  auto portrait = parse_video_description(split_output_lines(kPortraitMp4));
  ASSERT_TRUE(portrait);
  // The stream line says 320x240, and the displaymatrix line further down turns it by 90 degrees.
  EXPECT_EQ(portrait->width, 240);
  EXPECT_EQ(portrait->height, 320);
  EXPECT_FALSE(portrait->audio_codec);

  // With no video stream line the whole description is empty, so callers must test it before
  // reading a field.
  EXPECT_FALSE(parse_video_description(split_output_lines("file.bin: Invalid data found when processing input\n")));
}

TEST(ProbeParse, LocationPrefersTheLocationKeyWhereverItStands) {
  OutputLines lines = {"    com.apple.quicktime.location.ISO6709: +01.0+002.0/", "    location        : +03.0+004.0/",
                       "  Stream #0:0: Video: h264, 2x2"};
  EXPECT_EQ(parse_video_description(lines)->location, "+03.0+004.0/");
  // With the plain location line gone, the longer QuickTime key serves as the fallback; while both
  // are there, it loses even though it comes first.
  lines.erase(lines.begin() + 1);
  EXPECT_EQ(parse_video_description(lines)->location, "+01.0+002.0/");
  // Spaces around key and value are trimmed, but the key must match as a whole, so a longer key
  // with the same start is not found.
  EXPECT_EQ(lookup_key({"   creation_time :  2020-01-01T00:00:00Z  "}, "creation_time"), "2020-01-01T00:00:00Z");
  EXPECT_EQ(lookup_key({"creation_time_x : 1"}, "creation_time"), std::nullopt);
}

// A marker counts only at the start of a line, after its indentation. The file name offers
// 9999x9999, 60 fps and nine hours, and the title offers an mp3 stream, yet the values must come
// from the real Duration and Stream lines below them.
TEST(ProbeParse, NamesAndTagsCannotForgeMarkerLines) {
  OutputLines lines = split_output_lines(kForged);
  MediaProbe probe = parse_media_probe(lines);
  EXPECT_EQ(probe.video_codec, "vp9");
  EXPECT_EQ(probe.max_dimension, 640u);
  EXPECT_EQ(probe.duration_secs, 3.0);
  EXPECT_FALSE(probe.audio_codec);
  auto d = parse_video_description(lines);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->fps, 30.0);
  EXPECT_EQ(d->duration, 3.0);
}

// Both readers want the whole string to be the number, so spaces, trailing letters and empty text
// give nullopt. A leading plus is accepted, but not one followed by a minus.
TEST(ProbeParse, NumberReaders) {
  EXPECT_EQ(read_f64("+1.5"), 1.5);
  EXPECT_EQ(read_f64("1e3"), 1000.0);
  EXPECT_EQ(read_f64(" 1"), std::nullopt);
  EXPECT_EQ(read_f64("1x"), std::nullopt);
  EXPECT_EQ(read_f64(""), std::nullopt);
  EXPECT_EQ(read_i64("+90"), 90);
  EXPECT_EQ(read_i64("-90"), -90);
  // This is one more than the largest signed 64-bit value; overflow gives no value and is not
  // clamped.
  EXPECT_EQ(read_i64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(read_i64("+-1"), std::nullopt);
}

}  // namespace
}  // namespace vellicor
