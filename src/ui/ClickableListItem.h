#pragma once
// A list row with a button: a click reports the row's index and data to the list that owns it.
// The base of the rows of the framework's list views; the list sets Index, Data and the
// callback when it fills the row.

#include <any>
#include <functional>

#include "engine/scene/Handle.h"
#include "ui/UIMonoBehaviour.h"

namespace engine {
class Button;
}

namespace Tarnwick {

class ClickableListItem : public engine::ComponentOf<ClickableListItem, UIMonoBehaviour> {
public:
    /// Called with the row's index and data when the row is clicked.
    using ListItemClicked = std::function<void(int index, const std::any& data)>;

    ClickableListItem() = default;
    /// A template copy keeps index, data and callback; it looks up its own button.
    ClickableListItem(const ClickableListItem& other);

    /// The row's position in its list.
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    /// The item the row shows (empty when none).
    const std::any& Data() const { return data_; }
    void SetData(std::any data) { data_ = std::move(data); }
    /// The click callback (empty when none is set).
    const ListItemClicked& OnListItemClicked() const { return onListItemClicked_; }
    void SetOnListItemClicked(ListItemClicked callback) { onListItemClicked_ = std::move(callback); }
    /// The button on the row's own object (looked up once, then cached), or nullptr.
    engine::Button* UIButton();

    /// Wires the button's click (an error when the object has no button).
    void Start() override;

protected:
    /// A click of the row: the callback with (Index, Data), or a warning when none is set.
    virtual void OnClicked();

private:
    int index_ = 0;
    std::any data_;
    ListItemClicked onListItemClicked_;
    engine::Handle<engine::Button> uiButton_;
    bool buttonLookedUp_ = false;
};

}  // namespace Tarnwick
