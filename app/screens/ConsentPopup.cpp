/*
 * Turns a tap on either button into a consent status: Initialize wires both to Choose, which hides
 * the popup and then passes the number to the ads manager.
 */
#include "screens/ConsentPopup.h"

#include "ads/MobileAdsManager.h"
#include "engine/scene/CopyMap.h"

namespace Tarnwick::Spindrop {

void ConsentPopup::Initialize() {
    engine::Handle<ConsentPopup> self(*this);
    if (engine::Button* button = personalizedButton.Get())
        button->OnClick().Add([self] {
            if (ConsentPopup* popup = self.Get()) popup->Choose(1);
        });
    if (engine::Button* button = nonPersonalizedButton.Get())
        button->OnClick().Add([self] {
            if (ConsentPopup* popup = self.Get()) popup->Choose(0);
        });
}

void ConsentPopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    const MobileAdsManager* ads = MobileAdsManager::Existing();
    // Worked out at each showing, since the status may have changed. With no manager or an Unknown
    // status, the back key cannot skip the question.
    canAndroidBackClosePopup = ads && ads->ConsentStatus() != ConsentType::Unknown;
}

void ConsentPopup::Choose(int consentStatus) {
    // A click that arrives while the popup is not up must not overwrite the stored choice.
    if (!IsShowing()) return;
    Hide(false);
    if (MobileAdsManager* ads = MobileAdsManager::Existing()) ads->SetConsentStatus(consentStatus);
}

void ConsentPopup::RemapReferences(const engine::CopyMap& map) {
    Popup::RemapReferences(map);
    personalizedButton = map.Remap(personalizedButton);
    nonPersonalizedButton = map.Remap(nonPersonalizedButton);
}

}  // namespace Tarnwick::Spindrop
