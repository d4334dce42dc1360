/*
 * Tests the document draft commands: one current draft per project, whose revision rises by one
 * with each save, and a separate history of snapshots limited per project. SetUp opens a case and
 * adds projects p1 and p2; the save helpers write to p1. Results are checked both through the read
 * commands and directly in the tables.
 */
#include "commands/db/case_admin/case_admin_fixture.h"
#include "support/waiting.h"

namespace vellicor::testing {
namespace {

class DocDraftCommands : public CaseAdminTest {
 protected:
  void SetUp() override {
    open_case();
    exec(
        "INSERT INTO projects (id,case_id,name,work_dir,screenshot_dir,out_dir,created_ms,updated_ms) "
        "VALUES ('p1','case-1','P','p1','','',1,1),('p2','case-1','Q','p2','','',1,1)");
  }
  // A discarded value means that expected_revision is left out of the arguments, which differs
  // from sending it as null.
  json save(const std::string& model, json expected) {
    json args = {{"project_id", "p1"}, {"model", model}};
    if (!expected.is_discarded()) args["expected_revision"] = std::move(expected);
    return call("doc_draft_save", args);
  }
  json save(const std::string& model) { return save(model, json(json::value_t::discarded)); }
};

TEST_F(DocDraftCommands, TheFirstSaveIsNotCheckedAndLaterSavesAre) {
  EXPECT_EQ(value("doc_draft_get", {{"project_id", "p1"}}), nullptr);
  // No draft exists yet, so the expected revision 7 is compared with nothing and the count starts
  // at 1.
  EXPECT_EQ(save("{\"v\":1}", 7)["value"], 1);
  EXPECT_EQ(save("{\"v\":2}")["value"], 2);
  // An explicit null skips the check just as a missing argument does.
  EXPECT_EQ(save("{\"v\":3}", nullptr)["value"], 3);
  EXPECT_EQ(save("{\"v\":4}", 3)["value"], 4);
  EXPECT_EQ(value("doc_draft_get", {{"project_id", "p1"}}), json::array({"{\"v\":4}", 4}));
  EXPECT_EQ(integer("SELECT schema_version FROM document_drafts"), 1);
}

TEST_F(DocDraftCommands, AStaleRevisionConflictsAndChangesNothing) {
  ASSERT_EQ(save("one")["value"], 1);
  ASSERT_EQ(save("two", 1)["value"], 2);
  const std::int64_t updated = integer("SELECT updated_ms FROM document_drafts");
  // Without the pause, a wrongful write within the same millisecond would leave updated_ms equal
  // and go unnoticed.
  wait_for_next_millisecond();
  // The stored revision is 2. Both the older 1 and the higher 3 are refused, so the match must be
  // exact.
  for (int stale : {1, 3}) {
    EXPECT_EQ(save("lost", stale), error("DOC.CONFLICT", "文档已在其它窗口修改")) << stale;
  }
  EXPECT_EQ(value("doc_draft_get", {{"project_id", "p1"}}), json::array({"two", 2}));
  EXPECT_EQ(integer("SELECT updated_ms FROM document_drafts"), updated);
}

TEST_F(DocDraftCommands, SaveFailures) {
  json reply = call("doc_draft_save", {{"project_id", "nope"}, {"model", "m"}});
  EXPECT_EQ(reply["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_NE(reply["error"]["detail"].get<std::string>().find("FOREIGN KEY"), std::string::npos);
  // A revision that cannot be read stops the save instead of replacing the draft unchecked.
  ASSERT_EQ(save("one")["value"], 1);
  exec("UPDATE document_drafts SET revision='x'");
  EXPECT_EQ(save("two", 1)["error"]["code"], "DB.SAVE_FAILED");
  EXPECT_EQ(text("SELECT model FROM document_drafts"), "one");
}

TEST_F(DocDraftCommands, SnapshotsKeepTheThirtyNewestPerProject) {
  // This is the oldest snapshot of all, yet it must survive the trimming of p1's history.
  value("doc_draft_snapshot", {{"project_id", "p2"}, {"model", "other"}});
  value("doc_draft_snapshot", {{"project_id", "p1"}, {"model", "m0"}});
  // A snapshot does not create a draft, and without one it records revision 0.
  EXPECT_EQ(integer("SELECT COUNT(*) FROM document_drafts"), 0);
  EXPECT_EQ(integer("SELECT revision FROM document_draft_history WHERE model='m0'"), 0);
  ASSERT_EQ(save("draft")["value"], 1);
  // Together with m0 this makes 31 snapshots for p1, so exactly the oldest is dropped and m1 to
  // m30 remain. The pause gives each its own time, which makes the order certain.
  for (int i = 1; i <= 30; ++i) {
    wait_for_next_millisecond();
    EXPECT_EQ(value("doc_draft_snapshot", {{"project_id", "p1"}, {"model", "m" + std::to_string(i)}}), nullptr);
  }
  json history = value("doc_draft_history", {{"project_id", "p1"}});
  ASSERT_EQ(history.size(), 30u);
  // An entry holds id, revision and time, newest first. The revision is 1 because the draft was
  // saved before these snapshots.
  EXPECT_EQ(history[0][1], 1);
  EXPECT_GT(history[0][2].get<std::int64_t>(), history[29][2].get<std::int64_t>());
  EXPECT_EQ(value("doc_draft_history_model", {{"id", history[0][0]}}), "m30");
  EXPECT_EQ(value("doc_draft_history_model", {{"id", history[29][0]}}), "m1");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM document_draft_history WHERE model='m0'"), 0);
  EXPECT_EQ(value("doc_draft_history", {{"project_id", "p2"}}).size(), 1u);
  EXPECT_EQ(value("doc_draft_history", {{"project_id", "p9"}}), json::array());
  EXPECT_EQ(value("doc_draft_history_model", {{"id", 999999}}), nullptr);
  // Thirty snapshots later the draft still has its text and its revision.
  EXPECT_EQ(value("doc_draft_get", {{"project_id", "p1"}}), json::array({"draft", 1}));
}

TEST_F(DocDraftCommands, NoCaseOpen) {
  // SetUp has already opened a case, so it must be closed first. The read commands answer with the
  // same save error code.
  ASSERT_EQ(call("case_close", json::object())["ok"], true);
  const json closed = error("DB.SAVE_FAILED", "没有打开的数据库，请先打开案件");
  EXPECT_EQ(call("doc_draft_get", {{"project_id", "p1"}}), closed);
  EXPECT_EQ(call("doc_draft_save", {{"project_id", "p1"}, {"model", "m"}}), closed);
  EXPECT_EQ(call("doc_draft_snapshot", {{"project_id", "p1"}, {"model", "m"}}), closed);
  EXPECT_EQ(call("doc_draft_history", {{"project_id", "p1"}}), closed);
  EXPECT_EQ(call("doc_draft_history_model", {{"id", 1}}), closed);
}

}  // namespace
}  // namespace vellicor::testing
