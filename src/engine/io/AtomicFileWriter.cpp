/*
 * Replace makes the target's folder, writes the text to a uniquely named neighbour, syncs and
 * closes it, and renames it over the target; a failure once the neighbour exists unlinks it and
 * reports the step. RemoveStaleTemporaries recognises leftovers by the same suffix pattern, so the
 * two must change together.
 */
#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/FolderSync.h"

namespace engine {

namespace {
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

/// Whether `name` is `target` followed by a suffix mkostemp makes of kTemporarySuffix.
bool IsTemporaryOf(std::string_view name, std::string_view target) {
    // For the target "a.json" a candidate must have 6 + 7 = 13 characters, so "a.json.Ab12Cd"
    // passes and "a.json.bak" does not.
    if (name.size() != target.size() + kTemporarySuffix.size() || !name.starts_with(target)) return false;
    std::string_view suffix = name.substr(target.size());
    if (suffix[0] != '.') return false;
    return std::all_of(suffix.begin() + 1, suffix.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::string Describe(const std::string& step, const std::string& path, const std::string& reason) {
    return step + " " + path + " failed: " + reason;
}
}  // namespace

bool AtomicFileWriter::WriteAll(int fd, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        // A signal interrupted the call before a byte was written, so the same bytes are tried
        // again.
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            error = std::strerror(errno);
            return false;
        }
        // A write may take fewer bytes than asked: after 4 of 10, the loop goes on with the
        // remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool AtomicFileWriter::Replace(const std::string& path, std::string_view text, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::string reason;
    if (!Files::CreateDirectories(folder, &reason)) return fail(Describe("creating the folder", folder, reason));

    // The temporary file lives beside the target: a rename is atomic only within one file system.
    std::string pattern = path + std::string(kTemporarySuffix);
    // mkostemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(Describe("creating a temporary file for", path, std::strerror(errno)));
    const std::string temp(name.data());

    auto abandon = [&](const char* step) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(Describe(step, temp, reason));
    };
    if (!WriteAll(fd, text, reason)) return abandon("writing");
    // Synced before the rename; otherwise a power loss could leave the target's name on a file
    // whose data never reached the device.
    if (::fsync(fd) != 0) {
        reason = std::strerror(errno);
        return abandon("syncing");
    }
    // The descriptor must not be closed again after a failure, so this path does not go through
    // abandon.
    if (::close(fd) != 0) {
        reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(Describe("closing", temp, reason));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(Describe("renaming " + temp + " to", path, reason));
    }
    SyncFolder(folder);
    return true;
}

int AtomicFileWriter::RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string folder = target.parent_path().string();
    const std::string name = target.filename().string();
    int removed = 0;
    for (const DirectoryEntry& entry : Files::List(folder.empty() ? "." : folder)) {
        if (entry.isDirectory || !IsTemporaryOf(entry.name, name)) continue;
        std::error_code ec;
        // symlink_status looks at the entry itself, so a symbolic link with a matching name is
        // left alone; only files really unlinked count.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(entry.path, ec)) && ::unlink(entry.path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

}  // namespace engine
