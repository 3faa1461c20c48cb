// The page around the program: its address, its animation frames, vibration, storage and
// messages, through emscripten's JavaScript bridges.
#include "engine/platform/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/backends/web/PageStorage.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// The query as arguments separated by the unit separator (which the page strips from names
// and values); the caller frees the text.
EM_JS(char*, PageQueryArguments, (), {
    var separator = String.fromCharCode(31);
    var parts = [];
    new URLSearchParams(window.location.search).forEach(function(value, name) {
        name = name.split(separator).join("");
        value = value.split(separator).join("");
        parts.push(value === "" ? "--" + name : "--" + name + "=" + value);
    });
    var text = parts.join(separator);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, TellPageFrameDone, (double costMilliseconds, double gameTime), {
    Module["gameTime"] = gameTime;
    if (Module["onFrame"]) Module["onFrame"](costMilliseconds);
});

EM_JS(void, VibrateFor, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

EM_JS(void, ShowMessage, (const char* text), {
    var message = UTF8ToString(text);
    if (Module["showMessage"]) Module["showMessage"](message); else console.error(message);
});

// storage.js keeps the storage folder and writes it back.
EM_JS(void, SyncStorage, (), {
    Module["pageStorage"].flush();
});

// Once the storage is written back: two steps back, past the page's own entry that stands for
// the back key (WebWindow.cpp) and past the page. With no page behind, the browser does
// nothing; a frame leaves the history of its host alone.
EM_JS(void, GoBackPastPageWhenStored, (), {
    Module["pageStorage"].flush(function() {
        if (!Module["pageFramed"]) history.go(-2);
    });
});

constexpr char kSeparator = 31;  // what PageQueryArguments puts between arguments

std::function<bool()>& PageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void RunPageFrame() {
    double start = emscripten_get_now();
    bool goOn = PageFrame()();
    const Engine* engine = Engine::Current();
    TellPageFrameDone(emscripten_get_now() - start, engine ? engine->Time().time : 0);
    if (!goOn) emscripten_cancel_main_loop();
}

}  // namespace

std::vector<std::string> PageArguments() {
    std::unique_ptr<char, decltype(&std::free)> text(PageQueryArguments(), &std::free);
    std::vector<std::string> arguments;
    std::string all = text.get();
    if (all.empty()) return arguments;
    size_t begin = 0;
    for (size_t end; (end = all.find(kSeparator, begin)) != std::string::npos; begin = end + 1)
        arguments.push_back(all.substr(begin, end - begin));
    arguments.push_back(all.substr(begin));
    return arguments;
}

void RunInPage(std::function<bool()> frame) {
    PageFrame() = std::move(frame);
    // 0 frames per second: the browser's animation frames, paced by the display.
    emscripten_set_main_loop(RunPageFrame, 0, false);
}

void Vibrate(float seconds) { VibrateFor(static_cast<int>(seconds * 1000.0f + 0.5f)); }

std::string PageStorageDirectory() { return "/spindrop"; }  // mounted by storage.js

void ShowPageMessage(const std::string& text) { ShowMessage(text.c_str()); }

void LeavePage() { GoBackPastPageWhenStored(); }

void FlushPageStorage() { SyncStorage(); }

}  // namespace engine
