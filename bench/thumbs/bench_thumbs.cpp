// Thumbnail backfill throughput: shots_backfill_thumbs over a project of
// generated 1920x1080 PNG shots in a fresh encrypted case, against
// vipsthumbnail making the same 480-wide PNG thumbnails of the same files
// in the same run. Prints shots per second for both.
//
// Usage: bench_thumbs [SHOTS]   (default 500)
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "app/dispatcher.h"
#include "support/bench_case.h"
#include "support/bench_support.h"
#include "commands/db/shot_media/shot_media_commands.h"
#include "db/case_open.h"
#include "db/with_case_db.h"
#include "image/image_header.h"
#include "image/png_encode.h"
#include "platform/process/process.h"

namespace fs = std::filesystem;
using namespace vellicor;
using vellicor::bench::call;
using vellicor::bench::seconds_since;

namespace {

// A frame-like picture: smooth gradients with a little texture, so that
// PNG compresses it about as well as a video frame.
std::string frame_png(std::uint32_t seed) {
  Image image{1920, 1080, ColorLayout::Rgb, {}};
  image.pixels.resize(image.row_bytes() * image.height);
  // The xorshift below stays at zero once its state is zero. The + 1 gives seed 0 a start of 1,
  // and the odd multiplier spreads neighbouring seeds far apart.
  std::uint32_t state = seed * 2654435761u + 1;
  std::uint8_t* p = image.pixels.data();
  // The pointer runs on from one row to the next without realigning, so this relies on rows of
  // exactly 3 * 1920 bytes with no padding.
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      // The low three bits give -4 to 3, shared by red and green. For seed 1 and x = 800 the red
      // base is 840 / 8 = 105, so red lands in 101 to 108. Without the clamp, a base of 0 with
      // noise -4 would wrap to 252.
      const int noise = static_cast<int>(state & 7) - 4;
      *p++ = static_cast<std::uint8_t>(std::clamp(static_cast<int>((x + seed * 40) / 8 % 256) + noise, 0, 255));
      *p++ = static_cast<std::uint8_t>(std::clamp(static_cast<int>(y * 255 / 1080) + noise, 0, 255));
      *p++ = static_cast<std::uint8_t>(((x / 64 + y / 64) % 2) ? 200 : 60);
    }
  }
  return encode_png(image).value();
}

}  // namespace

// The PNG thumbnails 480 pixels wide in a folder: both contenders must have
// made one for every shot for their speeds to compare the same work.
int thumbnails_in(const fs::path& dir) {
  int made = 0;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty range and a count of 0
  // instead of an exception.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::optional<ImageSize> size = image_size_by_content(entry.path());
    // A file whose size cannot be read adds 0. Only the width is compared, so the height may be
    // anything.
    made += size && size->width == 480;
  }
  return made;
}

int main(int argc, char** argv) {
  const int shots = argc > 1 ? std::atoi(argv[1]) : 500;
  std::string templ = (fs::temp_directory_path() / "vellicor-bench-thumbs-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, which is why the template is a mutable
  // string.
  const fs::path root = mkdtemp(templ.data());
  const fs::path case_dir = root / "case";
  // The shot rows store "p1/shots/raw/" plus the name, relative to the case folder, so this path
  // and those rows must change together.
  const fs::path raw = case_dir / "p1/shots/raw";
  fs::create_directories(raw);
  fs::create_directories(root / "tmp");
  fs::create_directories(root / "vips");

  AppContext ctx;
  NullEventSink events;
  CommandRegistry registry;
  register_shot_media_commands(registry);
  if (!bench::open_bench_case(ctx, events, root / "tmp", case_dir)) return 1;
  CaseConnection& conn = *ctx.case_db.conn->conn;
  (void)conn.exec(
      "INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('c','A',1,1);"
      "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
      "VALUES ('p1','c','P','p1','p1/shots','',1,1);"
      "INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES ('v1','p1',1,'V',1);"
      "INSERT INTO video_files (id,video_id,seq_index,file_name,created_ms) VALUES (1,'v1',0,'a.mp4',1)");

  std::printf("generating %d 1920x1080 PNG shots...\n", shots);
  std::vector<std::string> frames;
  // Eight frames are encoded once and reused in turn: shot 8 gets the picture of shot 0.
  for (std::uint32_t i = 0; i < 8; ++i) frames.push_back(frame_png(i));
  std::vector<std::string> files;
  (void)conn.exec("BEGIN");
  for (int i = 0; i < shots; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "a@%d.png", i);
    // The temporary stream closes at the end of the statement, so each file is written out before
    // any timing starts.
    std::ofstream(raw / name, std::ios::binary) << frames[static_cast<std::size_t>(i) % frames.size()];
    files.push_back((raw / name).string());
    (void)conn.execute(
        "INSERT INTO shots (file_id,rel_path,time_secs,name,created_ms,updated_ms) VALUES (1,?1,?2,?3,1,1)",
        {std::string("p1/shots/raw/") + name, static_cast<double>(i), std::string(name)});
  }
  (void)conn.exec("COMMIT");
  std::printf("average PNG size: %zu bytes\n", frames[0].size());

  auto started = std::chrono::steady_clock::now();
  // call blocks until the reply arrives, so the time covers the whole backfill, including the
  // dispatcher's set-up.
  json reply = call(ctx, registry, "shots_backfill_thumbs", {{"project_id", "p1"}});
  const double ours = seconds_since(started);
  if (reply["ok"] != true || reply["value"] != shots) {
    std::fprintf(stderr, "backfill failed: %s\n", reply.dump().c_str());
    return 1;
  }

  // "480x" fixes the width and leaves the height free; vipsthumbnail replaces %s with the input's
  // base name. One process takes all files, so its start-up cost is paid once.
  ProcessCommand vips{"/usr/bin/vipsthumbnail", {"--size", "480x", "-o", (root / "vips").string() + "/%s.png"}};
  vips.args.insert(vips.args.end(), files.begin(), files.end());
  started = std::chrono::steady_clock::now();
  auto ran = system_processes().run_captured(vips);
  const double theirs = seconds_since(started);
  const bool vips_ok = ran.ok() && ran->status.success();

  std::printf("shots_backfill_thumbs: %d shots in %.3f s = %.1f shots/s\n", shots, ours, shots / ours);
  if (vips_ok) std::printf("vipsthumbnail:         %d shots in %.3f s = %.1f shots/s\n", shots, theirs, shots / theirs);
  else std::printf("vipsthumbnail: failed (%s)\n", ran.ok() ? ran->err.c_str() : "not started");
  // Counted after both timings, so reading the headers adds to neither.
  const int ours_made = thumbnails_in(case_dir / "p1/shots/.thumbs");
  const int theirs_made = vips_ok ? thumbnails_in(root / "vips") : 0;
  std::printf("480-wide thumbnails made: ours %d, vipsthumbnail %d, of %d shots\n", ours_made, theirs_made, shots);
  // Time over time, so above 1 means the backfill was faster: 3 s for vips against 2 s here prints
  // 1.50.
  if (vips_ok && ours_made == shots && theirs_made == shots) std::printf("ratio (ours / vips): %.2f\n", theirs / ours);
  else if (vips_ok) std::printf("ratio: not comparable, the two did not make the same thumbnails\n");

  // Closes the database before its folder is deleted; conn dangles from here on.
  ctx.case_db.conn->conn.reset();
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
