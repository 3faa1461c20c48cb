#pragma once
// Routes the primary pointer (mouse button 0 or the first touch) to the UI at the start of
// every frame, before the game's per-frame hooks: down, up, click and drag events go to the
// nearest handler at or above the topmost raycast-target graphic under the pointer. Groups
// that do not block let the pointer through to what lies below; under a non-interactable
// group a hit still blocks but no handler is called. The game asks PointerCapturedByUi()
// before treating a press as its own.

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Service.h"
#include "engine/ui/UiPointerEvents.h"

namespace engine {

class Graphic;
class SceneObject;

class UiEventSystem : public Service {
public:
    /// Pixels the pointer must move while pressed before a drag begins.
    float dragThreshold = 10;

    /// The pointer was over a UI graphic that takes hits, as of this frame's UI pass.
    bool IsPointerOverUi() const { return overUi_; }
    /// The current press began over the UI: true from the frame it went down to the frame it
    /// is released, so the game leaves such presses alone.
    bool PointerCapturedByUi() const { return captured_; }
    /// The topmost graphic that takes hits at a screen point (pixels), or nullptr; `camera`
    /// receives its canvas's camera (nullptr over the screen).
    Graphic* Raycast(Vector2 screen, const Camera** camera = nullptr) const;

    int Priority() const override { return -40; }  // after input and the canvas sizes
    void BeginFrame() override;

private:
    void Press(SceneObject* hit, const Camera* camera);
    void Move();
    void Release(SceneObject* hit);

    PointerEventData event_;
    bool pressActive_ = false;
    bool eligibleForClick_ = false;
    Handle<SceneObject> pressTarget_;  // took the down event (or would take the click)
    Handle<SceneObject> dragTarget_;   // nearest drag handler of the press
    Vector2 lastPosition_;
    bool overUi_ = false;
    bool captured_ = false;
};

}  // namespace engine
