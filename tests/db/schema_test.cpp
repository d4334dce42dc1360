// A new case database, migrated from nothing, has exactly the documented
// schema: every table, column (name, type, NOT NULL, default, key position),
// foreign key, unique constraint and index.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "db/migrations.h"
#include "db_test_support.h"

namespace vellicor {
namespace {

using testing::TempDir;

// One expected column, in the fields that SQLite's table_info reports. The text members are
// borrowed pointers: the table below fills them with string literals, while the column test points
// them into local strings, so a Col made there must not outlive those strings.
struct Col {
  const char* name;
  const char* type;
  // Only a declared NOT NULL counts. An ordinary SQLite table does not get the flag from its
  // primary key, so case_info.id is false here although it is the key.
  bool not_null;
  // Kept as SQL source text: the default video is spelled 'video' with its quotes, and 1.0 would
  // not match 1.
  const char* dflt;  // as written in the schema, nullptr = no default
  // Counted from 1 in key order: in project_watermarks, project_id is 1 and watermark_id is 2.
  int pk;            // position in the primary key, 0 = not part of it
};

// Two quote characters, the SQL literal for empty text. It is not the same as nullptr, which
// stands for a column without a DEFAULT clause.
const char* const E = "''";  // the empty-text default

// The documented tables, columns in physical order.
const std::map<std::string, std::vector<Col>>& expected_tables() {
  // Built on the first call and then handed out by reference. The map sorts the tables by name,
  // but the order inside each vector matters, because the column test compares whole sequences.
  // The foreign key and index tests walk these names too, so they do not see a table that is left
  // out here; the table list test is the one that notices it.
  static const std::map<std::string, std::vector<Col>> tables = {
      {"case_info",
       {{"id", "TEXT", false, nullptr, 1},
        {"name", "TEXT", true, nullptr, 0},
        {"alias", "TEXT", false, E, 0},
        {"case_number", "TEXT", false, E, 0},
        {"case_number_2", "TEXT", false, E, 0},
        {"case_type", "TEXT", false, E, 0},
        {"law_firm", "TEXT", false, E, 0},
        {"lawyer", "TEXT", false, E, 0},
        {"opposing_party", "TEXT", false, E, 0},
        {"court", "TEXT", false, E, 0},
        {"amount", "TEXT", false, E, 0},
        {"status", "TEXT", false, E, 0},
        {"opened_at", "TEXT", false, E, 0},
        {"closed_at", "TEXT", false, E, 0},
        {"remark", "TEXT", false, E, 0},
        {"last_active_project_id", "TEXT", false, nullptr, 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0},
        {"copy_videos_to_case", "INTEGER", true, "0", 0},
        {"applicant", "TEXT", false, E, 0},
        {"applicant_role", "TEXT", false, E, 0},
        {"third_party", "TEXT", false, E, 0}}},
      {"meta", {{"key", "TEXT", false, nullptr, 1}, {"value", "TEXT", true, nullptr, 0}}},
      {"projects",
       {{"id", "TEXT", false, nullptr, 1},
        {"case_id", "TEXT", true, nullptr, 0},
        {"name", "TEXT", true, nullptr, 0},
        {"current_video_id", "TEXT", false, E, 0},
        {"work_dir", "TEXT", true, nullptr, 0},
        {"screenshot_dir", "TEXT", true, nullptr, 0},
        {"out_dir", "TEXT", true, nullptr, 0},
        {"scale_counter", "INTEGER", true, "1", 0},
        {"video_sort", "TEXT", true, R"('{"by":"manual","dir":1}')", 0},
        {"annotate", "TEXT", true, "'{}'", 0},
        {"dedup", "TEXT", true, "'{}'", 0},
        {"remark", "TEXT", false, E, 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0},
        {"setting", "TEXT", true, E, 0}}},
      {"videos",
       {{"id", "TEXT", false, nullptr, 1},
        {"project_id", "TEXT", true, nullptr, 0},
        {"sort_seq", "INTEGER", true, nullptr, 0},
        {"name", "TEXT", true, E, 0},
        {"meaning", "TEXT", true, E, 0},
        {"aspect_ratio", "TEXT", false, E, 0},
        {"resolution", "TEXT", false, E, 0},
        {"position", "REAL", true, "0", 0},
        {"done", "INTEGER", true, "0", 0},
        {"added_ms", "INTEGER", true, nullptr, 0},
        {"kind", "TEXT", true, "'video'", 0}}},
      {"video_files",
       {{"id", "INTEGER", false, nullptr, 1},
        {"video_id", "TEXT", true, nullptr, 0},
        {"seq_index", "INTEGER", true, nullptr, 0},
        {"file_name", "TEXT", true, nullptr, 0},
        {"size_bytes", "INTEGER", false, nullptr, 0},
        {"hash", "TEXT", false, E, 0},
        {"hash_ms", "INTEGER", false, nullptr, 0},
        {"creation_time", "TEXT", false, E, 0},
        {"file_created_ms", "INTEGER", false, nullptr, 0},
        {"location", "TEXT", false, E, 0},
        {"embedded_location", "TEXT", false, E, 0},
        {"duration", "REAL", false, nullptr, 0},
        {"bitrate", "REAL", false, nullptr, 0},
        {"width", "INTEGER", false, nullptr, 0},
        {"height", "INTEGER", false, nullptr, 0},
        {"codec", "TEXT", false, E, 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"modified_ms", "INTEGER", false, nullptr, 0},
        {"transcoded_path", "TEXT", false, E, 0},
        {"transcoded_ms", "INTEGER", false, nullptr, 0},
        {"container", "TEXT", false, E, 0},
        {"suggested_processing", "TEXT", false, E, 0},
        {"actual_processing", "TEXT", false, E, 0},
        {"origin_filepath", "TEXT", false, E, 0},
        {"in_case_file_name", "TEXT", false, E, 0}}},
      {"watermarks",
       {{"id", "INTEGER", false, nullptr, 1},
        {"case_id", "TEXT", true, nullptr, 0},
        {"label", "TEXT", true, E, 0},
        {"template", "TEXT", true, "'{律所} {律师} 案号：{案号} 视频：{视频名} @{秒}s'", 0},
        {"enabled", "INTEGER", true, "1", 0},
        {"position", "TEXT", true, "'bottom-right'", 0},
        {"x", "REAL", false, nullptr, 0},
        {"y", "REAL", false, nullptr, 0},
        {"scale", "REAL", true, "1.0", 0},
        {"rotation", "REAL", true, "0", 0},
        {"font_size", "INTEGER", true, "28", 0},
        {"font_effect", "TEXT", true, "'{}'", 0},
        {"opacity", "REAL", true, "1.0", 0},
        {"bg_enabled", "INTEGER", true, "1", 0},
        {"sort_seq", "INTEGER", true, "0", 0},
        {"created_ms", "INTEGER", true, nullptr, 0}}},
      {"project_watermarks",
       {{"project_id", "TEXT", true, nullptr, 1},
        {"watermark_id", "INTEGER", true, nullptr, 2},
        {"visible", "INTEGER", false, nullptr, 0},
        {"position", "TEXT", false, nullptr, 0},
        {"x", "REAL", false, nullptr, 0},
        {"y", "REAL", false, nullptr, 0},
        {"scale", "REAL", false, nullptr, 0},
        {"rotation", "REAL", false, nullptr, 0},
        {"font_size", "INTEGER", false, nullptr, 0},
        {"font_effect", "TEXT", false, nullptr, 0},
        {"opacity", "REAL", false, nullptr, 0},
        {"bg_enabled", "INTEGER", false, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0}}},
      {"watermark_templates",
       {{"id", "INTEGER", false, nullptr, 1},
        {"project_id", "TEXT", true, nullptr, 0},
        {"label", "TEXT", true, E, 0},
        {"text", "TEXT", true, nullptr, 0},
        {"position", "TEXT", true, "'bottom-left'", 0},
        {"x", "REAL", false, nullptr, 0},
        {"y", "REAL", false, nullptr, 0},
        {"scale", "REAL", true, "1.0", 0},
        {"rotation", "REAL", true, "0", 0},
        {"font_size", "INTEGER", true, "24", 0},
        {"font_effect", "TEXT", true, "'{}'", 0},
        {"opacity", "REAL", true, "1.0", 0},
        {"sort_seq", "INTEGER", true, "0", 0},
        {"created_ms", "INTEGER", true, nullptr, 0}}},
      {"case_notes",
       {{"id", "INTEGER", false, nullptr, 1},
        {"case_id", "TEXT", true, nullptr, 0},
        {"note_date", "TEXT", false, E, 0},
        {"author", "TEXT", false, E, 0},
        {"content", "TEXT", true, E, 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0}}},
      {"shots",
       {{"id", "INTEGER", false, nullptr, 1},
        {"file_id", "INTEGER", true, nullptr, 0},
        {"rel_path", "TEXT", true, nullptr, 0},
        {"thumb_rel_path", "TEXT", false, nullptr, 0},
        {"voice_rel_path", "TEXT", false, nullptr, 0},
        {"voice_ms", "INTEGER", false, nullptr, 0},
        {"time_secs", "REAL", true, nullptr, 0},
        {"name", "TEXT", true, nullptr, 0},
        {"layout", "TEXT", false, nullptr, 0},
        {"wm_fixed", "TEXT", false, nullptr, 0},
        {"wm_applied", "TEXT", false, nullptr, 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0},
        {"featured", "INTEGER", true, "0", 0},
        {"focus_purpose", "TEXT", true, E, 0},
        {"focus_note", "TEXT", true, E, 0}}},
      {"shot_tags",
       {{"id", "INTEGER", false, nullptr, 1},
        {"name", "TEXT", true, nullptr, 0},
        {"color", "TEXT", true, E, 0},
        {"shortcut", "INTEGER", false, nullptr, 0},
        {"sort_order", "INTEGER", true, "0", 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0},
        {"name_long", "TEXT", true, E, 0}}},
      {"shot_tag_links",
       {{"shot_id", "INTEGER", true, nullptr, 1},
        {"tag_id", "INTEGER", true, nullptr, 2},
        {"is_primary", "INTEGER", true, "0", 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0}}},
      {"shot_notes",
       {{"id", "INTEGER", false, nullptr, 1},
        {"shot_id", "INTEGER", true, nullptr, 0},
        {"kind", "TEXT", true, "'note'", 0},
        {"body", "TEXT", true, nullptr, 0},
        {"author", "TEXT", true, E, 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0},
        {"purpose", "TEXT", true, "'internal'", 0}}},
      {"shot_annotations",
       {{"shot_id", "INTEGER", false, nullptr, 1},
        {"items", "TEXT", true, R"('{"v":1,"items":[]}')", 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0}}},
      {"video_categories", {{"video_id", "TEXT", true, nullptr, 1}, {"tag_id", "INTEGER", true, nullptr, 2}}},
      {"video_file_trust",
       {{"file_id", "INTEGER", true, nullptr, 1},
        {"name", "TEXT", true, nullptr, 2},
        {"value", "TEXT", true, E, 0},
        {"created_ms", "INTEGER", true, nullptr, 0},
        {"updated_ms", "INTEGER", true, nullptr, 0}}},
      {"document_drafts",
       {{"project_id", "TEXT", false, nullptr, 1},
        {"model", "TEXT", true, nullptr, 0},
        {"schema_version", "INTEGER", true, "1", 0},
        {"revision", "INTEGER", true, "1", 0},
        {"updated_ms", "INTEGER", true, nullptr, 0}}},
      {"document_draft_history",
       {{"id", "INTEGER", false, nullptr, 1},
        {"project_id", "TEXT", true, nullptr, 0},
        {"revision", "INTEGER", true, nullptr, 0},
        {"model", "TEXT", true, nullptr, 0},
        {"saved_ms", "INTEGER", true, nullptr, 0}}},
  };
  return tables;
}

// Turns a column into one line of text, so that expected and actual columns compare as strings and
// a mismatch is easy to read. shot_tags.sort_order becomes "sort_order INTEGER NOT NULL DEFAULT
// 0", and the second key column of video_categories becomes "tag_id INTEGER NOT NULL PK2".
std::string describe(const Col& c) {
  // The test of dflt must come first, since appending a null pointer to a std::string is
  // undefined. A pk of 0 adds nothing.
  return std::string(c.name) + " " + c.type + (c.not_null ? " NOT NULL" : "") +
         (c.dflt ? std::string(" DEFAULT ") + c.dflt : "") + (c.pk ? " PK" + std::to_string(c.pk) : "");
}

// Gives each test its own database file, migrated from empty, so a test may insert and delete rows
// without disturbing another.
class NewCaseSchema : public ::testing::Test {
 protected:
  // This is SetUp and not a constructor because ASSERT_TRUE needs a function returning void. A
  // failure here also makes GoogleTest skip the test body, which would otherwise run on a
  // half-built schema.
  void SetUp() override {
    conn_ = testing::open_plain(dir_.path() / "case.db");
    // SQLite has foreign keys off by default, and the cascade checks below depend on them. The
    // setting belongs to the connection and is ignored inside a transaction, so it is made before
    // the migration starts.
    ASSERT_TRUE(conn_->exec("PRAGMA foreign_keys=ON").ok());
    auto migrated = migrate(*conn_, dir_.path().string());
    ASSERT_TRUE(migrated.ok()) << migrated.error();
  }

  // Runs a query and returns its first column. A function with a return value cannot use ASSERT,
  // so a failed query is recorded with EXPECT and gives an empty list. Both callers compare with a
  // list that is not empty, so they fail as well.
  std::vector<std::string> strings(const std::string& sql, const SqlParams& params = {}) {
    auto rows = conn_->query<std::string>(sql, params, [](const Row& row) { return row.text(0); });
    EXPECT_TRUE(rows.ok()) << rows.error();
    return rows.ok() ? rows.value() : std::vector<std::string>{};
  }

  // Declared before conn_ and therefore destroyed after it: the connection goes away before the
  // folder object that its file lives under.
  TempDir dir_;
  std::unique_ptr<CaseConnection> conn_;
};

TEST_F(NewCaseSchema, IsAtTheCurrentVersionWithExactlyTheDocumentedTables) {
  // user_version is an integer in the database header that SQLite leaves to the application; here
  // it holds the schema version. A migration that raises it must change this number too.
  EXPECT_EQ(testing::query_int(*conn_, "PRAGMA user_version"), 29);
  std::vector<std::string> want;
  for (const auto& [name, cols] : expected_tables()) want.push_back(name);
  // SQLite creates this table by itself once a table uses AUTOINCREMENT, so it is in the schema
  // without being one of the documented tables.
  want.push_back("sqlite_sequence");
  // The appended name has to move between shots and video_categories. All names are lower-case
  // ASCII, so this order agrees with SQLite's ORDER BY.
  std::sort(want.begin(), want.end());
  EXPECT_EQ(strings("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"), want);
  // A map built from a list silently drops a second entry with the same key. The count shows such
  // a repeated name, which the comparison above would not.
  EXPECT_EQ(expected_tables().size(), 18u);
}

TEST_F(NewCaseSchema, EveryColumnMatchesTableInfo) {
  for (const auto& [table, cols] : expected_tables()) {
    std::vector<std::string> want;
    for (const Col& c : cols) want.push_back(describe(c));
    auto got = conn_->query<std::string>(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid", {table},
        [](const Row& row) -> DbResult<std::string> {
          std::string name = TRY(row.text(0));
          std::string type = TRY(row.text(1));
          bool not_null = TRY(row.flag(2));
          std::optional<std::string> dflt = TRY(row.optional_text(3));
          int pk = static_cast<int>(TRY(row.integer(4)));
          // The pointers in c lead into name, type and dflt, which live until the lambda returns;
          // describe copies the text before that. A column without a default arrives as an empty
          // optional and becomes nullptr, which keeps it apart from one whose default is ''.
          Col c{name.c_str(), type.c_str(), not_null, dflt ? dflt->c_str() : nullptr, pk};
          return describe(c);
        });
    ASSERT_TRUE(got.ok()) << got.error();
    // Comparing the whole list catches missing, extra and moved columns as well as changed ones.
    // The table name is printed because one loop covers all tables.
    EXPECT_EQ(got.value(), want) << "table " << table;
  }
}

// Collects the foreign keys of all documented tables and compares them as a set, so the order in
// which SQLite reports them does not matter, while a missing or an extra key fails. A new table
// with a parent needs a row here as well as its columns above.
TEST_F(NewCaseSchema, ForeignKeysAllCascadeOnDelete) {
  // (table, column, parent table, parent column)
  std::set<std::tuple<std::string, std::string, std::string, std::string>> want = {
      {"projects", "case_id", "case_info", "id"},
      {"videos", "project_id", "projects", "id"},
      {"video_files", "video_id", "videos", "id"},
      {"watermarks", "case_id", "case_info", "id"},
      {"project_watermarks", "project_id", "projects", "id"},
      {"project_watermarks", "watermark_id", "watermarks", "id"},
      {"watermark_templates", "project_id", "projects", "id"},
      {"case_notes", "case_id", "case_info", "id"},
      {"shots", "file_id", "video_files", "id"},
      {"shot_tag_links", "shot_id", "shots", "id"},
      {"shot_tag_links", "tag_id", "shot_tags", "id"},
      {"shot_notes", "shot_id", "shots", "id"},
      {"shot_annotations", "shot_id", "shots", "id"},
      {"video_categories", "video_id", "videos", "id"},
      {"video_categories", "tag_id", "shot_tags", "id"},
      {"video_file_trust", "file_id", "video_files", "id"},
      {"document_drafts", "project_id", "projects", "id"},
  };
  std::set<std::tuple<std::string, std::string, std::string, std::string>> got;
  for (const auto& [table, cols] : expected_tables()) {
    auto rows = conn_->query<std::tuple<std::string, std::string, std::string, std::string>>(
        "SELECT \"from\", \"table\", \"to\", on_delete, on_update FROM pragma_foreign_key_list(?1)", {table},
        [&, table = table](const Row& row) -> DbResult<std::tuple<std::string, std::string, std::string, std::string>> {
          // The actions are the same for each key, so they are checked per row and kept out of the
          // tuple. CASCADE has to be declared, while NO ACTION is what SQLite reports when nothing
          // is said about updates.
          EXPECT_EQ(TRY(row.text(3)), "CASCADE") << table;
          EXPECT_EQ(TRY(row.text(4)), "NO ACTION") << table;
          return std::make_tuple(table, TRY(row.text(0)), TRY(row.text(1)), TRY(row.text(2)));
        });
    ASSERT_TRUE(rows.ok()) << rows.error();
    got.insert(rows->begin(), rows->end());
  }
  EXPECT_EQ(got, want);
}

// Builds one line of text per index from three sources: index_list gives uniqueness and origin,
// index_xinfo the columns, and sqlite_master the condition of a partial index. The primary link
// index, for example, becomes "shot_tag_links(shot_id) UNIQUE WHERE is_primary = 1". Comparing the
// two maps then finds missing, extra and changed indexes alike.
TEST_F(NewCaseSchema, IndexesAndUniqueConstraints) {
  // name -> "table(columns)[ UNIQUE][ WHERE condition]"
  std::map<std::string, std::string> want = {
      {"idx_projects_case", "projects(case_id)"},
      {"idx_videos_project", "videos(project_id)"},
      {"idx_video_files_video", "video_files(video_id)"},
      {"idx_watermarks_case", "watermarks(case_id)"},
      {"idx_case_notes_case", "case_notes(case_id)"},
      {"idx_shots_file_id", "shots(file_id)"},
      {"idx_shot_tags_name", "shot_tags(name COLLATE NOCASE) UNIQUE"},
      {"idx_shot_tags_shortcut", "shot_tags(shortcut) UNIQUE WHERE shortcut IS NOT NULL"},
      {"idx_shot_tag_links_tag", "shot_tag_links(tag_id)"},
      {"idx_shot_tag_links_primary", "shot_tag_links(shot_id) UNIQUE WHERE is_primary = 1"},
      {"idx_shot_notes_shot", "shot_notes(shot_id,kind,created_ms)"},
      {"idx_shot_notes_caption", "shot_notes(shot_id) UNIQUE WHERE kind = 'caption'"},
      {"idx_shot_notes_one_per_purpose", "shot_notes(shot_id,purpose) UNIQUE WHERE kind='note'"},
      {"idx_video_categories_video", "video_categories(video_id)"},
      {"idx_video_file_trust_file", "video_file_trust(file_id)"},
      {"idx_doc_history_project", "document_draft_history(project_id,saved_ms DESC)"},
      // Unique constraints of the table definitions.
      {"unique:videos", "videos(project_id,sort_seq) UNIQUE"},
      {"unique:video_files", "video_files(video_id,seq_index) UNIQUE"},
      {"unique:shots", "shots(rel_path) UNIQUE"},
  };
  std::map<std::string, std::string> got;
  for (const auto& [table, cols] : expected_tables()) {
    auto indexes = conn_->query<std::tuple<std::string, bool, std::string>>(
        "SELECT name, \"unique\", origin FROM pragma_index_list(?1)", {table},
        [](const Row& row) -> DbResult<std::tuple<std::string, bool, std::string>> {
          return std::make_tuple(TRY(row.text(0)), TRY(row.flag(1)), TRY(row.text(2)));
        });
    ASSERT_TRUE(indexes.ok()) << indexes.error();
    for (const auto& [name, unique, origin] : *indexes) {
      // Primary keys are already covered by the pk positions in the column test. What remains has
      // origin c, from CREATE INDEX, or u, from a UNIQUE constraint in the table definition.
      if (origin == "pk") continue;
      // index_xinfo is needed because index_info reports neither collation nor direction. It also
      // lists what the index stores besides its key, such as the rowid, and key = 1 leaves that
      // out.
      auto columns = conn_->query<std::string>(
          "SELECT name, coll, \"desc\" FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno", {name},
          [](const Row& row) -> DbResult<std::string> {
            std::string c = TRY(row.text(0));
            // BINARY is SQLite's default collation and is not written out, so only the tag name
            // shows one: "name COLLATE NOCASE". In the same way ascending order stays unsaid and
            // only DESC is added.
            if (TRY(row.text(1)) != "BINARY") c += " COLLATE " + TRY(row.text(1));
            if (TRY(row.flag(2))) c += " DESC";
            return c;
          });
      ASSERT_TRUE(columns.ok()) << columns.error();
      std::string text = table + "(";
      // A comma goes before each column but the first, with no space, as in
      // "shot_notes(shot_id,kind,created_ms)".
      for (std::size_t i = 0; i < columns->size(); ++i) text += (i ? "," : "") + (*columns)[i];
      text += ")";
      if (unique) text += " UNIQUE";
      // Only an index from CREATE INDEX has SQL text to search; for the automatic index of a
      // constraint, sqlite_master holds NULL.
      if (origin == "c") {
        std::string sql = testing::query_text(*conn_, "SELECT sql FROM sqlite_master WHERE name = '" + name + "'");
        // The condition is copied as it was typed, from the space before WHERE to the end, so
        // spacing counts: the expected texts have kind = 'caption' but kind='note'. The search
        // needs WHERE in capitals with a space on both sides.
        if (auto where = sql.find(" WHERE "); where != std::string::npos) text += sql.substr(where);
        got[name] = text;
      } else {
        // SQLite names these indexes itself, as in sqlite_autoindex_shots_1, so the table's name
        // makes a clearer key. It leaves room for one unique constraint per table, which is what
        // the expected map holds.
        got["unique:" + table] = text;
      }
    }
  }
  EXPECT_EQ(got, want);
}

// AUTOINCREMENT keeps SQLite from giving the id of a deleted row to a new one. The eight tables
// here are those with an INTEGER column named id; shot_annotations is keyed by the id of its shot
// and has no number of its own to hand out.
TEST_F(NewCaseSchema, RowIdsAreAutoincrementExceptAnnotations) {
  std::vector<std::string> want = {"case_notes",  "document_draft_history", "shot_notes", "shot_tags", "shots",
                                   "video_files", "watermark_templates",    "watermarks"};
  // The stored CREATE TABLE text is searched because table_info does not report AUTOINCREMENT.
  EXPECT_EQ(strings("SELECT name FROM sqlite_master WHERE type='table' AND sql LIKE '%AUTOINCREMENT%' ORDER BY name"),
            want);
}

// Tries the rules on real rows, in an order that matters: tags first, then the chain from the case
// down to a shot, then rows that must be refused, and last the deletes that empty the chain again.
TEST_F(NewCaseSchema, ConstraintsHoldOnData) {
  // Takes several statements in one string. A failure prints the SQL and the test goes on, so
  // later checks may then fail only as a consequence.
  auto ok = [&](const std::string& sql) {
    auto r = conn_->exec(sql);
    EXPECT_TRUE(r.ok()) << sql << ": " << r.error();
  };
  // The error must also name the given columns, so that a row refused for another reason, such as
  // a missing NOT NULL value, does not pass for the rule under test. SQLite's message reads like
  // "UNIQUE constraint failed: shot_tags.name".
  auto fails = [&](const std::string& sql, const std::string& index) {
    auto r = conn_->exec(sql);
    // Leaves only the lambda, before the error of a successful result would be read.
    ASSERT_FALSE(r.ok()) << sql;
    EXPECT_NE(r.error().find(index), std::string::npos) << r.error();
  };
  // The first tag of a new database gets id 1 and b below gets id 2; the links further down use
  // both numbers.
  ok("INSERT INTO shot_tags (name, shortcut, created_ms, updated_ms) VALUES ('Alpha', 1, 0, 0)");
  // ALPHA and Alpha are one name to the index, since NOCASE ignores the case of ASCII letters.
  fails("INSERT INTO shot_tags (name, created_ms, updated_ms) VALUES ('ALPHA', 0, 0)", "shot_tags.name");
  // b and c both go without a shortcut, which is allowed because the index covers only rows where
  // it is not NULL.
  ok("INSERT INTO shot_tags (name, created_ms, updated_ms) VALUES ('b', 0, 0)");
  ok("INSERT INTO shot_tags (name, created_ms, updated_ms) VALUES ('c', 0, 0)");
  // The name d is new, so only the shortcut 1 held by Alpha can refuse this row.
  fails("INSERT INTO shot_tags (name, shortcut, created_ms, updated_ms) VALUES ('d', 1, 0, 0)", "shot_tags.shortcut");

  // Parents come before their children because foreign keys are enforced. All three notes of shot
  // 1 are accepted: the first is its single caption, and the other two take the default kind note
  // and differ in purpose.
  ok("INSERT INTO case_info (id, name, created_ms, updated_ms) VALUES ('c1', 'n', 0, 0);"
     "INSERT INTO projects (id, case_id, name, work_dir, screenshot_dir, out_dir, created_ms, updated_ms)"
     " VALUES ('p1', 'c1', 'p', 'p', 'p/shots', 'p/out', 0, 0);"
     "INSERT INTO videos (id, project_id, sort_seq, added_ms) VALUES ('v1', 'p1', 0, 0);"
     "INSERT INTO video_files (id, video_id, seq_index, file_name, created_ms) VALUES (1, 'v1', 0, 'a.mp4', 0);"
     "INSERT INTO shots (id, file_id, rel_path, time_secs, name, created_ms, updated_ms)"
     " VALUES (1, 1, 'p/shots/raw/a@1.png', 1, 'a', 0, 0);"
     "INSERT INTO shot_notes (shot_id, kind, body, created_ms, updated_ms, purpose)"
     " VALUES (1, 'caption', 'c', 0, 0, 'evidence');"
     "INSERT INTO shot_notes (shot_id, body, created_ms, updated_ms, purpose) VALUES (1, 'x', 0, 0, 'cross');"
     "INSERT INTO shot_notes (shot_id, body, created_ms, updated_ms, purpose) VALUES (1, 'y', 0, 0, 'demo');"
     "INSERT INTO shot_tag_links (shot_id, tag_id, is_primary, created_ms, updated_ms) VALUES (1, 1, 1, 0, 0);"
     "INSERT INTO shot_annotations (shot_id, created_ms, updated_ms) VALUES (1, 0, 0);"
     "INSERT INTO document_drafts (project_id, model, updated_ms) VALUES ('p1', '{}', 0);"
     "INSERT INTO document_draft_history (project_id, revision, model, saved_ms) VALUES ('p1', 1, '{}', 0);");
  // A second caption for shot 1. The index on purpose covers only rows of kind note, so the
  // caption index is the one that refuses it.
  fails("INSERT INTO shot_notes (shot_id, kind, body, created_ms, updated_ms) VALUES (1, 'caption', 'c2', 0, 0)",
        "shot_notes.shot_id");
  // The kind defaults to note, and shot 1 already has a note with the purpose cross. Both columns
  // in the message show that the index on the pair refused it.
  fails("INSERT INTO shot_notes (shot_id, body, created_ms, updated_ms, purpose) VALUES (1, 'z', 0, 0, 'cross')",
        "shot_notes.shot_id, shot_notes.purpose");
  // Shot 1 is not linked to tag 2 yet, so the primary key would allow the row. It is refused
  // because the link to tag 1 is already the primary one.
  fails("INSERT INTO shot_tag_links (shot_id, tag_id, is_primary, created_ms, updated_ms) VALUES (1, 2, 1, 0, 0)",
        "shot_tag_links.shot_id");
  // Time and name differ from those of shot 1; the path alone must be unique.
  fails(
      "INSERT INTO shots (file_id, rel_path, time_secs, name, created_ms, updated_ms)"
      " VALUES (1, 'p/shots/raw/a@1.png', 2, 'b', 0, 0)",
      "shots.rel_path");

  // Deleting the file removes its shots with their notes, links and annotation.
  ok("DELETE FROM video_files WHERE id = 1");
  // The counts are added up, so 0 means that all four tables are empty; before the delete the sum
  // was 1 + 3 + 1 + 1 = 6. The cascade runs through two levels, from the file to its shot and from
  // the shot to the rest.
  EXPECT_EQ(testing::query_int(*conn_,
                               "SELECT (SELECT COUNT(*) FROM shots) + (SELECT COUNT(*) FROM shot_notes)"
                               " + (SELECT COUNT(*) FROM shot_tag_links) + (SELECT COUNT(*) FROM shot_annotations)"),
            0);
  // Deleting the project keeps the draft history.
  ok("DELETE FROM projects WHERE id = 'p1'");
  // The draft goes with its project through the cascade. The history row below stays because its
  // project_id is a plain indexed column without a foreign key.
  EXPECT_EQ(testing::query_int(*conn_, "SELECT COUNT(*) FROM document_drafts"), 0);
  EXPECT_EQ(testing::query_int(*conn_, "SELECT COUNT(*) FROM document_draft_history"), 1);
}

}  // namespace
}  // namespace vellicor
