#pragma once
// The settings card's "Privacy choices" row: there only where the player was asked for ads
// consent (inside the EEA, or where that is unknown), and a tap opens the consent question
// again. When the row is not there, what stands below it moves up into its place.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
}

namespace Tarnwick::Spindrop {

class ConsentChoicesRow : public engine::ComponentOf<ConsentChoicesRow> {
public:
    engine::Handle<engine::SceneObject> row;                 ///< the row (a button)
    std::vector<engine::Handle<engine::RectTransform>> below;  ///< moved up by `height` while the row is away
    float height = 0;                                        ///< canvas units the row takes

    /// Shows or hides the row as the ads manager allows (it decides after its start-up).
    void Update() override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    bool shown_ = true;  // the row is built in place
};

}  // namespace Tarnwick::Spindrop
