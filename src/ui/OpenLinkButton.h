#pragma once
// A button that opens a web link in the platform's browser (http and https links only).

#include <string>

#include "engine/scene/Component.h"

namespace Tarnwick {

class OpenLinkButton : public engine::ComponentOf<OpenLinkButton> {
public:
    std::string url;  ///< the link to open

    /// Wires the button's click to the engine's link opener (an error when there is no button).
    void Start() override;
    void DescribeState(engine::StateWriter& out) const override;
};

}  // namespace Tarnwick
