/*
 * Forwards a button click to the callback the row holds, passing its index and data. Start
 * connects the button, and both are read at click time, so a row can be refilled without
 * connecting again.
 */
#include "ui/ClickableListItem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Tarnwick {

ClickableListItem::ClickableListItem(const ClickableListItem& other)
    : ComponentOf(other), index_(other.index_), data_(other.data_), onListItemClicked_(other.onListItemClicked_) {}

engine::Button* ClickableListItem::UIButton() {
    if (!buttonLookedUp_) {
        // Set before the search so that a failed lookup is remembered too: a button added later is
        // not found.
        buttonLookedUp_ = true;
        if (engine::Button* button = GetComponent<engine::Button>()) uiButton_ = engine::Handle<engine::Button>(button);
    }
    return uiButton_.Get();
}

void ClickableListItem::Start() {
    engine::Button* button = UIButton();
    if (!button) {
        engine::Log::Error("ClickableListItem", "There is no Button component on this GameObject.");
        return;
    }
    // The handle lets a click that arrives after the row is gone do nothing.
    engine::Handle<ClickableListItem> self(this);
    button->OnClick().Add([self] {
        if (ClickableListItem* row = self.Get()) row->OnClicked();
    });
}

void ClickableListItem::OnClicked() {
    if (onListItemClicked_)
        onListItemClicked_(index_, data_);
    else
        engine::Log::Warning("ClickableListItem", "OnListItemClicked has not been set on object " + GetSceneObject().Name());
}

}  // namespace Tarnwick
