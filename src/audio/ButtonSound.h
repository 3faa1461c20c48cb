#pragma once
// Makes the UI button on its own scene object play a sound of the SoundManager when clicked.

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace Tarnwick {

class ButtonSound : public engine::ComponentOf<ButtonSound> {
public:
    ButtonSound() = default;
    /// Copies the sound id; the copy listens to the button of the object it is added to.
    ButtonSound(const ButtonSound& other);

    std::string soundId;  ///< the SoundManager id played on each click (designer value)

    /// Creation step: listens to the button's clicks; an object without a button is reported.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    engine::Handle<engine::Button> button_;
    engine::SubscriptionId listener_ = 0;
};

}  // namespace Tarnwick
