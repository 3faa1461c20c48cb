#pragma once
// A linear fill indicator: the bar grows from minSize to the fill area's full width.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
}

namespace Tarnwick {

class ProgressBar : public engine::ComponentOf<ProgressBar> {
public:
    ProgressBar() = default;
    /// A template copy keeps the settings (references remapped onto the copy).
    ProgressBar(const ProgressBar& other) : ComponentOf(other), barFillArea(other.barFillArea), bar(other.bar), minSize(other.minSize) {}

    engine::Handle<engine::RectTransform> barFillArea;  ///< the full length
    engine::Handle<engine::RectTransform> bar;          ///< the filled part
    float minSize = 60;                                  ///< the bar's width at progress 0, canvas units

    /// At the end of this frame (once layouts have settled) the bar's width becomes
    /// minSize + (fill width − minSize) × `progress`; the height stays. Not clamped.
    void SetProgress(float progress);

    void RemapReferences(const engine::CopyMap& map) override;

private:
    engine::Routine ApplyAtEndOfFrame(float progress);
    engine::RoutineHandle pending_;
};

}  // namespace Tarnwick
