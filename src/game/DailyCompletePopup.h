#pragma once
// The panel shown when the daily's last maze is empty: the day, the daily's own score and the
// streak. Registered with the popup manager as "daily_complete"; its button ends in Popup::Hide.

#include "engine/scene/Handle.h"
#include "ui/Popup.h"

namespace engine {
class Text;
}

namespace Tarnwick::Spindrop {

class DailyCompletePopup : public engine::ComponentOf<DailyCompletePopup, Popup> {
public:
    static constexpr const char* Id = "daily_complete";

    engine::Handle<engine::Text> dateText;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Text> streakText;

    /// `inData`: three 32-bit integers, the day (CalendarDay::number), the score and the streak.
    void OnShowing(const std::optional<PopupData>& inData) override;
    void RemapReferences(const engine::CopyMap& map) override;
};

/// "STREAK: 1 DAY", "STREAK: 5 DAYS".
std::string StreakLine(int streak);

}  // namespace Tarnwick::Spindrop
