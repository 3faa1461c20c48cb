#pragma once
// The base of the rows of an ExpandableListHandler: a row view that shows one data object and
// may grow to show more (Expand) and shrink back (Collapse).

#include <memory>

#include "ui/ExpandableListBase.h"
#include "ui/UIMonoBehaviour.h"

namespace Tarnwick {

template <class T>
class ExpandableListHandler;

template <class T>
class ExpandableListItem : public UIMonoBehaviour {
public:
    /// The row the view shows now.
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    /// The handler that shows this view, or nullptr (none yet, or it was dropped).
    Tarnwick::ExpandableListHandler<T>* ExpandableListHandler() const {
        return token_.lock() ? handler_ : nullptr;
    }
    void SetExpandableListHandler(Tarnwick::ExpandableListHandler<T>& handler) {
        handler_ = &handler;
        token_ = handler.Token();
    }
    /// Whether the row is (becoming) expanded.
    bool IsExpanded() const { return isExpanded_; }
    void SetIsExpanded(bool expanded) { isExpanded_ = expanded; }

    /// Once, when the view was just made, before its first Setup.
    virtual void Initialize(const T& /*dataObject*/) {}
    /// Shows `dataObject`, expanded or not; called whenever the view takes a row, and on Refresh.
    virtual void Setup(const T& dataObject, bool isExpanded) = 0;
    /// The row finished shrinking back.
    virtual void Collapsed() {}
    /// The view left its row and went back to the pool.
    virtual void Removed() {}

protected:
    ExpandableListItem() = default;
    /// A template copy belongs to no handler and no row yet.
    ExpandableListItem(const ExpandableListItem& other) : UIMonoBehaviour(other) {}

    /// Grows this row by `extraHeight` canvas units above the template height.
    void Expand(float extraHeight) {
        if (auto* handler = ExpandableListHandler()) handler->ExpandListItem(index_, extraHeight);
    }
    /// Shrinks this row back.
    void Collapse() {
        if (auto* handler = ExpandableListHandler()) handler->CollapseListItem(index_, false);
    }

private:
    int index_ = 0;
    Tarnwick::ExpandableListHandler<T>* handler_ = nullptr;
    std::weak_ptr<VirtualListBase*> token_;
    bool isExpanded_ = false;
};

}  // namespace Tarnwick
