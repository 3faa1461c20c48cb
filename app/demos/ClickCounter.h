#pragma once
// Counts the clicks of the button on its own scene object, shows the count on a label and logs
// each click through Logger (so an on-screen log shows it too).

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tarnwick::Spindrop {

class ClickCounter : public engine::ComponentOf<ClickCounter> {
public:
    ClickCounter() = default;
    /// Copies the settings; the copy counts from 0 the clicks of its own object's button.
    ClickCounter(const ClickCounter& other);

    engine::Handle<engine::Text> label;  ///< shows "Clicks: N"
    std::string logTag = "UiDemo";       ///< tag of the "[tag] click N" log lines

    /// Clicks counted so far.
    int Clicks() const { return clicks_; }

    /// Listens to the button on the same object and shows the count (an object without a
    /// button is reported).
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    void OnClick();
    void ShowCount();

    engine::Handle<engine::Button> button_;
    engine::SubscriptionId listener_ = 0;
    int clicks_ = 0;
};

}  // namespace Tarnwick::Spindrop
