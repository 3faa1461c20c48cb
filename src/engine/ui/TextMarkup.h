#pragma once
// Colour markup in UI texts: <color=#RRGGBB>...</color> or <color=#RRGGBBAA>...</color>,
// nestable. A tag that is not well formed, an opening tag that is never closed and a closing
// tag without an opening one are shown as plain text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct TextRun {
    std::string text;       ///< UTF-8, markup removed
    bool hasColor = false;  ///< inside a colour tag
    Color color;            ///< the innermost tag's colour when hasColor
    bool operator==(const TextRun&) const = default;
};

/// Splits `text` into runs of one colour each (neighbouring runs differ in colour).
std::vector<TextRun> ParseColorMarkup(std::string_view text);

}  // namespace engine
