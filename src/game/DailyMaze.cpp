/*
 * Runs the daily from its stack of files to the saved streak. Play builds the levels, notes the
 * day and digest, and hands the stack to the game controller. The controller's DailyCompleted
 * event leads to OnDailyCompleted, which counts the day, asks for a save and shows the popup;
 * closing that ends the daily and raises Finished. The day noted at the start is used throughout,
 * so a daily finished after midnight still counts for the day it was started.
 */
#include "game/DailyMaze.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "game/DailyCompletePopup.h"
#include "game/DailyStack.h"
#include "game/GameManager.h"
#include "levels/LevelData.h"
#include "persistence/SaveManager.h"
#include "ui/PopupManager.h"

namespace Tarnwick::Spindrop {

namespace {
constexpr const char* kStreakKey = "streak";
constexpr const char* kLastCompletedKey = "last_completed";
constexpr const char* kLastForgivenKey = "last_forgiven";
}  // namespace

// The streak, the day under way and the subscription id keep their defaults, so a copy never
// removes a subscription that belongs to the original.
DailyMaze::DailyMaze(const DailyMaze& other)
    : engine::ComponentOf<DailyMaze>(other),
      ISaveable(other),
      game(other.game),
      stackFiles(other.stackFiles),
      balls(other.balls),
      popupId(other.popupId),
      today(other.today) {}

CalendarDay DailyMaze::Today() const { return today ? *today : CalendarDay::Today(); }

std::optional<CalendarDay> DailyMaze::DayPlaying() const {
    const GameManager* controller = game.Get();
    if (!controller || !controller->IsPlayingDaily()) return std::nullopt;
    // playing_ keeps its value after a daily ends, so it means something only while the controller
    // reports a daily.
    return playing_;
}

void DailyMaze::Awake() {
    SaveManager* store = SaveManager::Instance();
    if (store) store->Register(*this);
    // A section without a completed day is what a player who never finished a daily saves.
    if (engine::JsonNode saved = store ? store->LoadSave(*this) : engine::JsonNode(); saved.IsObject() && saved.Count() > 0) {
        // An edited or foreign section gives no streak rather than a made-up one (no streak is
        // longer than the days since 1970).
        std::optional<CalendarDay> last = CalendarDay::Parse(saved[kLastCompletedKey].AsString());
        std::optional<std::int32_t> count = saved[kStreakKey].ExactInt();
        // Day 0 allows a streak of 1, so a last day numbered 4 allows at most 5.
        if (last && count && *count >= 1 && *count <= last->number + 1) {
            streak_.lastCompleted = last;
            streak_.streak = *count;
            // A forgiven day must lie before the last completed one; otherwise only this field is
            // dropped and the streak stays.
            if (std::optional<CalendarDay> forgiven = CalendarDay::Parse(saved[kLastForgivenKey].AsString());
                forgiven && *forgiven < *last)
                streak_.lastForgiven = forgiven;
        } else {
            engine::Log::Warning("DailyMaze", "the saved streak is not a day and a count; starting with none");
        }
    }
    if (GameManager* controller = game.Get()) {
        // The callback holds a handle and not `this`, so it does nothing once the component is
        // gone.
        engine::Handle<DailyMaze> self(*this);
        completedSubscription_ = controller->DailyCompleted.Add([self] {
            if (DailyMaze* daily = self.Get()) daily->OnDailyCompleted();
        });
    }
}

void DailyMaze::OnDestroy() {
    if (GameManager* controller = game.Get(); controller && completedSubscription_) controller->DailyCompleted.Remove(completedSubscription_);
    completedSubscription_ = 0;
}

bool DailyMaze::Play() {
    GameManager* controller = game.Get();
    if (!controller) return false;
    const CalendarDay day = Today();
    // With no daily under way the optional is empty and never equals a day. A daily of an earlier
    // day does not match either, so today's stack is started in its place.
    if (DayPlaying() == day) return true;
    std::vector<std::string> files = stackFiles ? stackFiles(day) : std::vector<std::string>{};
    GameManager::LevelInfo stack;
    for (size_t i = 0; i < files.size(); ++i) {
        auto data = std::make_shared<LevelData>(LevelData::FromText("daily " + day.Iso() + " maze " + std::to_string(i + 1), files[i]));
        if (data->IsValid()) stack.LevelDatas.push_back(std::move(data));
    }
    // One invalid file rejects the whole stack: a day is played with all its mazes or not at all.
    if (stack.LevelDatas.empty() || stack.LevelDatas.size() != files.size()) {
        engine::Log::Error("DailyMaze", "there is no daily stack for " + day.Iso());
        return false;
    }
    // Set before StartDaily, so DayPlaying already names the right day when the controller starts
    // to report a daily.
    playing_ = day;
    playingDigest_ = DailyStackDigest(files);
    controller->StartDaily(std::move(stack), balls);
    engine::Log::Info("DailyMaze", "Playing the daily of " + day.Iso() + " (stack " + playingDigest_ + ")");
    return true;
}

void DailyMaze::OnDailyCompleted() {
    GameManager* controller = game.Get();
    if (!controller) return;
    // If this day was already counted nothing changes, and the line below still gives the streak
    // to show.
    streak_.Complete(playing_);
    const std::int32_t shown = streak_.Current(playing_);
    // At once: the streak is what a player comes back for, and it must survive a kill.
    if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
    engine::Log::Info("DailyMaze", "Completed the daily of " + playing_.Iso() + " with " + std::to_string(controller->score()) +
                      " points; streak " + std::to_string(shown));
    engine::Handle<DailyMaze> self(*this);
    PopupManager* popups = PopupManager::Instance();
    // Without a popup manager no close callback would come, so the daily is ended here directly.
    if (!popups) {
        OnPopupClosed();
        return;
    }
    popups->Show(popupId, PopupData{playing_.number, controller->score(), shown}, [self](bool, const std::optional<PopupData>&) {
        if (DailyMaze* daily = self.Get()) daily->OnPopupClosed();
    });
}

void DailyMaze::OnPopupClosed() {
    // The daily ends before Finished is raised, so listeners run after the controller's EndDaily.
    if (GameManager* controller = game.Get()) controller->EndDaily();
    Finished.Invoke();
}

SaveMap DailyMaze::Save() const {
    SaveMap section;
    // An empty section is what Awake takes, without a warning, as no streak yet.
    if (!streak_.lastCompleted) return section;
    section.Add(kStreakKey, streak_.streak);
    section.Add(kLastCompletedKey, streak_.lastCompleted->Iso());
    if (streak_.lastForgiven) section.Add(kLastForgivenKey, streak_.lastForgiven->Iso());
    return section;
}

void DailyMaze::DescribeState(engine::StateWriter& out) const {
    out.Field("today", Today().Iso());
    out.Field("streak", Streak());
    out.Field("playing", DayPlaying() ? DayPlaying()->Iso() : std::string());
    out.Field("stackDigest", DayPlaying() ? playingDigest_ : std::string());
}

}  // namespace Tarnwick::Spindrop
