/*
 * Works out the per-user data folder anew on each call: an override kept in a function-local
 * static wins, otherwise the path comes from the environment.
 */
#include "engine/io/PersistentData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine::PersistentData {

namespace {
constexpr const char* kApplicationFolder = "spindrop";

std::string& Override() {
    static std::string path;
    return path;
}

std::string HomeDirectory() {
    // An empty HOME counts as unset; the password database is asked next, and the working
    // directory is the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string DefaultDirectory() {
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With no usable XDG_DATA_HOME and HOME=/home/u, base becomes /home/u/.local/share.
    std::string base = xdg && xdg[0] == '/' ? std::string(xdg) : HomeDirectory() + "/.local/share";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + kApplicationFolder;
}
}  // namespace

std::string Directory() { return Override().empty() ? DefaultDirectory() : Override(); }

void SetDirectory(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    Override() = std::move(path);
}

}  // namespace engine::PersistentData
