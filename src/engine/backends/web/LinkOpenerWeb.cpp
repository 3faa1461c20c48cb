// Links in the browser: window.open in a new tab, without access back to the game's page. The
// desktop's opener program (LinkOpener.cpp) has no place here; the command is kept but unused.
#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/platform/LinkOpener.h"

namespace engine {

namespace {

EM_JS(int, OpenInNewTab, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") !== null ? 1 : 0;
});

}  // namespace

LinkOpener::LinkOpener() : command_{"window.open"} {}

LinkOpener::~LinkOpener() = default;

bool LinkOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("LinkOpener", "refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    OpenInNewTab(url.c_str());  // "noopener" makes window.open answer null even when it opened
    return true;
}

void LinkOpener::EndFrame() {}

}  // namespace engine
