#pragma once
// Timed input from a file (--input FILE), for checking any UI path without a window: taps,
// drags and the back key at given seconds of game time. Positions are fractions of the screen's
// width and height from its top-left corner. The events go through the engine's input
// injection, the same path a window's mouse takes.
//
// [{"at": 1.0, "tap": [0.5, 0.4]},
//  {"at": 2.0, "drag": [[0.8, 0.5], [0.5, 0.8]], "seconds": 0.5},
//  {"at": 3.0, "key": "back"}]

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

/// One timed action of an input file.
struct InputAction {
    enum class Kind { Tap, Drag, Back };
    Kind kind = Kind::Tap;
    double at = 0;                        ///< seconds of game time
    std::vector<engine::Vector2> points;  ///< fractions of the screen from its top-left: one for a tap, the path of a drag
    double seconds = 0;                   ///< how long a drag takes
};

/// Reads an input file's text; false with `error` naming the entry ("entry 2: ...") when it is
/// not understood. The actions come out in time order (equal times keep the file's order).
bool ParseInputScript(const std::string& text, std::vector<InputAction>& actions, std::string& error);

/// Plays the actions through the engine's input, pressing and releasing the primary button.
class InputScriptPlayer : public engine::ComponentOf<InputScriptPlayer> {
public:
    std::vector<InputAction> actions;  ///< in time order

    void Update() override;
    /// Every action has been played out.
    bool Done() const { return next_ >= actions.size() && !active_; }

private:
    /// The screen point (pixels, y up) of a fraction of the screen from its top-left.
    static engine::Vector2 ToPixels(engine::Vector2 fraction);
    /// Where the running drag's finger is `elapsed` seconds in.
    engine::Vector2 DragPoint(const InputAction& drag, double elapsed) const;

    size_t next_ = 0;
    const InputAction* active_ = nullptr;  // the tap or drag whose button is down
    bool releaseNextFrame_ = false;        // a tap lets go one frame after pressing
};

}  // namespace Tarnwick::Spindrop
