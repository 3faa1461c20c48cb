#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }

bool Input::ConsumeKeyDown(Key key) { return std::erase(keysDown_, key) > 0; }

void Input::InjectMouseMove(Vector2 position) { queue_.push_back({Event::Kind::Move, position}); }

void Input::InjectMouseButton(int button, bool down) {
    Event e{Event::Kind::Button, {}};
    e.value = button;
    e.down = down;
    queue_.push_back(e);
}

void Input::InjectTouch(int fingerId, Vector2 position, TouchPhase phase) {
    Event e{Event::Kind::Touch, position};
    e.value = fingerId;
    e.phase = phase;
    queue_.push_back(e);
}

void Input::InjectKeyDown(Key key) {
    Event e{Event::Kind::Key, {}};
    e.value = static_cast<int>(key);
    queue_.push_back(e);
}

void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    keysDown_.clear();
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto press = [this](int button, bool down) {
        if (!Valid(button)) return;
        if (down && !held_[button]) down_[button] = true;
        if (!down && held_[button]) up_[button] = true;
        held_[button] = down;
    };
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Kind::Move: mousePosition_ = e.position; break;
            case Event::Kind::Button: press(e.value, e.down); break;
            case Event::Kind::Key: keysDown_.push_back(static_cast<Key>(e.value)); break;
            case Event::Kind::Touch: {
                auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.value; });
                if (it == touches_.end()) {
                    touches_.push_back({e.value, e.position, {}, e.phase});
                } else {
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    // A touch that began this frame keeps Began; an end always wins.
                    if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
                        it->phase = e.phase;
                }
                // Finger 0 is the pointer: a second finger landing or moving while the first
                // holds would otherwise move it at once, and a drag would jump to the other finger.
                if (e.value == 0) mousePosition_ = e.position;
                if (e.value == 0 && e.phase == TouchPhase::Began) press(0, true);
                if (e.value == 0 && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)) press(0, false);
                break;
            }
        }
    }
    queue_.clear();
}

}  // namespace engine
