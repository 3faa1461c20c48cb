// The page around the program: its address, its animation frames, vibration, storage and
// messages, through emscripten's JavaScript bridges.
#include "engine/platform/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/backends/web/PageStorage.h"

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

EM_JS(void, TellPageFrameDone, (double costMilliseconds), {
    if (Module["onFrame"]) Module["onFrame"](costMilliseconds);
});

EM_JS(void, VibrateFor, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

EM_JS(void, ShowMessage, (const char* text), {
    var message = UTF8ToString(text);
    if (Module["showMessage"]) Module["showMessage"](message); else console.error(message);
});

// One write-back at a time (IndexedDB's file system allows no more); a flush asked for meanwhile
// runs when the one in flight ends.
EM_JS(void, SyncStorage, (), {
    if (Module["storageSyncing"]) {
        Module["storageSyncAgain"] = true;
        return;
    }
    Module["storageSyncing"] = true;
    FS.syncfs(false, function done(error) {
        if (error) console.warn("Storage: the save could not be written to IndexedDB (" + error + ")");
        Module["storageFlushes"] = (Module["storageFlushes"] || 0) + 1;
        if (Module["storageSyncAgain"]) {
            Module["storageSyncAgain"] = false;
            FS.syncfs(false, done);
        } else {
            Module["storageSyncing"] = false;
            var then = Module["afterStorageSync"];
            Module["afterStorageSync"] = null;
            if (then) then();
        }
    });
});

// Once the storage is written back: two steps back, past the page's own entry that stands for
// the back key (WebWindow.cpp) and past the page.
EM_JS(void, GoBackPastPageWhenStored, (), {
    Module["afterStorageSync"] = function() { history.go(-2); };
});

constexpr char kSeparator = 31;  // what PageQueryArguments puts between arguments

std::function<bool()>& PageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void RunPageFrame() {
    double start = emscripten_get_now();
    bool goOn = PageFrame()();
    TellPageFrameDone(emscripten_get_now() - start);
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

void LeavePage() {
    GoBackPastPageWhenStored();
    SyncStorage();
}

void FlushPageStorage() { SyncStorage(); }

}  // namespace engine
