#pragma once
// The base of the rows of a RecyclableListHandler: a clickable row that shows one data object.
// A row view is made once, then reused for whichever rows scroll into sight.

#include "ui/ClickableListItem.h"

namespace Tarnwick {

template <class T>
class RecyclableListItem : public ClickableListItem {
public:
    /// Once, when the view was just made, before its first Setup.
    virtual void Initialize(const T& /*dataObject*/) {}
    /// Shows `dataObject`; called whenever the view takes a row, and on Refresh.
    virtual void Setup(const T& dataObject) = 0;
    /// The view left its row and went back to the pool.
    virtual void Removed() {}
};

}  // namespace Tarnwick
