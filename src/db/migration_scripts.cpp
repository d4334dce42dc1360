// The numbered schema steps. Append-only: step v always does the same thing;
// a schema change is a new entry at the end (and kSchemaVersion moves).
#include <array>
#include <string_view>

#include "db/migrations.h"

namespace vellicor {

namespace {

// Position is the version: index 0 holds step 1, and comment-only entries keep later steps in
// place. Steps build on the tables left by earlier ones, and ADD COLUMN fails if the column
// exists, so a step must not run twice. Order inside a step matters too: step 23 deletes duplicate
// notes before creating the unique index, which would fail on them. In step 16 a video named 50%_a
// gives the pattern 50\%\_a.%, which matches 50%_a.mp4. In step 27 the CASE keeps json_extract
// away from malformed settings, on which it would raise an error.
constexpr std::array<std::string_view, kSchemaVersion> kScripts = {
    // 1: the first schema.
    R"sql(
CREATE TABLE IF NOT EXISTS case_info (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  alias TEXT DEFAULT '',
  case_number TEXT DEFAULT '',
  case_number_2 TEXT DEFAULT '',
  case_type TEXT DEFAULT '',
  law_firm TEXT DEFAULT '',
  lawyer TEXT DEFAULT '',
  opposing_party TEXT DEFAULT '',
  court TEXT DEFAULT '',
  amount TEXT DEFAULT '',
  status TEXT DEFAULT '',
  opened_at TEXT DEFAULT '',
  closed_at TEXT DEFAULT '',
  remark TEXT DEFAULT '',
  last_active_project_id TEXT,
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS projects (
  id TEXT PRIMARY KEY,
  case_id TEXT NOT NULL REFERENCES case_info(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  current_video_id TEXT DEFAULT '',
  work_dir TEXT NOT NULL,
  screenshot_dir TEXT NOT NULL,
  out_dir TEXT NOT NULL,
  scale_counter INTEGER NOT NULL DEFAULT 1,
  video_sort TEXT NOT NULL DEFAULT '{"by":"manual","dir":1}',
  assemble TEXT NOT NULL DEFAULT '{}',
  annotate TEXT NOT NULL DEFAULT '{}',
  compress TEXT NOT NULL DEFAULT '{}',
  dedup TEXT NOT NULL DEFAULT '{}',
  remark TEXT DEFAULT '',
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_projects_case ON projects(case_id);

CREATE TABLE IF NOT EXISTS videos (
  id TEXT PRIMARY KEY,
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  sort_seq INTEGER NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  meaning TEXT NOT NULL DEFAULT '',
  aspect_ratio TEXT DEFAULT '',
  resolution TEXT DEFAULT '',
  position REAL NOT NULL DEFAULT 0,
  done INTEGER NOT NULL DEFAULT 0,
  added_ms INTEGER NOT NULL,
  UNIQUE(project_id, sort_seq)
);
CREATE INDEX IF NOT EXISTS idx_videos_project ON videos(project_id);

CREATE TABLE IF NOT EXISTS video_files (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  video_id TEXT NOT NULL REFERENCES videos(id) ON DELETE CASCADE,
  seq_index INTEGER NOT NULL,
  file_name TEXT NOT NULL,
  path TEXT NOT NULL,
  size_bytes INTEGER,
  hash TEXT DEFAULT '',
  hash_ms INTEGER,
  creation_time TEXT DEFAULT '',
  file_created_ms INTEGER,
  location TEXT DEFAULT '',
  embedded_location TEXT DEFAULT '',
  duration REAL,
  bitrate REAL,
  width INTEGER,
  height INTEGER,
  codec TEXT DEFAULT '',
  copied INTEGER NOT NULL DEFAULT 0,
  copied_path TEXT DEFAULT '',
  created_ms INTEGER NOT NULL,
  UNIQUE(video_id, seq_index)
);
CREATE INDEX IF NOT EXISTS idx_video_files_video ON video_files(video_id);

CREATE TABLE IF NOT EXISTS watermarks (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  case_id TEXT NOT NULL REFERENCES case_info(id) ON DELETE CASCADE,
  label TEXT NOT NULL DEFAULT '',
  template TEXT NOT NULL DEFAULT '{律所} {律师} 案号：{案号} 视频：{视频名} @{秒}s',
  enabled INTEGER NOT NULL DEFAULT 1,
  position TEXT NOT NULL DEFAULT 'bottom-right',
  x REAL,
  y REAL,
  scale REAL NOT NULL DEFAULT 1.0,
  rotation REAL NOT NULL DEFAULT 0,
  font_size INTEGER NOT NULL DEFAULT 28,
  font_effect TEXT NOT NULL DEFAULT '{}',
  opacity REAL NOT NULL DEFAULT 1.0,
  bg_enabled INTEGER NOT NULL DEFAULT 1,
  sort_seq INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_watermarks_case ON watermarks(case_id);

CREATE TABLE IF NOT EXISTS project_watermarks (
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  watermark_id INTEGER NOT NULL REFERENCES watermarks(id) ON DELETE CASCADE,
  visible INTEGER,
  position TEXT,
  x REAL,
  y REAL,
  scale REAL,
  rotation REAL,
  font_size INTEGER,
  font_effect TEXT,
  opacity REAL,
  bg_enabled INTEGER,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (project_id, watermark_id)
);

CREATE TABLE IF NOT EXISTS watermark_templates (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  label TEXT NOT NULL DEFAULT '',
  text TEXT NOT NULL,
  position TEXT NOT NULL DEFAULT 'bottom-left',
  x REAL,
  y REAL,
  scale REAL NOT NULL DEFAULT 1.0,
  rotation REAL NOT NULL DEFAULT 0,
  font_size INTEGER NOT NULL DEFAULT 24,
  font_effect TEXT NOT NULL DEFAULT '{}',
  opacity REAL NOT NULL DEFAULT 1.0,
  sort_seq INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS shots (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  project_id TEXT NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  rel_path TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  video_name TEXT DEFAULT '',
  time_secs REAL,
  note TEXT DEFAULT '',
  voice_rel_path TEXT,
  voice_ms INTEGER,
  layout TEXT,
  wm_fixed TEXT,
  wm_applied TEXT,
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);
)sql",
    // 2: dated case notes.
    R"sql(
CREATE TABLE IF NOT EXISTS case_notes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  case_id TEXT NOT NULL REFERENCES case_info(id) ON DELETE CASCADE,
  note_date TEXT DEFAULT '',
  author TEXT DEFAULT '',
  content TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_case_notes_case ON case_notes(case_id);
)sql",
    // 3: file modification time.
    "ALTER TABLE video_files ADD COLUMN modified_ms INTEGER;",
    // 4: shot search uses LIKE; the old full-text index goes.
    R"sql(
DROP TRIGGER IF EXISTS shots_ai;
DROP TRIGGER IF EXISTS shots_ad;
DROP TRIGGER IF EXISTS shots_au;
DROP TABLE IF EXISTS shots_fts;
)sql",
    // 5: soft delete of shots (NULL = active).
    "ALTER TABLE shots ADD COLUMN deleted_at INTEGER;",
    // 6: the logical video of a shot.
    R"sql(
ALTER TABLE shots ADD COLUMN video_id TEXT DEFAULT '';
CREATE INDEX IF NOT EXISTS idx_shots_video ON shots(project_id, video_id);
)sql",
    // 7
    "ALTER TABLE shots ADD COLUMN logic_pos REAL;",
    // 8
    "ALTER TABLE shots ADD COLUMN thumb_rel_path TEXT;",
    // 9: no schema change.
    "-- version marker only",
    // 10: transcoded playback copies.
    R"sql(
ALTER TABLE video_files ADD COLUMN transcoded_path TEXT DEFAULT '';
ALTER TABLE video_files ADD COLUMN transcoded_ms INTEGER;
)sql",
    // 11: layout and compression settings of a project.
    "ALTER TABLE projects ADD COLUMN setting TEXT NOT NULL DEFAULT '';",
    // 12: the legacy project columns are dropped by a code step.
    "-- assemble and compress of projects are dropped by a code step",
    // 13: probing results.
    R"sql(
ALTER TABLE video_files ADD COLUMN container TEXT DEFAULT '';
ALTER TABLE video_files ADD COLUMN suggested_processing TEXT DEFAULT '';
ALTER TABLE video_files ADD COLUMN actual_processing TEXT DEFAULT '';
)sql",
    // 14: source path and in-case copy.
    R"sql(
ALTER TABLE video_files ADD COLUMN origin_filepath TEXT DEFAULT '';
ALTER TABLE video_files ADD COLUMN in_case_file_name TEXT DEFAULT '';
ALTER TABLE case_info ADD COLUMN copy_videos_to_case INTEGER NOT NULL DEFAULT 0;
)sql",
    // 15: the old path columns of files.
    R"sql(
ALTER TABLE video_files DROP COLUMN path;
ALTER TABLE video_files DROP COLUMN copied;
ALTER TABLE video_files DROP COLUMN copied_path;
)sql",
    // 16: shots become children of their physical file. A shot keeps its id
    // when a file of its project is named after its video plus an extension
    // (ASCII case ignored, "%" and "_" of the name taken literally); shots
    // without such a file and soft-deleted shots are dropped.
    R"sql(
CREATE TABLE shots_new (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  file_id INTEGER NOT NULL REFERENCES video_files(id) ON DELETE CASCADE,
  rel_path TEXT NOT NULL UNIQUE,
  thumb_rel_path TEXT,
  voice_rel_path TEXT,
  voice_ms INTEGER,
  time_secs REAL NOT NULL,
  name TEXT NOT NULL,
  note TEXT DEFAULT '',
  layout TEXT,
  wm_fixed TEXT,
  wm_applied TEXT,
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);
INSERT INTO shots_new (id, file_id, rel_path, thumb_rel_path, voice_rel_path, voice_ms, time_secs, name, note,
                       layout, wm_fixed, wm_applied, created_ms, updated_ms)
SELECT id, file_id, rel_path, thumb_rel_path, voice_rel_path, voice_ms, time_secs, name, note,
       layout, wm_fixed, wm_applied, created_ms, updated_ms
FROM (
  SELECT s.*,
         (SELECT vf.id FROM video_files vf JOIN videos v ON v.id = vf.video_id
          WHERE v.project_id = s.project_id
            AND vf.file_name LIKE replace(replace(s.video_name, '%', '\%'), '_', '\_') || '.%' ESCAPE '\'
          LIMIT 1) AS file_id
  FROM shots s
  WHERE s.deleted_at IS NULL
)
WHERE file_id IS NOT NULL;
DROP TABLE shots;
ALTER TABLE shots_new RENAME TO shots;
CREATE INDEX IF NOT EXISTS idx_shots_file_id ON shots(file_id);
)sql",
    // 17: tags, notes and annotations of shots.
    R"sql(
CREATE TABLE IF NOT EXISTS shot_tags (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  color TEXT NOT NULL DEFAULT '',
  shortcut INTEGER,
  sort_order INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS idx_shot_tags_name ON shot_tags(name COLLATE NOCASE);
CREATE UNIQUE INDEX IF NOT EXISTS idx_shot_tags_shortcut ON shot_tags(shortcut) WHERE shortcut IS NOT NULL;

CREATE TABLE IF NOT EXISTS shot_tag_links (
  shot_id INTEGER NOT NULL REFERENCES shots(id) ON DELETE CASCADE,
  tag_id INTEGER NOT NULL REFERENCES shot_tags(id) ON DELETE CASCADE,
  is_primary INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (shot_id, tag_id)
);
CREATE INDEX IF NOT EXISTS idx_shot_tag_links_tag ON shot_tag_links(tag_id);
CREATE UNIQUE INDEX IF NOT EXISTS idx_shot_tag_links_primary ON shot_tag_links(shot_id) WHERE is_primary = 1;

CREATE TABLE IF NOT EXISTS shot_notes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  shot_id INTEGER NOT NULL REFERENCES shots(id) ON DELETE CASCADE,
  kind TEXT NOT NULL DEFAULT 'note',
  body TEXT NOT NULL,
  author TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_shot_notes_shot ON shot_notes(shot_id, kind, created_ms);
CREATE UNIQUE INDEX IF NOT EXISTS idx_shot_notes_caption ON shot_notes(shot_id) WHERE kind = 'caption';

CREATE TABLE IF NOT EXISTS shot_annotations (
  shot_id INTEGER PRIMARY KEY REFERENCES shots(id) ON DELETE CASCADE,
  items TEXT NOT NULL DEFAULT '{"v":1,"items":[]}',
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);
)sql",
    // 18: old shot note texts are discarded.
    "ALTER TABLE shots DROP COLUMN note;",
    // 19: who a note is for.
    R"sql(
ALTER TABLE shot_notes ADD COLUMN purpose TEXT NOT NULL DEFAULT 'internal';
UPDATE shot_notes SET purpose = 'evidence' WHERE kind = 'caption';
)sql",
    // 20: the formal name of a tag.
    "ALTER TABLE shot_tags ADD COLUMN name_long TEXT NOT NULL DEFAULT '';",
    // 21: key images.
    "ALTER TABLE shots ADD COLUMN featured INTEGER NOT NULL DEFAULT 0;",
    // 22: what a key image proves.
    R"sql(
ALTER TABLE shots ADD COLUMN focus_purpose TEXT NOT NULL DEFAULT '';
ALTER TABLE shots ADD COLUMN focus_note TEXT NOT NULL DEFAULT '';
)sql",
    // 23: one note per shot and purpose: the most recently updated (then the
    // highest id) stays.
    R"sql(
DELETE FROM shot_notes
WHERE kind = 'note'
  AND id NOT IN (
    SELECT id FROM (
      SELECT id, ROW_NUMBER() OVER (PARTITION BY shot_id, purpose ORDER BY updated_ms DESC, id DESC) AS rn
      FROM shot_notes WHERE kind = 'note'
    ) WHERE rn = 1
  );
CREATE UNIQUE INDEX IF NOT EXISTS idx_shot_notes_one_per_purpose ON shot_notes(shot_id, purpose) WHERE kind='note';
)sql",
    // 24: image sets are videos whose files are images.
    R"sql(
ALTER TABLE videos ADD COLUMN kind TEXT NOT NULL DEFAULT 'video';
UPDATE videos SET kind = 'images'
WHERE id IN (
  SELECT video_id FROM video_files
  WHERE lower(file_name) LIKE '%.png' OR lower(file_name) LIKE '%.jpg' OR lower(file_name) LIKE '%.jpeg'
     OR lower(file_name) LIKE '%.webp' OR lower(file_name) LIKE '%.bmp' OR lower(file_name) LIKE '%.gif'
);
)sql",
    // 25: preset categories of videos.
    R"sql(
CREATE TABLE IF NOT EXISTS video_categories (
  video_id TEXT NOT NULL REFERENCES videos(id) ON DELETE CASCADE,
  tag_id INTEGER NOT NULL REFERENCES shot_tags(id) ON DELETE CASCADE,
  PRIMARY KEY (video_id, tag_id)
);
CREATE INDEX IF NOT EXISTS idx_video_categories_video ON video_categories(video_id);
)sql",
    // 26: trust marks of files.
    R"sql(
CREATE TABLE IF NOT EXISTS video_file_trust (
  file_id INTEGER NOT NULL REFERENCES video_files(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  value TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (file_id, name)
);
CREATE INDEX IF NOT EXISTS idx_video_file_trust_file ON video_file_trust(file_id);
)sql",
    // 27: document drafts move out of the project settings. A setting that
    // is not valid JSON holds no draft and is left as it is.
    R"sql(
CREATE TABLE IF NOT EXISTS document_drafts (
  project_id TEXT PRIMARY KEY REFERENCES projects(id) ON DELETE CASCADE,
  model TEXT NOT NULL,
  schema_version INTEGER NOT NULL DEFAULT 1,
  revision INTEGER NOT NULL DEFAULT 1,
  updated_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS document_draft_history (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  project_id TEXT NOT NULL,
  revision INTEGER NOT NULL,
  model TEXT NOT NULL,
  saved_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_doc_history_project ON document_draft_history(project_id, saved_ms DESC);
INSERT OR IGNORE INTO document_drafts (project_id, model, schema_version, revision, updated_ms)
SELECT id, json_extract(setting, '$.doc'), 1, 1, updated_ms FROM projects
WHERE CASE WHEN json_valid(setting) THEN json_extract(setting, '$.doc') IS NOT NULL ELSE 0 END;
UPDATE projects SET setting = json_remove(setting, '$.doc')
WHERE CASE WHEN json_valid(setting) THEN json_extract(setting, '$.doc') IS NOT NULL ELSE 0 END;
)sql",
    // 28: parties of the case.
    R"sql(
ALTER TABLE case_info ADD COLUMN applicant TEXT DEFAULT '';
ALTER TABLE case_info ADD COLUMN applicant_role TEXT DEFAULT '';
ALTER TABLE case_info ADD COLUMN third_party TEXT DEFAULT '';
)sql",
    // 29: the shot paths are normalised by a code step.
    "-- shot paths are normalised by a code step",
};

}  // namespace

// Versions count from 1 and the array from 0, so version 1 reads index 0 and version 29 reads
// index 28. Version 0 turns into a huge index after the cast, and at() throws std::out_of_range
// for it, as for a version past the end, instead of reading outside the array. The returned view
// points at a string literal, so it stays valid for the whole run and needs no copy. Some entries
// hold nothing but an SQL comment; a caller gets that text like any other script, and the code
// steps they mention are not carried out here.
std::string_view migration_script(int version) { return kScripts.at(static_cast<std::size_t>(version - 1)); }

}  // namespace vellicor
