/*
 * Starts an external program for each accepted link without waiting for it, and remembers its
 * process id until EndFrame finds that it has exited.
 */
#include "engine/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

LinkOpener::LinkOpener() : command_{"xdg-open"} {}

LinkOpener::~LinkOpener() { EndFrame(); }  // an opener still running is left to finish alone

bool LinkOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("LinkOpener", "refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    if (command_.empty()) {
        Log::Warning("LinkOpener", "no opener program is set; \"" + url + "\" was not opened");
        return false;
    }
    // These pointers borrow from command_ and url, which both outlast the spawn call; the list
    // must end in a null pointer.
    std::vector<char*> argv;
    for (const std::string& part : command_) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(const_cast<char*>(url.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value, so strerror gets that rather than errno.
    int failure = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failure != 0) {
        Log::Warning("LinkOpener", "cannot start " + command_[0] + ": " + std::strerror(failure));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void LinkOpener::EndFrame() {
    // With WNOHANG, 0 means still running; an exited child's id or -1 drops the entry.
    std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
