// The media server's log: "vellicor-media-server.log" in the private
// temporary directory, one line per event, "[<unix seconds>] <message>".
//
// media_log opens the file for appending (created 0666 before the umask,
// never through a symbolic link), writes the line and an LF, and closes it
// again; it is safe from any thread without a lock. Every failure (the
// directory is missing, the file cannot be opened or written) is ignored:
// logging never affects the caller. The streamed-document commands write
// their own lines here with the same function.
#pragma once

#include <filesystem>
#include <string_view>

namespace vellicor {

inline constexpr const char* kMediaLogName = "vellicor-media-server.log";

void media_log(const std::filesystem::path& temp_dir, std::string_view message);

}  // namespace vellicor
