/*
 * Checks the command that makes missing or outdated thumbnails for a project's shots and returns
 * how many it made. Each thumbnail is a PNG at most 480 pixels wide, written to the .thumbs folder
 * and recorded in the shot's row, so a second run finds nothing to do. Shots whose image cannot be
 * decoded are skipped, but a folder that cannot be created fails the whole run. The tests also
 * hold the command to the case folder, including through symbolic links, and bound the memory
 * spent on a huge file.
 */
#include "image/image_decode.h"
#include "image/image_header.h"
#include "image/image_fixtures.h"
#include "commands/db/shot_media/shot_media_fixture.h"
#include "commands/db/shot_media/shot_thumb_maker.h"
#include "support/memory_limit.h"
#include "support/sparse_file.h"

namespace vellicor::testing {
namespace {

using BackfillTest = ShotMediaTest;

// Reads the header as PNG whatever the file's name, so it can also check thumbnails named .jpg. An
// unopened file gives nullopt, which compares unequal to any expected size and fails the check
// without a crash.
std::optional<ImageSize> png_size_of(const fs::path& p) {
  auto source = FileSource::open(p);
  if (!source) return std::nullopt;
  return read_image_size(*source, ImageFormat::Png);
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files written moments apart may carry equal or nearly equal times, so tests about age set them
// explicitly.
void set_mtime(const fs::path& p, int seconds_ago) {
  fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago));
}

TEST_F(BackfillTest, MakesScaledPngThumbnailsAndRecordsThem) {
  write_png("p1/shots/raw/wide.png", 1920, 1080);
  write_png("p1/shots/raw/tall.png", 480, 2000);
  write_png("p1/shots/raw/odd.png", 481, 1001);
  add_shot(1, 1, "p1/shots/raw/wide.png", "wide.png");
  add_shot(2, 1, "p1/shots/raw/tall.png", "tall.png");
  add_shot(3, 1, "p1/shots/raw/odd.png", "sub/odd.png");  // the last component names the thumbnail
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 3);
  // The width is cut to 480 and the height follows: 1080 * 480 / 1920 = 270. The tall image is
  // already 480 wide and keeps its 2000 rows, and 1001 * 480 / 481 = 998.9 is rounded to 999.
  EXPECT_EQ(png_size_of(in_case("p1/shots/.thumbs/wide.png")), (ImageSize{480, 270}));
  EXPECT_EQ(png_size_of(in_case("p1/shots/.thumbs/tall.png")), (ImageSize{480, 2000}));
  EXPECT_EQ(png_size_of(in_case("p1/shots/.thumbs/odd.png")), (ImageSize{480, 999}));
  EXPECT_EQ(text("SELECT thumb_rel_path FROM shots WHERE id=1"), "p1/shots/.thumbs/wide.png");
  EXPECT_NE(text("SELECT updated_ms FROM shots WHERE id=1"), "7");
  // Nothing but the thumbnails is left in the folder (no temporary files).
  EXPECT_EQ(std::distance(fs::directory_iterator(in_case("p1/shots/.thumbs")), fs::directory_iterator()), 3);
  // Current thumbnails are not redone.
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 0);
}

TEST_F(BackfillTest, ANewerImageGetsANewThumbnailAndTheOldFileGoes) {
  write_png("p1/shots/raw/a.png", 600, 300);
  write_png("p1/shots/old/a-thumb.png", 10, 10);
  // The thumbnail is now about 100 seconds older than its image, which makes it outdated. The new
  // one goes to .thumbs, and the old file is deleted once no row names it.
  set_mtime(in_case("p1/shots/old/a-thumb.png"), 100);
  add_shot(1, 1, "p1/shots/raw/a.png", "a.png", "'p1/shots/old/a-thumb.png'");
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 1);
  EXPECT_EQ(text("SELECT thumb_rel_path FROM shots WHERE id=1"), "p1/shots/.thumbs/a.png");
  EXPECT_FALSE(fs::exists(in_case("p1/shots/old/a-thumb.png")));
  EXPECT_EQ(png_size_of(in_case("p1/shots/.thumbs/a.png")), (ImageSize{480, 240}));

  // A thumbnail newer than its image is kept; a ".thumb" path never counts.
  set_mtime(in_case("p1/shots/raw/a.png"), 200);
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 0);
  exec("UPDATE shots SET thumb_rel_path='p1/shots/.thumbs/a.PNG.THUMB' WHERE id=1");
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 1);
}

TEST_F(BackfillTest, SameNamedShotsGetThumbnailsOfTheirOwn) {
  // The heights 10 and 30 tell the two pictures apart. Images narrower than 480 are not enlarged.
  write_png("p1/shots/raw/a.png", 40, 10);
  write_png("p1/shots/second/a.png", 40, 30);
  add_shot(1, 1, "p1/shots/raw/a.png", "a.png");
  add_shot(2, 2, "p1/shots/second/a.png", "a.png");
  auto thumb_of = [&](int id) { return text("SELECT thumb_rel_path FROM shots WHERE id=" + std::to_string(id)); };
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 2);
  EXPECT_EQ(thumb_of(1), "p1/shots/.thumbs/a.png");
  EXPECT_EQ(thumb_of(2), "p1/shots/.thumbs/a(1).png");
  EXPECT_EQ(png_size_of(in_case(thumb_of(1))), (ImageSize{40, 10}));
  EXPECT_EQ(png_size_of(in_case(thumb_of(2))), (ImageSize{40, 30}));
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 0);

  // Two shots already sharing one thumbnail file (and a stray file on the
  // first free name) heal: each gets its own picture, the shared file stays
  // for the shot that keeps it.
  exec("UPDATE shots SET thumb_rel_path='p1/shots/.thumbs/a.png'");
  fs::remove(in_case("p1/shots/.thumbs/a(1).png"));
  // No row names this file any more, so the search for a free name has to look at the disk as
  // well; otherwise the stray file would be overwritten.
  write_bytes("p1/shots/.thumbs/a(1).png", "someone else's file");
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 2);
  EXPECT_NE(thumb_of(1), thumb_of(2));
  EXPECT_EQ(png_size_of(in_case(thumb_of(1))), (ImageSize{40, 10}));
  EXPECT_EQ(png_size_of(in_case(thumb_of(2))), (ImageSize{40, 30}));
  EXPECT_EQ(read_text(in_case("p1/shots/.thumbs/a(1).png")), "someone else's file");
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 0);
}

TEST_F(BackfillTest, JpegShotsKeepTheirNameButHoldPng) {
  ImageDir images;
  fs::path jpg = images.make("shot.jpg", 960, 540);
  fs::create_directories(in_case("p1/shots/raw"));
  fs::copy_file(jpg, in_case("p1/shots/raw/shot.jpg"));
  add_shot(1, 1, "p1/shots/raw/shot.jpg", "shot.jpg");
  write_png("p1/shots/raw/fake.jpg", 20, 20);  // PNG data behind a .jpg name does not decode
  add_shot(2, 1, "p1/shots/raw/fake.jpg", "fake.jpg");
  write_bytes("p1/shots/raw/broken.png", "not a png");
  add_shot(3, 1, "p1/shots/raw/broken.png", "broken.png");
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 1);
  // The thumbnail takes the shot's name, .jpg included, but its bytes are PNG. The two undecodable
  // shots neither count nor stop the run.
  EXPECT_EQ(png_size_of(in_case("p1/shots/.thumbs/shot.jpg")), (ImageSize{480, 270}));
  EXPECT_FALSE(fs::exists(in_case("p1/shots/.thumbs/fake.jpg")));
  EXPECT_EQ(text("SELECT thumb_rel_path FROM shots WHERE id=2"), "<NULL>");
}

TEST_F(BackfillTest, NoShotsMakesNoFolderAndEmptyFolderValueUsesDotThumbs) {
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 0);
  // The folder is not created when there is nothing to put in it.
  EXPECT_FALSE(fs::exists(in_case("p1/shots/.thumbs")));
  write_png("p2/x.png", 8, 8);
  add_shot(1, 5, "p2/x.png", "x.png");
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p2"}}), 1);
  // With an empty screenshot folder the path must not begin with a slash, which would make it
  // absolute.
  EXPECT_EQ(text("SELECT thumb_rel_path FROM shots WHERE id=1"), ".thumbs/x.png");
  EXPECT_TRUE(fs::exists(in_case(".thumbs/x.png")));
  EXPECT_EQ(call("shots_backfill_thumbs", {{"project_id", "nope"}}), error("DB.SAVE_FAILED", "Query returned no rows"));
}

TEST_F(BackfillTest, ThumbnailsAreWrittenOnlyInsideTheCase) {
  fs::path outside = root_ / "outside";
  fs::create_directories(outside);
  fs::create_directories(in_case("p1/shots"));
  fs::create_directory_symlink(outside, in_case("p1/shots/.thumbs"));
  write_png("p1/shots/raw/a.png", 20, 20);
  add_shot(1, 1, "p1/shots/raw/a.png", "a.png");
  // The run succeeds with a count of 0; a thumbnail folder that leads out of the case is not
  // reported as an error.
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 0);
  EXPECT_TRUE(fs::is_empty(outside));

  // In std::filesystem, joining an absolute path to a folder yields the absolute path alone, so
  // such a value would lead straight out of the case.
  exec("UPDATE projects SET screenshot_dir='" + outside.string() + "' WHERE id='p1'");
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 0);
  EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(BackfillTest, PlainPathsThroughALinkOutsideTheCaseTouchNothingThere) {
  // The old thumbnail's stored path and the screenshot folder are plain
  // relative paths, but each runs through a symbolic link out of the case.
  const fs::path old_thumbs = root_ / "old-thumbs";
  const fs::path shots = root_ / "shots-elsewhere";
  fs::create_directories(shots);
  write_png("p1/raw/a.png", 40, 20);
  fs::create_directories(old_thumbs);
  std::ofstream(old_thumbs / "a.png") << "another case's thumbnail";
  set_mtime(old_thumbs / "a.png", 100);
  fs::create_directory_symlink(old_thumbs, in_case("linked-thumbs"));
  add_shot(1, 5, "p1/raw/a.png", "a.png", "'linked-thumbs/a.png'");
  // File 5 belongs to p2, whose empty screenshot folder puts the new thumbnail in the case's own
  // .thumbs. The outdated one is replaced in the row, but its file stays because it lies outside
  // the case.
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p2"}}), 1);
  EXPECT_EQ(text("SELECT thumb_rel_path FROM shots WHERE id=1"), ".thumbs/a.png");
  EXPECT_TRUE(fs::exists(old_thumbs / "a.png"));

  // Creating the link fails if p1/shots already exists, which is why this test keeps its images in
  // p1/raw.
  fs::create_directory_symlink(shots, in_case("p1/shots"));
  write_png("p1/raw/b.png", 40, 20);
  add_shot(2, 1, "p1/raw/b.png", "b.png");
  EXPECT_EQ(value("shots_backfill_thumbs", {{"project_id", "p1"}}), 0);
  EXPECT_TRUE(fs::is_empty(shots));
}

TEST_F(BackfillTest, AnUncreatableFolderFailsTheRun) {
  // A plain file at p1/shots makes it impossible to create .thumbs below it. Only the start of the
  // detail is compared, as the rest depends on the system's error text.
  write_bytes("p1/shots", "a file where the folder should be");
  add_shot(1, 1, "p1/shots/raw/a.png", "a.png");
  json reply = call("shots_backfill_thumbs", {{"project_id", "p1"}});
  EXPECT_EQ(reply["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_TRUE(reply["error"]["detail"].get<std::string>().starts_with("创建缩略图目录失败: ")) << reply.dump();
}

// A shot file of 1 GiB whose header is bad is given up from its header: the
// thumbnail maker runs in a child that may map only 64 MiB more.
TEST_F(BackfillTest, AHugeShotWithABadHeaderIsGivenUpFromItsHeader) {
  const fs::path shot = in_case("p1/shots/raw/huge.png");
  fs::create_directories(shot.parent_path());
  ASSERT_TRUE(make_sparse_file(shot, "", kOneGiB));
  // 64 << 20 is 67,108,864 bytes, a sixteenth of the file, so a maker that loaded or mapped the
  // whole file could not finish.
  LimitedRun run = run_with_memory_budget(
      std::uint64_t{64} << 20, [&] { return make_thumbnail_png(shot) ? std::string("made") : std::string("none"); },
      std::chrono::seconds(60));
  // The child must have exited by itself before its text means anything.
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.text, "none");
}

}  // namespace
}  // namespace vellicor::testing
