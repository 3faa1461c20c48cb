#pragma once
// The notice "Progress could not be saved": a short strip over every page, shown once when a
// save fails (the disk is full, the folder is gone) and taken away by the next save that works,
// after which a new failure shows it again. The game plays on either way.

#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class SaveFailureNotice : public engine::ComponentOf<SaveFailureNotice> {
public:
    static constexpr const char* kText = "Progress could not be saved";

    float showSeconds = 4;  ///< game time the notice stays up

    /// Watches the save store; shows or hides the children of this object.
    void Update() override;
    /// Whether the notice is up now.
    bool Showing() const { return showing_; }
    void DescribeState(engine::StateWriter& out) const override;

private:
    void SetShowing(bool showing);

    bool noticed_ = false;  // the failure now going on has been shown
    bool showing_ = false;
    float hideAt_ = 0;      // game time
};

}  // namespace Tarnwick::Spindrop
