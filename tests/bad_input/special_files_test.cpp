// Files that are not regular files: a fifo (whose open waits for a writer
// and whose reads never end), a device that never ends (/dev/zero), and
// files far larger than an image can be. The commands that read a file whole
// answer them at once; each call waits on its reply with the harness's own
// generous deadline.
#include <sys/stat.h>
#include <unistd.h>

#include "bad_input/bad_input_fixture.h"

namespace vellicor::testing {
namespace {

class SpecialFiles : public BadInputTest {
 protected:
  SpecialFiles() {
    fifo_ = (area() / "pipe.png").string();
    EXPECT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
  }
  // A sparse file of `size` bytes that begins with header.
  fs::path sparse(const std::string& name, const std::string& header, std::uintmax_t size) {
    fs::path path = area() / name;
    write(path, header);
    fs::resize_file(path, size);
    return path;
  }
  std::string fifo_;
};

constexpr const char* kNotRegular = "Invalid argument (os error 22)";

TEST_F(SpecialFiles, AFifoOrADeviceIsRefusedAtOnce) {
  for (const std::string& path : {fifo_, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(call("read_image", {{"path", path}}),
              json({{"ok", false},
                    {"error", {{"code", "FILE.READ_FAILED"}, {"detail", kNotRegular}, {"params", {{"path", path}}}}}}));
    EXPECT_EQ(call("hash_video", {{"path", path}}), json({{"ok", false},
                                                          {"error",
                                                           {{"code", "VIDEO.HASH_FAILED"},
                                                            {"detail", std::string("打开文件失败: ") + kNotRegular},
                                                            {"params", {{"path", path}}}}}}));
    const std::string target = (area() / "d1" / "shot.png").string();
    EXPECT_EQ(
        call("save_screenshot", {{"dir", (area() / "d1").string()}, {"name", "shot.png"}, {"src_path", path}}),
        json({{"ok", false},
              {"error", {{"code", "FILE.WRITE_FAILED"}, {"detail", kNotRegular}, {"params", {{"path", target}}}}}}));
    EXPECT_FALSE(fs::exists(target));
    json compressed = call(
        "compress_image",
        {{"path", path}, {"format", "jpeg"}, {"quality", 80}, {"max_width", 0}, {"out_dir", (area() / "d1").string()}});
    EXPECT_EQ(compressed["error"]["code"], "COMPRESS.READ_FAILED") << compressed.dump();
  }
}

// A file is written through a part file renamed over the target, which
// would silently put a regular file in place of a fifo another program reads;
// the write is refused at once and the fifo stays.
TEST_F(SpecialFiles, AWriteOverAFifoIsRefusedAndTheFifoStays) {
  EXPECT_EQ(call("save_bytes", {{"path", fifo_}, {"data_b64", "eA=="}}),
            json({{"ok", false},
                  {"error", {{"code", "FILE.WRITE_FAILED"}, {"detail", kNotRegular}, {"params", {{"path", fifo_}}}}}}));
  struct stat st {};
  ASSERT_EQ(::lstat(fifo_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  for (const auto& entry : fs::directory_iterator(area()))
    EXPECT_NE(entry.path().extension(), ".part") << "a part file is left: " << entry.path();
}

// An image over the decoder's pixel limit is refused from its header, however
// large the file; any other file over the cap is refused before it is read.
TEST_F(SpecialFiles, AnImageFileIsNeverReadBeyondItsCap) {
  std::string huge_header = tiny_png();
  const char dims[] = {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20};  // 20000 x 20000
  huge_header.replace(16, 8, dims, 8);
  const fs::path huge = sparse("huge.png", huge_header, 3ull << 30);
  EXPECT_EQ(call("read_image", {{"path", huge.string()}}), json({{"ok", false},
                                                                 {"error",
                                                                  {{"code", "FILE.NOT_IMAGE"},
                                                                   {"detail", "image too large: 20000x20000"},
                                                                   {"params", {{"path", huge.string()}}}}}}));

  const fs::path padded = sparse("padded.png", tiny_png(), 3ull << 30);
  EXPECT_EQ(call("read_image", {{"path", padded.string()}}), json({{"ok", false},
                                                                   {"error",
                                                                    {{"code", "FILE.READ_FAILED"},
                                                                     {"detail", "File too large (os error 27)"},
                                                                     {"params", {{"path", padded.string()}}}}}}));

  const fs::path small = area() / "small.png";
  write(small, tiny_png());
  json read = call("read_image", {{"path", small.string()}});
  EXPECT_EQ(read["value"]["width"], 1) << read.dump();
}

}  // namespace
}  // namespace vellicor::testing
