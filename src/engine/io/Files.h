#pragma once
// Whole-file access to the local file system: the persistent data folder, asset files, tools.
// Paths are plain strings; every failure is reported through the return value and an optional
// reason text (the system's own error text, e.g. "Permission denied").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One entry of a directory listing.
struct DirectoryEntry {
    std::string path;          ///< the listed folder's path, "/", then the entry's name
    std::string name;          ///< the entry's own name
    bool isDirectory = false;  ///< a folder (symbolic links count as what they point to)
};

namespace Files {
/// Whether anything (a file or a folder) exists at `path`.
bool Exists(const std::string& path);
/// Whether `path` itself is a symbolic link (whatever it points to, if anything).
bool IsSymbolicLink(const std::string& path);
/// Largest file Read takes by default (bytes): every text the system reads (config, levels, save,
/// settings) is a few KB, so anything near this is not one of them.
inline constexpr std::size_t kMaxReadBytes = 4u << 20;
/// The whole content of the regular file at `path`; none when it cannot be read (absent, a
/// folder, a device or pipe, larger than `maxBytes`, no permission), and then `error` (when
/// given) says why. Never blocks on a pipe.
std::optional<std::string> Read(const std::string& path, std::string* error = nullptr, std::size_t maxBytes = kMaxReadBytes);
/// Creates or overwrites the file at `path` with `text`, creating missing parent folders. The
/// file is rewritten in place: use AtomicFileWriter where a crash mid-write must not lose data.
bool Write(const std::string& path, std::string_view text, std::string* error = nullptr);
/// Renames `from` to `to`, replacing a file at `to`.
bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
/// Creates the folder `path` and any missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path, std::string* error = nullptr);
/// The entries of the folder `path` in the order the file system lists them; empty when it is
/// not a folder or cannot be read.
std::vector<DirectoryEntry> List(const std::string& path);
}  // namespace Files

}  // namespace engine
