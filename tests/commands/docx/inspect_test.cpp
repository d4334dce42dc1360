/*
 * Tests JPEG quality estimation and the inspect_docx command, which reports a docx's picture
 * count, longest edge and estimated quality. The JPEG bytes are assembled by hand: a table is
 * scaled to a chosen quality, wrapped in marker segments and, for the command tests, packed under
 * word/media in a zip. Those tests call the command through the registry that the fixture's
 * constructor fills, and compare replies and errors as JSON.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>

#include "commands/docx/docx_commands.h"
#include "commands/docx/docx_fixture.h"
#include "commands/docx/docx_inspect.h"
#include "commands/docx/jpeg_quality.h"
#include "support/command_harness.h"
#include "support/temp_dir.h"

namespace vellicor {
namespace {

using namespace vellicor::testing;

// Table K.1 in zig-zag order.
constexpr std::array<int, 64> kK1ZigZag = {16, 11, 12,  14,  12,  10, 16, 14,  13,  14,  18,  17,  16, 19,  24,  40,
                                           26, 24, 22,  22,  24,  49, 35, 37,  29,  40,  58,  51,  61, 60,  57,  51,
                                           56, 55, 64,  72,  92,  78, 64, 68,  87,  69,  55,  56,  80, 109, 81,  87,
                                           95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};

// Scales the base table the way libjpeg does, rounding to the nearest integer. For q = 25 the
// factor is 5000 / 25 = 200, so 16 becomes 32; for q = 90 it is 20, so 16 becomes (320 + 50) / 100
// = 3. q must not be 0, since the lower branch divides by it.
std::array<int, 64> scaled(int q) {
  int factor = q >= 50 ? 200 - 2 * q : 5000 / q;
  std::array<int, 64> out{};
  for (std::size_t k = 0; k < 64; ++k) out[k] = std::clamp((kK1ZigZag[k] * factor + 50) / 100, 1, 255);
  return out;
}

// JPEG stores lengths and dimensions with the high byte first.
std::string u16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

// FF D8, `before`, a DQT segment of the 64 values (16-bit when wide), a
// frame header of w x h, FF D9.
std::string jpeg(const std::array<int, 64>& table, bool wide = false, const std::string& before = "", unsigned w = 8,
                 unsigned h = 8) {
  // The high four bits give the precision (0 for 8-bit, 1 for 16-bit values) and the low four the
  // table number, here 0.
  std::string dqt = std::string(1, static_cast<char>(wide ? 0x10 : 0x00));
  for (int v : table) dqt += wide ? u16(static_cast<unsigned>(v)) : std::string(1, static_cast<char>(v));
  // The explicit length 4 keeps the trailing NUL, which a plain literal would lose. The frame
  // length 11 counts its own two bytes, and height precedes width.
  std::string sof = "\xFF\xC0" + u16(11) + "\x08" + u16(h) + u16(w) + std::string("\x01\x01\x11\x00", 4);
  // The segment length includes its own two bytes: 1 + 64 + 2 = 67 for a narrow table, 1 + 128 + 2
  // = 131 for a wide one.
  return "\xFF\xD8" + before + "\xFF\xDB" + u16(static_cast<unsigned>(dqt.size() + 2)) + dqt + sof + "\xFF\xD9";
}

TEST(JpegQuality, EstimatesFromTheFirstTable) {
  std::array<int, 64> ones;
  ones.fill(1);
  const std::string sos = std::string("\xFF\xDA") + u16(2);
  // A length of 66 leaves 64 bytes of payload: the leading precision byte and only 63 values, one
  // short of a table.
  std::string short_dqt = std::string("\xFF\xD8\xFF\xDB") + u16(66) + std::string(64, '\x01') + "\xFF\xD9";
  struct Case {
    std::string bytes;
    std::optional<int> quality;
  };
  // Rounding explains 74 for scaled(75): the factor is 50, and odd entries such as 11 become 6
  // instead of 5.5, so the table is slightly coarser than half. An application segment or 0xFF
  // fill bytes ahead of the table are skipped, but a scan header before it ends the search. The
  // cut at 40 bytes falls inside the table values.
  const Case cases[] = {
      {jpeg(kK1ZigZag), 50},
      {jpeg(scaled(25)), 25},
      {jpeg(scaled(90)), 90},
      {jpeg(scaled(75)), 74},
      {jpeg(ones), 98},
      {jpeg(scaled(90), true), 90},
      {jpeg(kK1ZigZag, false, std::string("\xFF\xE0") + u16(4) + "ab"), 50},
      {jpeg(kK1ZigZag, false, "\xFF\xFF"), 50},
      {jpeg(kK1ZigZag, false, sos), std::nullopt},
      {short_dqt, std::nullopt},
      {jpeg(kK1ZigZag).substr(0, 40), std::nullopt},
      {"\x89PNG\r\n\x1a\n", std::nullopt},
      {"\xFF\xD8\xFF\xDB", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(estimate_jpeg_quality(c.bytes), c.quality) << ::testing::PrintToString(c.bytes.substr(0, 8));
}

class Inspect : public CommandTest {
 protected:
  // The command has to be registered before a test body can call it by name.
  Inspect() { register_docx_commands(registry_); }
  std::string write(const std::string& name, const std::vector<ZipEntry>& entries) {
    auto p = tmp_.path() / name;
    write_zip(p, entries);
    return p.string();
  }
  TempDir tmp_;
};

// The emf entry still counts as an image although it yields no size, and word/document.xml does
// not count. Without a JPEG the quality is null. The longest edge may be a height, as with the 800
// x 2400 picture.
TEST_F(Inspect, CountsMeasuresAndEstimates) {
  struct Case {
    std::vector<ZipEntry> entries;
    json reply;
  };
  const Case cases[] = {
      {{{"word/media/a.png", png_bytes(1920, 1080)}, {"word/media/b.jpg", jpeg(scaled(90), false, "", 800, 2400)}},
       {{"image_count", 2}, {"max_longest_edge", 2400}, {"estimated_quality", 90}}},
      {{{"word/media/a.png", png_bytes(30, 20)}, {"word/media/b.png", png_bytes(10, 40)}, {"word/document.xml", "x"}},
       {{"image_count", 2}, {"max_longest_edge", 40}, {"estimated_quality", nullptr}}},
      {{{"word/media/a.emf", "not a picture"},
        {"word/media/b.jpg", jpeg(scaled(30))},
        {"word/media/c.jpg", jpeg(scaled(95))}},
       {{"image_count", 3}, {"max_longest_edge", 8}, {"estimated_quality", 30}}},
  };
  for (const Case& c : cases) EXPECT_EQ(value("inspect_docx", {{"path", write("a.docx", c.entries)}}), c.reply);
}

TEST_F(Inspect, Failures) {
  std::string none = write("none.docx", {{"word/document.xml", "x"}});
  std::string missing = (tmp_.path() / "missing.docx").string();
  // Creates a zero-byte file: it opens, so the failure comes from the zip check and not from the
  // open.
  std::ofstream(tmp_.path() / "empty.docx").flush();
  std::string empty = (tmp_.path() / "empty.docx").string();
  EXPECT_EQ(call("inspect_docx", {{"path", none}}), error("UNKNOWN", "docx 内没有找到图片（word/media 为空）"));
  json open_failed = error("DOCX.OPEN_FAILED", "No such file or directory (os error 2)");
  open_failed["error"]["params"] = {{"path", missing}};
  EXPECT_EQ(call("inspect_docx", {{"path", missing}}), open_failed);
  json invalid = error("DOCX.INVALID", "不是有效的 docx(zip): Not a zip archive");
  invalid["error"]["params"] = {{"path", empty}};
  EXPECT_EQ(call("inspect_docx", {{"path", empty}}), invalid);
  // A directory exists but is no archive; only the code is compared, leaving the message free.
  EXPECT_EQ(call("inspect_docx", {{"path", tmp_.path().string()}})["error"]["code"], "DOCX.INVALID");
}

// A fifo (no writer) and an endless device answer at once instead of holding
// a worker on a read that never ends.
TEST_F(Inspect, AFifoOrADeviceIsRefusedBeforeReading) {
  std::string fifo = (tmp_.path() / "fifo.docx").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    json refused = error("DOCX.OPEN_FAILED", "Invalid argument (os error 22)");
    refused["error"]["params"] = {{"path", path}};
    EXPECT_EQ(call("inspect_docx", {{"path", path}}), refused) << path;
  }
}

// A picture entry that inflates past the per-entry cap (512 MiB) is refused
// before it is inflated.
TEST_F(Inspect, AZipBombIsRefused) {
  auto bomb = tmp_.path() / "bomb.docx";
  // The size is 536870913 bytes, one more than the cap, so this tests the exact boundary. The
  // valid a.png beside it does not save the reply: one oversized entry fails the whole command.
  write_zero_bomb(bomb, {{"word/media/a.png", png_bytes(4, 4)}}, "word/media/b.png", (std::uint64_t{512} << 20) + 1);
  EXPECT_EQ(call("inspect_docx", {{"path", bomb.string()}}),
            error("UNKNOWN", "解压 word/media/b.png 失败: word/media/b.png 解压后超过 536870912 字节的上限"));
}

}  // namespace
}  // namespace vellicor
