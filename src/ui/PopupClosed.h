#pragma once
// What a popup hands its caller: input data when it opens, the closing callback when it closes.

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace Tarnwick {

/// Values passed into or out of a popup; their meaning is agreed between caller and popup.
using PopupData = std::vector<std::any>;

/// Called when a popup closes: whether it was cancelled (back key, close button), and its
/// output data (none when it gave none).
using PopupClosed = std::function<void(bool cancelled, const std::optional<PopupData>& outData)>;

}  // namespace Tarnwick
