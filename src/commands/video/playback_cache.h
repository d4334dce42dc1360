// Looking up and deleting the cached playable copies of a source video in
// a cache folder. A copy's name begins with the source's cache key and ends
// with ".mp4"; the current naming ends with "-v12.mp4". Copies being written
// carry a name beginning with "." and are never seen here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vellicor {

// The first current-version copy in listing order, else the first copy of
// an older naming, else nullopt (also when the key cannot be made or the
// folder cannot be listed).
std::optional<std::string> find_transcode_cache(const std::string& cache_dir, const std::string& video_path);

// Removes every copy of the source (any naming; sub-folders are left) and
// answers how many were removed; 0 when the key cannot be made or the folder
// cannot be listed.
std::uint64_t remove_transcode_caches(const std::string& cache_dir, const std::string& video_path);

}  // namespace vellicor
