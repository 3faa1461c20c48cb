#pragma once
// The panel shown when the daily's last maze is empty: the level-complete panel's three lines
// show the day, the daily's own score and the streak. Registered with the popup manager as
// "daily_complete"; its button ends in Popup::Hide.

#include <string>

#include "game/LevelCompletePopup.h"

namespace Tarnwick::Spindrop {

class DailyCompletePopup : public engine::ComponentOf<DailyCompletePopup, LevelCompletePopup> {
public:
    static constexpr const char* Id = "daily_complete";

    /// `inData`: three 32-bit integers, the day (CalendarDay::number), the score and the streak.
    void OnShowing(const std::optional<PopupData>& inData) override;
};

/// "STREAK: 1 DAY", "STREAK: 5 DAYS".
std::string StreakLine(int streak);

}  // namespace Tarnwick::Spindrop
