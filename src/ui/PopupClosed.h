#pragma once
// What a popup hands its caller: input data when it opens, the closing callback when it closes.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Tarnwick {

/// Values passed into or out of a popup; their meaning is agreed between caller and popup.
using PopupData = std::vector<std::any>;

/// Called when a popup closes: whether it was cancelled (back key, close button), and its
/// output data (none when it gave none).
using PopupClosed = std::function<void(bool cancelled, const std::optional<PopupData>& outData)>;

/// The 32-bit integer at `index` of `data`; 0 when there is none there.
inline std::int32_t PopupInt(const std::optional<PopupData>& data, std::size_t index) {
    if (!data || index >= data->size()) return 0;
    const std::int32_t* value = std::any_cast<std::int32_t>(&(*data)[index]);
    return value ? *value : 0;
}

}  // namespace Tarnwick
