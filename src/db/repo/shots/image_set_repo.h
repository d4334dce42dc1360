// Shots of image sets (videos of kind "images", whose files are still
// images and each image its own shot): creating the shots of a set, removing
// one image with its shot, and rebuilding the stored shot paths of a set from
// the current location of its files. Paths are compared byte for byte.
// Failures are the database layer's message.
#pragma once

#include <cstdint>
#include <string>

#include "db/connection.h"

namespace vellicor {

// Where the images of a case are looked for: the case directory as
// recorded and the case's folder of in-case copies (case_videos_dir).
struct CaseFolders {
  std::string case_dir;
  std::string videos_dir;
};

// The text with every trailing "/" removed.
std::string without_trailing_slashes(std::string text);

// The file of an image: videos_dir "/" in_case_file_name when that name is
// not empty, else origin_filepath.
std::string image_file_path(const CaseFolders& folders, const std::string& origin_filepath,
                            const std::string& in_case_file_name);

// For every file of the video (by seq_index) that lies inside the case,
// inserts a shot with the path relative to the case, the file name as name,
// seq_index as time and now as both stamps; a path that already has a shot is
// left alone. Answers the number inserted. Row by row without a transaction:
// a failing insert keeps the rows before it.
DbResult<std::int64_t> create_image_set_shots(CaseConnection& conn, const CaseFolders& folders,
                                              const std::string& video_id);

// When the shot under rel_path belongs to a video of kind "images": deletes
// its file row (and with it the shot), the shot, and the video when no file
// is left, in one transaction, and answers true. Answers false and changes
// nothing when there is no such shot (or it cannot be read) or its video is
// not an image set.
DbResult<bool> remove_image_set_shot(CaseConnection& conn, const std::string& rel_path);

// For an image set: rewrites each shot's rel_path from its file's current
// path: relative to the case when the file lies inside it, else
// PROJECT_NAME/REST when it lies inside the project's stored working folder
// (a working folder that is empty or "/" matches nothing); other shots are
// left alone. Answers the number of shots written (unchanged paths count
// too). All in one transaction: a failure (such as a path another shot
// holds) writes nothing. A video that is not an image set, or has no shots,
// answers 0 and writes nothing.
DbResult<std::int64_t> repair_image_set_shot_paths(CaseConnection& conn, const CaseFolders& folders,
                                                   const std::string& video_id);

}  // namespace vellicor
