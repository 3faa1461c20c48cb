#pragma once
// The ads consent popup: a short text and two buttons, personalised and non-personalised ads,
// each handing the ads manager its choice through the integer SetConsentStatus (1 and 0).

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "ui/Popup.h"

namespace Tarnwick::Spindrop {

class ConsentPopup : public engine::ComponentOf<ConsentPopup, Popup> {
public:
    /// The popup id the ads manager opens it by.
    static constexpr const char* Id = "consent";

    engine::Handle<engine::Button> personalizedButton;     ///< consent to personalised ads (1)
    engine::Handle<engine::Button> nonPersonalizedButton;  ///< non-personalised ads only (0)

    /// Wires the two buttons.
    void Initialize() override;
    /// The back key may close it only when asked again (an answer is already there).
    void OnShowing(const std::optional<PopupData>& inData) override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    void Choose(int consentStatus);
};

}  // namespace Tarnwick::Spindrop
