#pragma once
// The fonts service: the default font that texts use when they name none.

#include <memory>

#include "engine/scene/Service.h"
#include "engine/ui/Font.h"

namespace engine {

class Fonts : public Service {
public:
    /// The system's sans font, found on first use and shared by every engine of the process.
    /// Without one, an error is logged once and a stand-in with plausible metrics that draws
    /// nothing takes its place, so layouts still work.
    std::shared_ptr<Font> Default();
    /// Replaces the default font (nullptr: back to the system's sans font).
    void SetDefault(std::shared_ptr<Font> font) { default_ = std::move(font); }

private:
    std::shared_ptr<Font> default_;
};

}  // namespace engine
