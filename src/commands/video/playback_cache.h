// Looking up and deleting the cached playable copies of a source video in
// a cache folder. A copy's name begins with the source's cache key and ends
// with ".mp4"; the current naming "{key}-{tag}-v12.mp4" carries the source's
// tag (playback_plan.h), so sources that share a key never share a copy.
// Names of the older namings ("{key}-v12.mp4" and others without a tag) are
// still taken for the source whose key they begin with. A name whose text
// after the key is "-", 16 lowercase hexadecimal digits and "-" is tagged:
// it belongs to the source of that tag only. Copies being written carry a
// name beginning with "." and are never seen here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vellicor {

// The source's tagged "-v12.mp4" copy, else the first untagged
// "{key}...-v12.mp4" copy in listing order, else the first other copy of the
// source (its own tag, or untagged), else nullopt (also when the key or the
// tag cannot be made or the folder cannot be listed).
std::optional<std::string> find_transcode_cache(const std::string& cache_dir, const std::string& video_path);

// Removes every copy of the source (its own tag or untagged, any version;
// sub-folders and other sources' tagged copies are left) and answers how
// many were removed; 0 when the key or the tag cannot be made or the folder
// cannot be listed.
std::uint64_t remove_transcode_caches(const std::string& cache_dir, const std::string& video_path);

}  // namespace vellicor
