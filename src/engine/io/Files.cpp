/*
 * Wraps POSIX descriptors and std::filesystem so that failures come back as a false, empty or
 * absent result instead of an exception from the file system calls. Read and Write loop over
 * partial transfers and close their descriptor on each way out. Write first passes the parent
 * folder to CreateDirectories, and reasons reach the caller's optional string through Fail.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine::Files {

namespace {
namespace fs = std::filesystem;

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

std::string ParentOf(const std::string& path) { return fs::path(path).parent_path().string(); }
}  // namespace

bool Exists(const std::string& path) {
    std::error_code ec;
    // The link itself is examined, so a dangling link counts as existing; a failed lookup reads as
    // false.
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsSymbolicLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

std::optional<std::string> Read(const std::string& path, std::string* error, std::size_t maxBytes) {
    // Non-blocking, so a pipe given as a file is refused instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, std::strerror(errno));
        return std::nullopt;
    }
    // The reason is built as a string before close runs, so close cannot change the errno it came
    // from.
    auto refuse = [&](std::string reason) {
        ::close(fd);
        Fail(error, std::move(reason));
        return std::nullopt;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return refuse(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // Exactly maxBytes is still accepted; this check turns larger files away before anything is
    // read.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return refuse(tooLarge);
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return refuse(std::strerror(errno));
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // The text can pass the limit by at most one buffer, 16384 bytes, before this stops it.
        if (text.size() > maxBytes) return refuse(tooLarge);  // grew while being read
    }
    ::close(fd);
    return text;
}

bool Write(const std::string& path, std::string_view text, std::string* error) {
    if (!CreateDirectories(ParentOf(path), error)) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, std::strerror(errno));
    while (!text.empty()) {
        ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            // close may overwrite errno, so the write's error is kept first.
            int saved = errno;
            ::close(fd);
            return Fail(error, std::strerror(saved));
        }
        // A write may take only part: if 6 of 10 bytes went out, the next round sends the last 4.
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    if (::close(fd) != 0) return Fail(error, std::strerror(errno));
    return true;
}

bool Rename(const std::string& from, const std::string& to, std::string* error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return Fail(error, std::strerror(errno));
    return true;
}

bool CreateDirectories(const std::string& path, std::string* error) {
    if (path.empty()) return true;  // a bare file name lives in the working folder
    std::error_code ec, kindError;
    fs::create_directories(path, ec);
    // The final state decides, not ec, so a folder that already existed is a success.
    if (fs::is_directory(path, kindError)) return true;
    return Fail(error, ec ? ec.message() : "Not a directory");
}

std::vector<DirectoryEntry> List(const std::string& path) {
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    // The error_code overloads keep iteration from throwing; an error ends the loop with the
    // entries gathered so far.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code kindError;
        entries.push_back({path + "/" + name, name, it->is_directory(kindError)});
    }
    return entries;
}

}  // namespace engine::Files
