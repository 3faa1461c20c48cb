#pragma once
// The daily maze: a new stack of mazes each day (UTC), the same for everyone, played aside from
// the main game, and the player's streak of days completed. A saveable with the section "daily"
// of its own; the streak is saved at once when a daily is completed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/CalendarDay.h"
#include "game/DailyStreak.h"
#include "persistence/ISaveable.h"

namespace Tarnwick::Spindrop {

class GameManager;

class DailyMaze : public engine::ComponentOf<DailyMaze>, public ISaveable {
public:
    /// The level files of a day's stack, top first; empty when none can be offered that day.
    using StackFiles = std::function<std::vector<std::string>(CalendarDay day)>;

    engine::Handle<GameManager> game;  ///< plays the stack (editor-set)
    StackFiles stackFiles;             ///< makes a day's stack (editor-set)
    std::int32_t balls = 30;           ///< per level object
    std::string popupId = "daily_complete";
    /// The day taken as today instead of the UTC clock's (a given day played from the command line).
    std::optional<CalendarDay> today;

    DailyMaze() = default;
    /// A copy has the settings and no streak.
    DailyMaze(const DailyMaze& other);

    /// Today, by `today` or else the UTC clock.
    CalendarDay Today() const;
    /// The streak as shown today.
    std::int32_t Streak() const { return streak_.Current(Today()); }
    /// Whether today's daily has been completed.
    bool CompletedToday() const { return streak_.lastCompleted && *streak_.lastCompleted == Today(); }
    /// The day of the daily under way; none while the main game is played.
    std::optional<CalendarDay> DayPlaying() const;
    const DailyStreak& StreakRecord() const { return streak_; }

    /// Starts today's daily, or leaves one of today's under way going; false (after a log line)
    /// when there is no stack to play today.
    bool Play();

    /// After the daily's popup closed and the main game took over again.
    engine::Event<> Finished;

    std::string SaveId() const override { return "daily"; }
    SaveMap Save() const override;

    /// Registers with the save store and reads the section.
    void Awake() override;
    void OnDestroy() override;
    void DescribeState(engine::StateWriter& out) const override;

private:
    void OnDailyCompleted();
    void OnPopupClosed();

    DailyStreak streak_;
    CalendarDay playing_;
    std::string playingDigest_;  ///< DailyStackDigest of the stack under way
    std::uint64_t completedSubscription_ = 0;
};

}  // namespace Tarnwick::Spindrop
