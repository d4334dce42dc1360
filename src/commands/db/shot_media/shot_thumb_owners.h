// Which shots of a case name which thumbnail file, so that
// shots_backfill_thumbs never gives two shots one file: two shots with the
// same file name in different folders would otherwise both get
// ".thumbs/NAME" and one would show the other's picture.
//
// A stored thumbnail path stands for the file it names on disk
// (case_file_path, lexically normalised), so "a/./b.png" and "a/b.png" are
// one file. Nothing here writes to disk.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vellicor {

class ThumbnailOwners {
 public:
  // owners: (rel_path, stored thumbnail path) of every shot of the case that
  // names a thumbnail.
  ThumbnailOwners(std::string case_dir, const std::vector<std::pair<std::string, std::string>>& owners);

  // Whether a shot other than rel_path names the file of stored.
  bool named_by_other(const std::string& stored, const std::string& rel_path) const;

  // Whether stored and other name the same file.
  bool same_file(const std::string& stored, const std::string& other) const;

  // The stored path the shot rel_path (whose thumbnail is now own_stored,
  // possibly empty) is to take in folder_text for the file name name:
  // folder_text + "/" + name when no other shot names that file; otherwise
  // the first "{stem}({n}).{ext}" (or "{name}({n})") for n = 1, 2, ... whose
  // file no other shot names and that is either the shot's own thumbnail or
  // absent from disk.
  std::string claim(const std::string& folder_text, const std::string& name, const std::string& rel_path,
                    const std::string& own_stored) const;

  // Records that the shot rel_path now names now in place of before (empty:
  // none).
  void move(const std::string& rel_path, const std::string& before, const std::string& now);

 private:
  std::string file_of(const std::string& stored) const;

  std::string case_dir_;
  std::map<std::string, std::set<std::string>> owners_;  // file -> rel_paths
};

}  // namespace vellicor
