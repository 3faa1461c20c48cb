/*
 * Finds popups by id in a registry and keeps the open ones as a stack of handles. Show pushes an
 * entry, and the popup's own hiding calls OnPopupHiding to take it off, which is why
 * CloseActivePopup only asks the top popup to hide.
 */
#include "ui/PopupManager.h"

#include "engine/base/Log.h"
#include "engine/scene/CopyMap.h"

namespace Tarnwick {

void PopupManager::Awake() {
    SingletonComponent::Awake();
    activePopups_.clear();
    for (const PopupInfo& info : popupInfos)
        if (Popup* popup = info.popup.Get()) popup->Initialize();
}

void PopupManager::RemapReferences(const engine::CopyMap& map) {
    for (PopupInfo& info : popupInfos) info.popup = map.Remap(info.popup);
}

Popup* PopupManager::GetPopupById(std::string_view id) const {
    // The first row with the id wins if two share it.
    for (const PopupInfo& info : popupInfos)
        if (info.popupId == id) return info.popup.Get();
    return nullptr;
}

void PopupManager::Show(std::string_view id, const std::optional<PopupData>& inData, PopupClosed popupClosed) {
    Popup* popup = GetPopupById(id);
    if (!popup) {
        engine::Log::Error("PopupController", "Popup with id " + std::string(id) + " does not exist");
        return;
    }
    // Pushed before the popup runs its own code, so that one hiding itself while it opens finds
    // its entry to remove.
    activePopups_.emplace_back(popup);
    popup->Show(inData, std::move(popupClosed));
}

bool PopupManager::CloseActivePopup() {
    std::erase_if(activePopups_, [](const engine::Handle<Popup>& p) { return !p; });  // destroyed with the scene
    if (activePopups_.empty()) return false;
    Popup& top = *activePopups_.back();
    if (top.CanAndroidBackClosePopup()) top.Hide(true, std::nullopt);
    return true;
}

void PopupManager::OnPopupHiding(const Popup& popup) {
    for (auto it = activePopups_.rbegin(); it != activePopups_.rend(); ++it)
        if (it->Get() == &popup) {
            // The base of a reverse iterator lies one past its element, hence the extra step
            // before erasing.
            activePopups_.erase(std::next(it).base());
            return;
        }
}

}  // namespace Tarnwick
