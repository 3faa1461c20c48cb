/*
 * Follows the save store's failing state each frame and turns a lasting failure into one timed
 * notice. noticed_ marks the failure as announced and outlives the notice; only a frame without
 * failure clears it.
 */
#include "screens/SaveFailureNotice.h"

#include "engine/io/StateWriter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "persistence/SaveManager.h"

namespace Tarnwick::Spindrop {

void SaveFailureNotice::Update() {
    const SaveManager* store = SaveManager::Instance();
    const bool failing = store && store->SaveFailing();
    const float now = static_cast<float>(engine::Engine::Instance().Time().time);
    if (!failing) {
        noticed_ = false;
        if (showing_) SetShowing(false);
        return;
    }
    if (!noticed_) {
        noticed_ = true;
        // With showSeconds at 4, a failure first seen at 10 hides at 14, and stays hidden while
        // saving goes on failing.
        hideAt_ = now + showSeconds;
        SetShowing(true);
    } else if (showing_ && now >= hideAt_) {
        SetShowing(false);
    }
}

void SaveFailureNotice::SetShowing(bool showing) {
    showing_ = showing;
    engine::SceneObject& strip = GetSceneObject();
    // Only the children are switched, so this object stays active and can go on watching.
    for (std::size_t i = 0; i < strip.ChildCount(); ++i) strip.Child(i).SetActive(showing);
}

void SaveFailureNotice::DescribeState(engine::StateWriter& out) const { out.Field("showing", showing_); }

}  // namespace Tarnwick::Spindrop
