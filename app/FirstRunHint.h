#pragma once
// The hint a new player sees on level 1: a curved arrow around the centre of the screen and the
// words "Drag around the centre to turn the maze". It fades away once the player has turned the
// maze, and does not come back in this run.

#include "engine/scene/Handle.h"
#include "ui/UIMonoBehaviour.h"

namespace engine {
class SceneObject;
}

namespace Tarnwick {
class UILine;
}

namespace Tarnwick::Spindrop {

class GameManager;

class FirstRunHint : public engine::ComponentOf<FirstRunHint, UIMonoBehaviour> {
public:
    engine::Handle<GameManager> game;  ///< whose level and maze it watches
    engine::Handle<UILine> arc;        ///< the curved shaft of the arrow
    engine::Handle<UILine> head;       ///< the arrow's head
    float arcDegrees = 110;            ///< how far round the centre the arrow reaches
    float turnToDismiss = 4;           ///< degrees the maze must turn to count as the first drag
    float fadeSeconds = 0.4f;          ///< the fade out

    void Start() override;
    void Update() override;
    /// Whether the hint is up now.
    bool Showing() const { return showing_; }
    void DescribeState(engine::StateWriter& out) const override;

private:
    /// Lays the arrow out around the centre at a radius that suits this screen's shape.
    void LayOutArrow();
    void SetShowing(bool showing);

    bool showing_ = false;
    bool dismissed_ = false;
    float startAngle_ = 0;                          // the maze's angle when the hint came up
    engine::Handle<engine::SceneObject> watched_;   // the maze whose turning dismisses it
    float laidOutFor_ = 0;                          // the rectangle width and height the arrow was laid out for
    float laidOutForHeight_ = 0;
};

}  // namespace Tarnwick::Spindrop
