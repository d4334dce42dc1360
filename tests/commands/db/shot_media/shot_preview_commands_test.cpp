/*
 * Checks the pixel sizes reported for shot previews, taken from the thumbnail when it can be read
 * and from the shot's image otherwise. Shots that yield no size are left out of the reply.
 */
#include "commands/db/shot_media/shot_media_fixture.h"

namespace vellicor::testing {
namespace {

using PreviewDimsTest = ShotMediaTest;

TEST_F(PreviewDimsTest, ThumbnailFirstThenImageByExtensionOnly) {
  write_png("p1/shots/.thumbs/1.png", 48, 27);
  write_png("p1/shots/raw/1.png", 480, 270);
  write_png("p1/shots/raw/2.png", 30, 20);
  write_png("p1/shots/raw/3.PNG", 31, 21);
  write_png("p1/shots/raw/4.jpg", 32, 22);  // PNG data behind a .jpg name: the JPEG reader refuses it
  write_png("p1/shots/raw/5.tga", 33, 23);
  write_png("p1/shots/raw/6.png", 34, 24);
  write_bytes("p1/shots/.thumbs/6.png", "broken");
  // The explicit length 24 keeps the zero bytes, which would otherwise end the string. The header
  // gives width 0 and height 9, and shot 8 gets no entry.
  write_bytes("p1/shots/raw/8.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\0\0\0\0\x09", 24));
  write_png("p1/shots/raw/9.png", 36, 26);
  add_shot(9, 1, "p1\\shots\\raw\\9.png", "9");  // backslashes resolve like "/"
  add_shot(1, 1, "p1/shots/raw/1.png", "1", "'p1/shots/.thumbs/1.png'");
  add_shot(2, 1, "p1/shots/raw/2.png", "2", "'p1/shots/.thumbs/missing.png'");
  add_shot(3, 1, "p1/shots/raw/3.PNG", "3", "''");
  add_shot(4, 1, "p1/shots/raw/4.jpg", "4");
  add_shot(5, 1, "p1/shots/raw/5.tga", "5");
  add_shot(6, 1, "p1/shots/raw/6.png", "6", "'p1/shots/.thumbs/6.png'");
  add_shot(7, 1, "", "7", "'p1/shots/.thumbs/1.png'");  // no image path: never read
  add_shot(8, 2, "p1/shots/raw/8.png", "8");
  // Shots 2, 3 and 6 fall back to their image because the thumbnail is missing, empty or broken.
  // Shot 9 was added first but comes last.
  EXPECT_EQ(value("shots_preview_dims", {{"project_id", "p1"}}), json::parse(R"([
      {"shotId":1,"w":48,"h":27},{"shotId":2,"w":30,"h":20},{"shotId":3,"w":31,"h":21},
      {"shotId":6,"w":34,"h":24},{"shotId":9,"w":36,"h":26}])"));
  // An unknown project gives an empty list here, not an error.
  EXPECT_EQ(value("shots_preview_dims", {{"project_id", "nope"}}), json::array());
}

TEST_F(PreviewDimsTest, WithoutACaseTheDirectoryIsMissing) {
  close_case();
  EXPECT_EQ(call("shots_preview_dims", {{"project_id", "p1"}}),
            error("DB.SAVE_FAILED", "案件目录未记录，请先打开案件"));
}

}  // namespace
}  // namespace vellicor::testing
