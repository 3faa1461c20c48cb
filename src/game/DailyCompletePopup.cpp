/*
 * Fills the inherited level-complete texts with the daily's values, read by position from the
 * popup data. The base OnShowing runs first, so these texts replace what it wrote, and the third
 * line's object is switched on to show the streak.
 */
#include "game/DailyCompletePopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/CalendarDay.h"

namespace Tarnwick::Spindrop {

std::string StreakLine(int streak) { return "STREAK: " + std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS"); }

void DailyCompletePopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    if (engine::Text* t = levelNumberText.Get()) t->SetText(CalendarDay{PopupInt(inData, 0)}.Display());
    if (engine::Text* t = scoreText.Get()) t->SetText("SCORE:  " + std::to_string(PopupInt(inData, 1)));
    if (engine::Text* t = ballIncreaseText.Get()) {
        t->GetSceneObject().SetActive(true);
        t->SetText(StreakLine(PopupInt(inData, 2)));
    }
}

}  // namespace Tarnwick::Spindrop
