// The document draft of a project (document_drafts, one row per project,
// saved under a revision check) and its history (document_draft_history,
// snapshots of models, at most 30 kept per project after each snapshot).
// Models are stored and answered verbatim. Every operation takes the
// connection its caller holds (with_case_db); each statement commits by
// itself, and the revision read and write of a save cannot interleave with
// other work because the caller holds the connection throughout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/connection.h"

namespace vellicor {

// The failure text of a save whose expected revision is not the stored one.
inline constexpr const char* kDocConflictText = "DOC.CONFLICT";
// How many history entries a project keeps after a snapshot.
inline constexpr int kDocHistoryKept = 30;

struct DocDraft {
  std::string model;
  std::int64_t revision = 0;
};

// The project's draft; nothing when it has none.
DbResult<std::optional<DocDraft>> get_doc_draft(CaseConnection& conn, const std::string& project_id);

// Stores model as the project's draft and answers the new revision: 1 for a
// project without a draft (expected_revision is then not checked), else the
// stored revision plus one. With a draft stored and expected_revision given
// and different from its revision, nothing is written and the save fails
// with kDocConflictText. A failing revision read fails the save with its
// text rather than skipping the check, so a stored draft is never replaced
// unchecked. schema_version is 1 on insert and never changed; updated_ms is
// `now`. A project id without a projects row fails on the foreign key.
DbResult<std::int64_t> save_doc_draft(CaseConnection& conn, const std::string& project_id, const std::string& model,
                                      std::optional<std::int64_t> expected_revision, std::int64_t now);

// Files model in the project's history with the draft's current revision
// (0 when there is none or it cannot be read) and saved_ms = now, then
// deletes all but the project's 30 newest entries by saved_ms. The draft is
// not changed. A failing insert ends before the trim; a failing trim keeps
// the new entry; both answer the database layer's message.
DbStatus snapshot_doc_draft(CaseConnection& conn, const std::string& project_id, const std::string& model,
                            std::int64_t now);

// (id, revision, saved_ms) of the project's history entries, newest first.
using DocHistoryEntry = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
DbResult<std::vector<DocHistoryEntry>> list_doc_history(CaseConnection& conn, const std::string& project_id);

// The model of the history entry with that id, whatever its project;
// nothing when there is none.
DbResult<std::optional<std::string>> doc_history_model(CaseConnection& conn, std::int64_t id);

}  // namespace vellicor
