#pragma once
// Opens web links in the desktop's browser. Only http and https URLs are handed on, to the
// opener program (xdg-open) as one argument of its own, started without a shell: no part of a
// URL can become a command, an option or a file name. In the browser build a new tab opens it
// instead (backends/web/LinkOpenerWeb.cpp).

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/scene/Service.h"

namespace engine {

class LinkOpener : public Service {
public:
    LinkOpener();
    ~LinkOpener() override;

    /// Starts the opener for `url`. An URL that is not http or https is refused with a warning.
    /// False when refused or when the opener cannot be started (also a warning).
    bool Open(const std::string& url);
    /// True for an http or https URL (scheme in any case) with something after "//".
    static bool IsWebLink(std::string_view url);

    /// The opener program and its leading arguments; the URL goes after them ({"xdg-open"} by default).
    void SetOpenerCommand(std::vector<std::string> command) { command_ = std::move(command); }
    const std::vector<std::string>& OpenerCommand() const { return command_; }
    /// Opener processes started and not yet seen to exit.
    size_t RunningOpeners() const { return running_.size(); }

    /// Collects openers that have exited.
    void EndFrame() override;

private:
    std::vector<std::string> command_;
    std::vector<pid_t> running_;
};

}  // namespace engine
