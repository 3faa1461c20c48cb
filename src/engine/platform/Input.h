#pragma once
// Pointer, touch and key input of the current frame. The window backend, tests and the
// autoplay bot all feed it through the same Inject* calls; queued events take effect at the
// start of the next frame.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Service.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< pixels, y up from the bottom-left
    Vector2 deltaPosition;  ///< pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the system reads. Escape is also the phone's back key.
enum class Key { Escape, Space, Return, F12 };

class Input : public Service {
public:
    /// Pointer position in pixels, y up from the bottom-left (the last mouse position, or that
    /// of finger 0, the first finger down; other fingers do not move it).
    Vector2 MousePosition() const { return mousePosition_; }
    /// Button held this frame (0 = primary; a touch holds button 0).
    bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
    /// Button went down this frame.
    bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
    /// Button went up this frame.
    bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const std::vector<Touch>& Touches() const { return touches_; }
    /// Key went down this frame.
    bool GetKeyDown(Key key) const;
    /// Takes this frame's press of `key` for the caller: true when it went down this frame, and
    /// later readers of the frame no longer see it (what covers the game owns the back key).
    bool ConsumeKeyDown(Key key);

    // Feeding. Positions are pixels, y up from the bottom-left.
    void InjectMouseMove(Vector2 position);
    void InjectMouseButton(int button, bool down);
    /// A touch event; a Began touch also presses button 0 and Ended releases it.
    void InjectTouch(int fingerId, Vector2 position, TouchPhase phase);
    void InjectKeyDown(Key key);

    int Priority() const override { return -50; }  // after the window pumps its events
    void BeginFrame() override;

private:
    static bool Valid(int button) { return button >= 0 && button < 3; }
    struct Event {
        enum class Kind { Move, Button, Touch, Key } kind;
        Vector2 position;
        int value = 0;  // button, finger id or key
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
    };
    std::vector<Event> queue_;
    Vector2 mousePosition_;
    bool held_[3] = {}, down_[3] = {}, up_[3] = {};
    std::vector<Touch> touches_;
    std::vector<Key> keysDown_;
};

}  // namespace engine
