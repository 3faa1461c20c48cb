#pragma once
// The hint a new player sees on level 1: a finger dot that draws the turning gesture round the
// centre of the screen, again and again, its trail becoming a curved arrow, and the words "Drag
// around the centre to turn the maze". It fades away once the player has turned the maze, and
// does not come back in this run.

#include <array>

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"
#include "ui/UIMonoBehaviour.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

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
    engine::Handle<engine::RectTransform> text;  ///< the words, placed under the arrow (anchored and pivoted at the centre)
    engine::Handle<engine::Image> finger;        ///< the finger dot that draws the arrow (anchored and pivoted at the centre; its group fades it)
    float strokeSeconds = 1.3f;        ///< one stroke of the finger round the arc
    float restSeconds = 0.7f;          ///< the finished arrow stays this long before the next stroke
    float arcDegrees = 110;            ///< how far round the centre the arrow reaches
    float turnToDismiss = 4;           ///< degrees the maze must turn to count as the first drag
    float fadeSeconds = 0.4f;          ///< the fade out
    float arcWidthShare = 0.36f;       ///< the arrow's radius at most, as a share of the screen's width
    float arcHeightShare = 0.26f;      ///< ... and of its height (it keeps above the words on wide screens)
    float wordsBelowCentre = 0.3f;     ///< the words' centre below the screen's centre, as a share of its height

    void Start() override;
    void Update() override;
    /// Whether the hint is up now.
    bool Showing() const { return showing_; }
    void DescribeState(engine::StateWriter& out) const override;

private:
    /// Lays the arrow out around the screen's centre at a radius that suits the screen's shape,
    /// and the words under it, above the cup.
    void LayOut();
    void SetShowing(bool showing);
    /// Draws the stroke `seconds` into its cycle: the finger along the arc, the arc behind it, and
    /// the head once the arc is whole.
    void Animate(float seconds);

    bool showing_ = false;
    bool dismissed_ = false;
    float startAngle_ = 0;                          // the maze's angle when the hint came up
    engine::Handle<engine::SceneObject> watched_;   // the maze whose turning dismisses it
    std::array<float, 4> laidOutFor_{};             // screen width and height, page bottom and top (pixels) laid out for
    engine::Vector2 centre_;                        // of the arc, in this rectangle's units
    float radius_ = 0;                              // of the arc, in this rectangle's units
    float cycleTime_ = 0;                           // seconds into the current stroke and rest
};

}  // namespace Tarnwick::Spindrop
