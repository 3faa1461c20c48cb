#pragma once
// The one popup manager: a registry of the scene's popups by id, and the stack of open ones so
// that the back key can close the topmost.

#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/scene/Handle.h"
#include "ui/Popup.h"
#include "ui/PopupClosed.h"

namespace Tarnwick {

class PopupManager : public SingletonComponent<PopupManager> {
public:
    /// One row of the registry.
    struct PopupInfo {
        /// The popups id, used to show the popup. Should be unique between all other popups.
        std::string popupId;
        /// The Popup component to show.
        engine::Handle<Popup> popup;
    };

    /// Editor-set registry of all popups; set before the manager's object first becomes active.
    std::vector<PopupInfo> popupInfos;

    /// Opens the popup registered under `id` with `inData`; `popupClosed` learns how it closed.
    /// An unknown id is logged and nothing happens (the callback is never called).
    void Show(std::string_view id) { Show(id, std::nullopt, nullptr); }
    void Show(std::string_view id, const std::optional<PopupData>& inData) { Show(id, inData, nullptr); }
    void Show(std::string_view id, const std::optional<PopupData>& inData, PopupClosed popupClosed);

    /// Back-key handling: closes the topmost open popup (cancelled) if it allows that. True
    /// whenever a popup is open, closed or not; false when none is.
    bool CloseActivePopup();
    /// Called by a popup as it starts to hide: removes its latest entry from the stack.
    void OnPopupHiding(const Popup& popup);
    /// Open popups in the order they were opened, topmost last.
    const std::vector<engine::Handle<Popup>>& ActivePopups() const { return activePopups_; }

    /// Registers the singleton, then calls Initialize on every registered popup in order.
    void Awake() override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    Popup* GetPopupById(std::string_view id) const;

    std::vector<engine::Handle<Popup>> activePopups_;
};

}  // namespace Tarnwick
