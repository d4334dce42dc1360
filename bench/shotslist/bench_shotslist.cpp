// shots_list over a project of generated shots in a fresh encrypted case, as
// the classify tab loads it: ten videos of two files each, a caption and a
// note on every shot, one or two tags on every shot, a layout on every fifth
// and marks on every tenth. For each size it prints the median time of the
// whole command through the dispatcher up to its reply (not serialised),
// then of its parts: the SQL alone (statement stepped, nothing read), reading
// the rows into records, building the JSON value, and apart from the command
// the serialisation of the reply the channel sends. A table of the cost per shot at
// every size follows, with the growth from the smallest size to the largest
// (goal: within 1.3x) beside the figures measured before the case connection
// had a page cache sized to the case.
//
// Usage: bench_shotslist [RUNS [SHOTS...]]   (default 9 runs; 1000, 5000 and
// 20000 shots). Smaller sizes run proportionally more often, so that every
// median covers about as much work as one at the largest size.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "commands/db/shots/shot_commands.h"
#include "db/case_open.h"
#include "db/records/shot_records.h"
#include "db/repo/shots/shot_repo.h"
#include "db/with_case_db.h"
#include "support/bench_case.h"
#include "support/bench_support.h"

namespace fs = std::filesystem;
using namespace vellicor;
using vellicor::bench::call;
using vellicor::bench::seconds_since;

namespace {

constexpr int kVideos = 10;

// The median and the fastest of a number of timings, in milliseconds. On a
// loaded machine the fastest is the one least disturbed by other work.
struct Timing {
  double median = 0;
  double fastest = 0;
};

Timing time_runs(int runs, const std::function<void()>& fn) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto started = std::chrono::steady_clock::now();
    fn();
    times.push_back(seconds_since(started) * 1000.0);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front()};
}

template <class T>
void must(const T& status, const char* what) {
  if (!status.ok()) {
    std::fprintf(stderr, "%s failed: %s\n", what, status.error().c_str());
    std::exit(1);
  }
}

void fill_case(CaseConnection& conn, int shots) {
  must(conn.exec("INSERT INTO case_info (id,name,created_ms,updated_ms) VALUES ('c','A',1,1);"
                 "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
                 "VALUES ('p1','c','P','p1','p1/shots','',1,1);"
                 "INSERT INTO shot_tags (name,color,sort_order,created_ms,updated_ms) VALUES "
                 "('Vehicle','#ff3b30',1,1,1),('Person','#34c759',2,1,1),('Gate','#007aff',3,1,1);"),
       "case rows");
  must(conn.exec("BEGIN"), "begin");
  for (int v = 0; v < kVideos; ++v) {
    const std::string vid = "v" + std::to_string(v);
    must(conn.execute("INSERT INTO videos (id,project_id,sort_seq,name,added_ms) VALUES (?1,'p1',?2,?3,1)",
                      {vid, static_cast<std::int64_t>(v), "Camera " + std::to_string(v + 1)}),
         "video");
    for (int f = 0; f < 2; ++f)
      must(conn.execute("INSERT INTO video_files (id,video_id,seq_index,file_name,duration,hash,created_ms) "
                        "VALUES (?1,?2,?3,?4,3600,'h',1)",
                        {static_cast<std::int64_t>(v * 2 + f + 1), vid, static_cast<std::int64_t>(f),
                         "cam" + std::to_string(v) + "_" + std::to_string(f) + ".mp4"}),
           "video file");
  }
  const std::string layout = R"({"x":0.1,"y":0.2,"scale":1.5,"crop":{"w":0.8,"h":0.6}})";
  const std::string marks =
      R"({"v":1,"items":[{"kind":"rect","x":0.1,"y":0.1,"w":0.3,"h":0.3,"color":"#ff3b30","size":3},)"
      R"({"kind":"arrow","x1":0.6,"y1":0.8,"x2":0.8,"y2":0.5,"color":"#ff3b30","size":3}]})";
  for (int i = 0; i < shots; ++i) {
    const std::int64_t id = i + 1;
    const std::string name = "cam" + std::to_string(i % kVideos) + "@" + std::to_string(i * 1.37) + ".png";
    const SqlParam shot_layout = i % 5 == 0 ? SqlParam(layout) : SqlParam(nullptr);
    must(conn.execute(
             "INSERT INTO shots (id,file_id,rel_path,thumb_rel_path,time_secs,name,layout,created_ms,"
             "updated_ms,featured,focus_purpose,focus_note) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?8,?9,'',?10)",
             {id, static_cast<std::int64_t>((i % kVideos) * 2 + 1 + (i / kVideos) % 2), "p1/shots/raw/" + name,
              "p1/shots/thumbs/" + name, i * 1.37, name, shot_layout, static_cast<std::int64_t>(1700000000000 + i),
              static_cast<std::int64_t>(i % 50 == 0), std::string(i % 7 == 0 ? "Key moment near the gate" : "")}),
         "shot");
    must(conn.execute("INSERT INTO shot_notes (shot_id,kind,purpose,body,author,created_ms,updated_ms) VALUES "
                      "(?1,'caption','evidence',?2,'',1,1),(?1,'note','internal',?3,'',2,2)",
                      {id, "Vehicle " + std::to_string(i) + " enters from the left",
                       std::string("Checked against the gate log")}),
         "notes");
    must(conn.execute("INSERT INTO shot_tag_links (shot_id,tag_id,is_primary,created_ms,updated_ms) VALUES "
                      "(?1,?2,1,1,1)",
                      {id, static_cast<std::int64_t>(i % 3 + 1)}),
         "tag");
    if (i % 4 == 0)
      must(conn.execute("INSERT INTO shot_tag_links (shot_id,tag_id,is_primary,created_ms,updated_ms) VALUES "
                        "(?1,?2,0,1,1)",
                        {id, static_cast<std::int64_t>((i + 1) % 3 + 1)}),
           "second tag");
    if (i % 10 == 0)
      must(conn.execute("INSERT INTO shot_annotations (shot_id,items,created_ms,updated_ms) VALUES (?1,?2,1,1)",
                        {id, marks}),
           "marks");
  }
  must(conn.exec("COMMIT"), "commit");
}

// The medians of one size, in milliseconds.
struct Figures {
  int shots = 0;
  Timing command;  // through the dispatcher, up to the reply envelope
  Timing first;    // first call after the case was opened again
  Timing again;    // the calls after it
  Timing sql;
  Timing rows;
  Timing build;
  Timing serialise;
};

Figures measure(int shots, int runs) {
  std::string templ = (fs::temp_directory_path() / "vellicor-bench-shotslist-XXXXXX").string();
  const fs::path root = mkdtemp(templ.data());
  const fs::path case_dir = root / "case";
  fs::create_directories(root / "tmp");

  AppContext ctx;
  NullEventSink events;
  CommandRegistry registry;
  register_shot_commands(registry);
  if (!bench::open_bench_case(ctx, events, root / "tmp", case_dir)) std::exit(1);
  fill_case(*ctx.case_db.conn->conn, shots);

  Figures f;
  f.shots = shots;
  const json args = {{"project_id", "p1"}};
  json reply;
  f.command = time_runs(runs, [&] { reply = call(ctx, registry, "shots_list", args); });
  if (reply["ok"] != true || reply["value"].size() != static_cast<std::size_t>(shots)) {
    std::fprintf(stderr, "shots_list failed: %s\n", reply.dump().substr(0, 300).c_str());
    std::exit(1);
  }
  // Serialised once here, outside the timing: the serialisation has its own line below.
  const std::size_t reply_bytes = reply.dump().size();
  reply = json();

  // The case closed and opened again, as the application finds it after a
  // start: the first call reads every page from the file.
  ctx.case_db.conn->conn.reset();
  if (!bench::open_bench_case(ctx, events, root / "tmp", case_dir)) std::exit(1);
  CaseConnection& conn = *ctx.case_db.conn->conn;
  f.first = time_runs(1, [&] { (void)call(ctx, registry, "shots_list", args); });
  f.again = time_runs(runs, [&] { (void)call(ctx, registry, "shots_list", args); });
  const std::int64_t pages = conn.query_row<std::int64_t>("PRAGMA page_count", {},
                                                          [](const Row& r) { return read_column<std::int64_t>(r, 0); })
                                 .value();

  // The parts, on the same connection outside the dispatcher.
  f.sql = time_runs(runs, [&] {
    Statement stmt = conn.prepare(project_shots_sql()).value();
    must(stmt.bind({std::string("p1")}), "bind");
    while (stmt.step().value()) {
    }
  });
  std::vector<Shot> records;
  f.rows = time_runs(runs, [&] { records = list_project_shots(conn, "p1").value(); });
  json value;
  f.build = time_runs(runs, [&] { value = write_record_list(records); });
  const json envelope = {{"ok", true}, {"value", value}};
  std::string text;
  f.serialise = time_runs(runs, [&] { text = envelope.dump(); });

  std::printf("shots_list, %d shots in %d videos, reply %.2f MB, median of %d runs\n", shots, kVideos,
              reply_bytes / 1e6, runs);
  std::printf("  command through the dispatcher: %8.1f ms (up to the reply; fastest %.1f ms)\n", f.command.median,
              f.command.fastest);
  std::printf("  case reopened (%lld pages): first call %.1f ms, then %.1f ms (fastest %.1f ms)\n",
              static_cast<long long>(pages), f.first.median, f.again.median, f.again.fastest);
  std::printf("  SQL only (stepped, not read):   %8.1f ms (fastest %.1f ms)\n", f.sql.median, f.sql.fastest);
  std::printf("  SQL and row reading (records):  %8.1f ms (fastest %.1f ms)\n", f.rows.median, f.rows.fastest);
  std::printf("  JSON building:                  %8.1f ms (fastest %.1f ms)\n", f.build.median, f.build.fastest);
  std::printf("  serialisation of the reply:     %8.1f ms (fastest %.1f ms)\n", f.serialise.median,
              f.serialise.fastest);
  std::fflush(stdout);

  ctx.case_db.conn->conn.reset();
  std::error_code ec;
  fs::remove_all(root, ec);
  return f;
}

// One line of the growth table: the cost per shot of one measure at every
// size, in microseconds, and its growth from the first size to the last.
void print_growth(const char* label, const std::vector<Figures>& all, Timing Figures::*field, double Timing::*which) {
  std::printf("  %-28s", label);
  auto per_shot = [&](const Figures& f) { return (f.*field).*which * 1000.0 / f.shots; };
  for (const Figures& f : all) std::printf(" %9.2f", per_shot(f));
  const double first = per_shot(all.front());
  std::printf("   %5.2fx\n", first > 0 ? per_shot(all.back()) / first : 0.0);
}

void print_growth_table(const std::vector<Figures>& all, double Timing::*which, const char* title) {
  std::printf("\ncost per shot in microseconds (%s), growth from %d to %d shots (goal: at most 1.30x)\n", title,
              all.front().shots, all.back().shots);
  std::printf("  %-28s", "shots");
  for (const Figures& f : all) std::printf(" %9d", f.shots);
  std::printf("   growth\n");
  print_growth("command, dispatcher", all, &Figures::command, which);
  print_growth("command, case reopened", all, &Figures::again, which);
  print_growth("SQL only", all, &Figures::sql, which);
  print_growth("SQL and row reading", all, &Figures::rows, which);
  print_growth("JSON building", all, &Figures::build, which);
  print_growth("serialisation", all, &Figures::serialise, which);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::max(1, std::atoi(argv[i])));
  if (sizes.empty()) sizes = {1000, 5000, 20000};
  const int largest = *std::max_element(sizes.begin(), sizes.end());

  std::vector<Figures> all;
  for (int shots : sizes) all.push_back(measure(shots, runs * std::max(1, largest / shots)));

  print_growth_table(all, &Timing::median, "median");
  print_growth_table(all, &Timing::fastest, "fastest run");
  std::printf(
      "before the page cache was sized to the case (machine at load 2-8): command with its reply serialised\n"
      "  17.5 us a shot at 1000, 25 us at 20000; SQL only 2.5 us at 10000, 11.4 us at 20000\n");
  return 0;
}
