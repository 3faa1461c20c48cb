// The SDL2 window and its OpenGL ES 3.0 context; window events become engine input.
#include "engine/backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FingerNumbers.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"

namespace engine {

// Open creates this only once the video subsystem is up, since the destructor gives that subsystem
// back even when no window or context was made.
struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    FingerNumbers<SDL_FingerID> fingers;

    // The context goes before the window it was created for, and both before the subsystem they
    // depend on. Null members are skipped, so a half-finished Open can be undone here too.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // nothing else uses SDL: shut it down
    }

    // On a high-density display this exceeds the window size: a 1280x720 window may have a
    // 2560x1440 drawable. SDL is asked on each call, so nothing goes stale after a resize.
    Vector2 PixelSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    /// A window position (screen coordinates, y down) as pixels with y up from the bottom-left,
    /// at the centre of the pixels the coordinate covers.
    Vector2 ToPixels(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        Vector2 px = PixelSize();
        // With a 1280x720 window over 2560x1440 pixels both scales are 2, so the top-left position
        // (0, 0) becomes (1, 1439). A window of zero size gets scale 1 instead of a division by
        // zero.
        float sx = ww > 0 ? px.x / static_cast<float>(ww) : 1.0f, sy = wh > 0 ? px.y / static_cast<float>(wh) : 1.0f;
        return {(static_cast<float>(x) + 0.5f) * sx, px.y - (static_cast<float>(y) + 0.5f) * sy};
    }

    void UpdateScreen(Screen& screen) const {
        Vector2 px = PixelSize();
        screen.SetSize(static_cast<int>(px.x), static_cast<int>(px.y));
    }

    void HandleWindowEvent(const SDL_WindowEvent& e, Engine& engine, Input& input) const {
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreen(engine.GetService<Screen>()); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationPaused(false); break;
            // A pointer that left the window points at nothing in the scene.
            case SDL_WINDOWEVENT_LEAVE: input.InjectMouseMove({-1, -1}); break;
            default: break;
        }
    }

    void HandleTouch(const SDL_TouchFingerEvent& e, Input& input) {
        if (e.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's imitation of a touch by the mouse
        Vector2 px = PixelSize();
        // SDL gives touches as fractions of the window with y down: y 0.25 on a drawable 1440
        // pixels high becomes 1080 from the bottom.
        Vector2 position{e.x * px.x, (1.0f - e.y) * px.y};
        // SDL's finger ids are turned into engine finger numbers; the flag tells whether this
        // event starts a touch. A negative number drops the event.
        int finger = fingers.For(e.fingerId, e.type == SDL_FINGERDOWN);
        if (finger < 0) return;
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        input.InjectTouch(finger, position, phase);
        // Giving the number back comes last, because the Ended touch above still has to be
        // reported under it.
        if (phase == TouchPhase::Ended) fingers.Release(finger);
    }

    static std::optional<Key> MapKey(SDL_Keycode key) {
        switch (key) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK: return Key::Escape;
            case SDLK_SPACE: return Key::Space;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: return Key::Return;
            case SDLK_F12: return Key::F12;
            default: return std::nullopt;
        }
    }

    void HandleEvent(const SDL_Event& e, Engine& engine, Input& input) {
        switch (e.type) {
            case SDL_QUIT: engine.Quit(0); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window, engine, input); break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.InjectMouseMove(ToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = MapButton(e.button.button);
                // Mouse events made from touches are dropped, since HandleTouch already reports
                // the finger; so are buttons that MapButton does not know.
                if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
                // The position goes first, so that the button change happens where the click was
                // even if no motion event came before it.
                input.InjectMouseMove(ToPixels(e.button.x, e.button.y));
                input.InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: HandleTouch(e.tfinger, input); break;
            case SDL_KEYDOWN:
                // A held key keeps sending key-down events; only the first one counts as a press.
                if (e.key.repeat) break;
                if (auto key = MapKey(e.key.keysym.sym)) input.InjectKeyDown(*key);
                break;
            default: break;
        }
    }

    // SDL numbers left, middle and right 1, 2 and 3, whereas here right comes before middle, so
    // subtracting one would swap those two.
    static int MapButton(Uint8 button) {
        switch (button) {
            case SDL_BUTTON_LEFT: return 0;
            case SDL_BUTTON_RIGHT: return 1;
            case SDL_BUTTON_MIDDLE: return 2;
            default: return -1;
        }
    }
};

namespace {

// SDL reads these attributes when the window and context are created, so this has to run before
// SDL_CreateWindow. The reset clears whatever was set earlier.
void SetContextAttributes() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Single-sampled: the renderer multisamples into a framebuffer of its own and resolves it
    // into this one, which a multisampled window buffer would not accept.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

/// The window and context, or false (both released again).
bool CreateWindowAndContext(SdlWindow::Impl& impl, const WindowSettings& s) {
    SetContextAttributes();
    // The window stays hidden until Open has checked the context and filled in the Screen, so a
    // failed start does not flash a window.
    impl.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (impl.window) impl.context = SDL_GL_CreateContext(impl.window);
    if (impl.context) return true;
    if (impl.window) SDL_DestroyWindow(impl.window);
    // Cleared so that ~Impl does not destroy the window a second time.
    impl.window = nullptr;
    return false;
}

}  // namespace

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr can delete Impl only where its full definition is visible.
SdlWindow::~SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings) {
    // Touches reach the engine as touches only; SDL would also imitate the mouse with them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window not opened: ") + SDL_GetError());
        return nullptr;
    }
    // From here on each early return destroys impl, which undoes the subsystem start above.
    auto impl = std::make_unique<Impl>();
    if (!CreateWindowAndContext(*impl, settings)) {
        Log::Error(std::string("Window not opened: no OpenGL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    // SDL_GL_CreateContext left the context current, which these queries need. epoxy gives the
    // version as ten times the major number plus the minor, so 3.0 is 30.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        Log::Error("Window not opened: the context is not OpenGL ES 3.0 or later");
        return nullptr;
    }
    if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("Window: vsync is not available here");

    if (Engine* engine = Engine::Current()) {
        Screen& screen = engine->GetService<Screen>();
        impl->UpdateScreen(screen);
        float dpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl->window), &dpi, nullptr, nullptr) == 0 && dpi > 0)
            screen.SetDpi(dpi);
    }
    SDL_ShowWindow(impl->window);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

int SdlWindow::PixelWidth() const { return static_cast<int>(impl_->PixelSize().x); }
int SdlWindow::PixelHeight() const { return static_cast<int>(impl_->PixelSize().y); }

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

// The whole queue is drained in arrival order before the frame goes on. In the minimised wait, the
// 250 ms timeout makes the loop look at the window flags again even when no event arrives.
void SdlWindow::BeginFrame() {
    Engine& engine = Engine::Instance();
    Input& input = engine.GetService<Input>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->HandleEvent(e, engine, input);
    // A minimised window shows nothing and presents without waiting for the display: rather
    // than spin, the frame waits here until the window comes back or the application quits.
    while ((SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) && !engine.QuitRequested())
        if (SDL_WaitEventTimeout(&e, 250)) impl_->HandleEvent(e, engine, input);
}

}  // namespace engine
