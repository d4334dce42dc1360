/*
 * Keeps an in-memory map from each thumbnail file to the shots naming it, and picks paths that do
 * not collide. Lookups and changes go through file_of, so different spellings of one path meet at
 * one key. claim reserves nothing: the caller must call move once the shot has taken the path, or
 * a later claim may return the same one.
 */
#include "commands/db/shot_media/shot_thumb_owners.h"

#include <filesystem>

#include "commands/db/shot_media/shot_thumb_maker.h"
#include "commands/files/file_names.h"

namespace vellicor {

ThumbnailOwners::ThumbnailOwners(std::string case_dir, const std::vector<std::pair<std::string, std::string>>& owners)
    : case_dir_(std::move(case_dir)) {
  for (const auto& [rel_path, stored] : owners) owners_[file_of(stored)].insert(rel_path);
}

// The normalising works on text alone: the file need not exist, and symbolic links are not
// resolved.
std::string ThumbnailOwners::file_of(const std::string& stored) const {
  return std::filesystem::path(case_file_path(case_dir_, stored)).lexically_normal().string();
}

bool ThumbnailOwners::named_by_other(const std::string& stored, const std::string& rel_path) const {
  auto it = owners_.find(file_of(stored));
  if (it == owners_.end()) return false;
  // The shot's own entry is discounted. For shot x, the set {x} compares 1 > 1 and gives false,
  // {x, y} compares 2 > 1 and {y} compares 1 > 0, both true.
  return it->second.size() > (it->second.count(rel_path) > 0 ? 1u : 0u);
}

bool ThumbnailOwners::same_file(const std::string& stored, const std::string& other) const {
  return file_of(stored) == file_of(other);
}

std::string ThumbnailOwners::claim(const std::string& folder_text, const std::string& name, const std::string& rel_path,
                                   const std::string& own_stored) const {
  const std::string wanted = folder_text + "/" + name;
  // A file on disk that no other shot names does not block the plain name; only the numbered names
  // below are checked against the disk.
  if (!named_by_other(wanted, rel_path)) return wanted;
  return folder_text + "/" + free_name(name, [&](const std::string& candidate) {
           const std::string stored = folder_text + "/" + candidate;
           // Without this exception a shot that already holds "a(1).png" would find its own file
           // on disk and be pushed on to "a(2).png".
           const bool own = !own_stored.empty() && same_file(stored, own_stored);
           return named_by_other(stored, rel_path) || (!own && path_exists(case_file_path(case_dir_, stored)));
         });
}

void ThumbnailOwners::move(const std::string& rel_path, const std::string& before, const std::string& now) {
  // The erase comes before the insert because both paths may name one file; the other way round,
  // the shot would lose the entry just added. A set left empty stays in the map and counts as no
  // owner.
  if (!before.empty()) {
    auto it = owners_.find(file_of(before));
    if (it != owners_.end()) it->second.erase(rel_path);
  }
  owners_[file_of(now)].insert(rel_path);
}

}  // namespace vellicor
