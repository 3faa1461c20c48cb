// The WebGL 2 context on the page's canvas; page events become engine input.
#include "engine/backends/web/WebWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/web/PageStorage.h"
#include "engine/base/Log.h"
#include "engine/platform/FingerNumbers.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr float kCssDpi = 96;  // a CSS pixel is 1/96 inch
// Drawing buffer pixels per CSS pixel at most: beyond 2 a phone's screen shows no more detail
// in a moving 3D scene, and the pixels cost frame time and memory (a 3x phone draws 2.25 times
// the pixels of 2x).
constexpr double kMaxPixelRatio = 2;
// While the median frame of a stretch takes longer than this, the pixel ratio goes down a step
// (to 1 at the lowest): a game that keeps up beats a sharper one that stutters.
constexpr double kLongFrameMilliseconds = 25;
constexpr int kFramesPerCheck = 60;
constexpr double kPixelRatioStep = 0.5;

// The browser's back gesture (or button) is the back key: the page keeps one history entry of
// its own, and going back from it presses the back key and puts the entry back. Inside a frame
// of another page the history is the host's: the game leaves it alone (Escape is the back key
// there). Module.pageFramed tells LeavePage.
EM_JS(void, ListenToBackGesture, (), {
    var framed;
    try {
        framed = window.top !== window.self;
    } catch (e) {
        framed = true;  // a host of another origin
    }
    Module["pageFramed"] = framed;
    if (framed) return;
    history.pushState({spindrop: true}, "");
    window.addEventListener("popstate", function() {
        history.pushState({spindrop: true}, "");
        Module["_PressBackKey"]();
    });
});

// Browsers let sound start only after a tap or a key; the sound device is resumed on the first
// one (touchend and click count as such a gesture in every browser; touchstart does not).
EM_JS(void, ResumeSoundOnGesture, (), {
    function resume() {
        if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state !== "running")
            AL.currentCtx.audioCtx.resume();
    }
    ["touchend", "click", "keydown"].forEach(function(name) { document.addEventListener(name, resume, true); });
    Module["soundState"] = function() {
        return typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : "none";
    };
});

}  // namespace

struct WebWindow::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    int pixelWidth = 0, pixelHeight = 0;
    double cssWidth = 1, cssHeight = 1;
    FingerNumbers<long> fingers;
    double ratioLimit = kMaxPixelRatio;
    double lastFrameAt = 0;               // emscripten_get_now() milliseconds; 0: no frame yet (or paused since)
    std::vector<double> frameIntervals;  // milliseconds, since the last check

    ~Impl() {
        emscripten_html5_remove_all_event_listeners();
        if (context) emscripten_webgl_destroy_context(context);
    }

    /// Sizes the canvas's drawing buffer to its size on the page at the display's pixel ratio,
    /// within the limit.
    void FollowPageSize(Screen* screen) {
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        if (cssWidth < 1) cssWidth = 1;
        if (cssHeight < 1) cssHeight = 1;
        double ratio = std::min(emscripten_get_device_pixel_ratio(), ratioLimit);
        int w = static_cast<int>(std::lround(cssWidth * ratio)), h = static_cast<int>(std::lround(cssHeight * ratio));
        if (w != pixelWidth || h != pixelHeight) {
            emscripten_set_canvas_element_size(kCanvas, w, h);
            pixelWidth = w;
            pixelHeight = h;
        }
        if (screen) {
            screen->SetSize(pixelWidth, pixelHeight);
            screen->SetDpi(static_cast<float>(kCssDpi * ratio));
        }
    }

    /// Counts the time since the last frame; after a stretch of long frames, lowers the limit.
    void WatchFrameTime() {
        double now = emscripten_get_now();
        if (lastFrameAt > 0) frameIntervals.push_back(now - lastFrameAt);
        lastFrameAt = now;
        if (static_cast<int>(frameIntervals.size()) < kFramesPerCheck) return;
        auto middle = frameIntervals.begin() + static_cast<std::ptrdiff_t>(frameIntervals.size() / 2);
        std::nth_element(frameIntervals.begin(), middle, frameIntervals.end());
        double median = *middle;
        frameIntervals.clear();
        const double current = std::min(ratioLimit, emscripten_get_device_pixel_ratio());
        if (median <= kLongFrameMilliseconds || current <= 1) return;
        ratioLimit = std::max(1.0, current - kPixelRatioStep);
        Log::Info("WebWindow", "Frames take " + std::to_string(static_cast<int>(median)) + " ms: drawing at " +
                                   std::to_string(ratioLimit).substr(0, 3) + " pixels per CSS pixel");
    }

    /// A position on the canvas (CSS pixels from the top-left) as pixels with y up from the
    /// bottom-left, at the centre of the pixels the position covers.
    Vector2 ToPixels(long x, long y) const {
        float sx = static_cast<float>(pixelWidth / cssWidth), sy = static_cast<float>(pixelHeight / cssHeight);
        return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(pixelHeight) - (static_cast<float>(y) + 0.5f) * sy};
    }
};

namespace {

Input* CurrentInput() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetService<Input>() : nullptr;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& impl = *static_cast<WebWindow::Impl*>(data);
    Input* input = CurrentInput();
    if (!input) return EM_TRUE;
    TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? TouchPhase::Began
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE  ? TouchPhase::Moved
                     : type == EMSCRIPTEN_EVENT_TOUCHEND   ? TouchPhase::Ended
                                                           : TouchPhase::Canceled;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        int finger = impl.fingers.For(t.identifier, phase == TouchPhase::Began);
        if (finger < 0) continue;
        input->InjectTouch(finger, impl.ToPixels(t.targetX, t.targetY), phase);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) impl.fingers.Release(finger);
    }
    return EM_TRUE;  // no scrolling, zooming or imitated mouse events
}

int MapButton(unsigned short button) {
    switch (button) {
        case 0: return 0;  // primary
        case 2: return 1;  // secondary
        case 1: return 2;  // middle
        default: return -1;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& impl = *static_cast<WebWindow::Impl*>(data);
    Input* input = CurrentInput();
    if (!input) return EM_FALSE;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEMOVE: input->InjectMouseMove(impl.ToPixels(e->targetX, e->targetY)); break;
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
        case EMSCRIPTEN_EVENT_MOUSEUP: {
            int button = MapButton(e->button);
            if (button < 0) break;
            input->InjectMouseMove(impl.ToPixels(e->targetX, e->targetY));
            input->InjectMouseButton(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
            break;
        }
        // A pointer that left the canvas points at nothing in the scene.
        case EMSCRIPTEN_EVENT_MOUSELEAVE: input->InjectMouseMove({-1, -1}); break;
        default: break;
    }
    return EM_TRUE;
}

// A button released outside the canvas is released all the same.
EM_BOOL OnWindowMouseUp(int, const EmscriptenMouseEvent* e, void*) {
    if (Input* input = CurrentInput(); input && MapButton(e->button) >= 0 && input->GetMouseButton(MapButton(e->button)))
        input->InjectMouseButton(MapButton(e->button), false);
    return EM_FALSE;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    Input* input = CurrentInput();
    if (!input || e->repeat) return EM_FALSE;
    std::optional<Key> key;
    if (std::strcmp(e->key, "Escape") == 0) key = Key::Escape;
    else if (std::strcmp(e->key, " ") == 0) key = Key::Space;
    else if (std::strcmp(e->key, "Enter") == 0) key = Key::Return;
    if (!key) return EM_FALSE;  // the browser keeps its own keys
    input->InjectKeyDown(*key);
    return EM_TRUE;
}

// A hidden page is silent: the sound device is suspended, and resumed on show if it was
// running (browsers start it only after a gesture).
EM_JS(void, SuspendSound, (int suspended), {
    if (typeof AL === "undefined" || !AL.currentCtx) return;
    var context = AL.currentCtx.audioCtx;
    if (suspended) {
        Module["soundWasRunning"] = context.state === "running";
        context.suspend();
    } else if (Module["soundWasRunning"]) {
        context.resume();
    }
});

// The page is left (closed, reloaded, navigated away) or put away: pagehide comes where
// beforeunload may not (phones, pages kept for going back); a page kept for going back may
// be shown again.
EM_JS(void, ListenToPageHide, (), {
    window.addEventListener("pagehide", function() { Module["_PausePage"](1); });
    window.addEventListener("pageshow", function(event) {
        if (event.persisted && !document.hidden) Module["_PausePage"](0);
    });
});

/// Hidden: the application pauses (which saves, and the save is written back to the page's
/// storage at once), its frames stop so game time stands still, and the sound is suspended.
/// Shown: all of it comes back.
void Pause(bool paused) {
    Engine* engine = Engine::Current();
    if (!engine || engine->ApplicationPaused() == paused) return;
    // At once, not at the next frame: a hidden page gets no more animation frames.
    engine->SetApplicationPaused(paused);
    if (paused) {
        emscripten_pause_main_loop();
        FlushPageStorage();
    } else {
        emscripten_resume_main_loop();
    }
    SuspendSound(paused);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Pause(e->hidden);
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void PausePage(int paused) { Pause(paused != 0); }

extern "C" EMSCRIPTEN_KEEPALIVE void PressBackKey() {
    if (Input* input = CurrentInput()) input->InjectKeyDown(Key::Escape);
}

WebWindow::WebWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebWindow::~WebWindow() = default;

std::unique_ptr<WebWindow> WebWindow::Open(const WindowSettings&) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // Single-sampled: the renderer multisamples into a framebuffer of its own and resolves it.
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // screenshots read the last frame back
    auto impl = std::make_unique<Impl>();
    impl->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (impl->context <= 0) {
        Log::Error("Window not opened: this browser has no WebGL 2");
        impl->context = 0;
        return nullptr;
    }
    emscripten_webgl_make_context_current(impl->context);

    Engine* engine = Engine::Current();
    impl->FollowPageSize(engine ? &engine->GetService<Screen>() : nullptr);
    Impl* data = impl.get();
    emscripten_set_touchstart_callback(kCanvas, data, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, data, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, data, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, data, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, data, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, data, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, data, EM_FALSE, OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, data, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_FALSE, OnWindowMouseUp);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_FALSE, OnKeyDown);
    emscripten_set_visibilitychange_callback(data, EM_FALSE, OnVisibilityChange);
    ListenToPageHide();
    ListenToBackGesture();
    ResumeSoundOnGesture();
    return std::unique_ptr<WebWindow>(new WebWindow(std::move(impl)));
}

int WebWindow::PixelWidth() const { return impl_->pixelWidth; }
int WebWindow::PixelHeight() const { return impl_->pixelHeight; }

void WebWindow::BeginFrame() {
    impl_->WatchFrameTime();
    impl_->FollowPageSize(&Engine::Instance().GetService<Screen>());
}

}  // namespace engine
