/*
 * Awake subscribes to the button and OnDestroy cancels that subscription, using the handle and id
 * kept in between; each click runs OnClick, which updates the label and the log.
 */
#include "demos/ClickCounter.h"

#include "core/Logger.h"
#include "engine/base/Log.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/SceneObject.h"

namespace Tarnwick::Spindrop {

// The button handle, subscription id and count stay at their defaults, so a copy has no
// subscription until its own Awake.
ClickCounter::ClickCounter(const ClickCounter& other)
    : ComponentOf<ClickCounter>(other), label(other.label), logTag(other.logTag) {}

void ClickCounter::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("ClickCounter", "There is no Button on " + GetSceneObject().Name());
        return;
    }
    button_ = engine::Handle<engine::Button>(button);
    // The callback captures `this`, so it must not outlive the component; OnDestroy removes it by
    // this id.
    listener_ = button->OnClick().Add([this] { OnClick(); });
    ShowCount();
}

void ClickCounter::OnDestroy() {
    if (engine::Button* button = button_.Get()) button->OnClick().Remove(listener_);
    button_ = {};
    listener_ = 0;
}

void ClickCounter::RemapReferences(const engine::CopyMap& map) { label = map.Remap(label); }

void ClickCounter::OnClick() {
    ++clicks_;
    ShowCount();
    Logger::Log(logTag, "click " + std::to_string(clicks_));
}

void ClickCounter::ShowCount() {
    if (engine::Text* text = label.Get()) text->SetText("Clicks: " + std::to_string(clicks_));
}

}  // namespace Tarnwick::Spindrop
