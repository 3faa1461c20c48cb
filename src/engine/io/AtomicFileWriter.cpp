#include "engine/io/AtomicFileWriter.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/io/Files.h"

namespace engine {

namespace {
std::string Describe(const std::string& step, const std::string& path, const std::string& reason) {
    return step + " " + path + " failed: " + reason;
}

// Makes a finished rename durable too; the file itself is complete whatever this returns.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool AtomicFileWriter::WriteAll(int fd, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            error = std::strerror(errno);
            return false;
        }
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
    std::string pattern = path + ".XXXXXX";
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
    if (::fsync(fd) != 0) {
        reason = std::strerror(errno);
        return abandon("syncing");
    }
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

}  // namespace engine
