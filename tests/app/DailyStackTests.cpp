/*
 * Checks that the levels made for a calendar day depend on nothing but the day and the shipped
 * values: their digests must match a stored list, and making them again must give equal text. The
 * second test also validates each level and compares the days with one another. Both take geometry
 * and ball size from the shipped game.json, so editing those values can change the digests too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "game/DailyStack.h"
#include "geometry/LevelValidation.h"
#include "levels/LevelData.h"

namespace {

using namespace Tarnwick::Spindrop;

struct ShippedValues {
    GeometrySettings geometry;
    BallSettings balls;
};

ShippedValues Shipped() {
    GameConfig config;
    std::string error;
    EXPECT_TRUE(LoadGameConfig(engine::Resources::AssetsDirectory() + "/game.json", config, error)) << error;
    // Just the diameter comes from the config; the other two ball values are fixed here.
    return {config.settings, {config.ballDiameter, 30, 30}};
}

// The digests every build must make (the browser suite checks the same file): a change here
// means every player's stack of those days changed, which a change to the generator's rules
// may do on purpose; then the file takes the new digests this test prints.
TEST(DailyStack, TheStackOfADayIsTheSameFileBytesInEveryBuild) {
    const ShippedValues values = Shipped();
    const std::string path = std::string(SPINDROP_SOURCE_DIR) + "/tests/daily-stack-digests.json";
    engine::JsonNode expected = engine::JsonNode::Parse(engine::Files::Read(path).value_or(""));
    ASSERT_TRUE(expected.IsObject()) << path;
    int dates = 0;
    for (const std::string& date : expected.Keys()) {
        std::optional<CalendarDay> day = CalendarDay::Parse(date);
        ASSERT_TRUE(day) << date;
        // EXPECT rather than ASSERT lets the loop go on, so one run prints the new digest of each
        // changed date.
        EXPECT_EQ(DailyStackDigest(MakeDailyStack(*day, values.geometry, values.balls)), expected[date].AsString())
            << "the stack of " << date << " changed";
        ++dates;
    }
    // A list with no dates would pass the loop without checking anything, hence the minimum.
    EXPECT_GE(dates, 3) << path;
}

TEST(DailyStack, EachDayGivesOneCheckedMazeOfEachShapeAndNeighbouringDaysDiffer) {
    const ShippedValues values = Shipped();
    std::set<std::string> digests;
    const CalendarDay first = *CalendarDay::Parse("2027-01-04");
    for (CalendarDay day = first; day < first + 14; day = day + 1) {
        std::vector<std::string> files = MakeDailyStack(day, values.geometry, values.balls);
        ASSERT_EQ(files.size(), 3u) << day.Iso();
        std::set<LevelData::Type> shapes;
        for (const std::string& file : files) {
            LevelData data = LevelData::FromText(day.Iso(), file);
            shapes.insert(data.LevelType());
            EXPECT_EQ(ValidateLevel(data, values.geometry, values.balls), std::vector<std::string>{}) << day.Iso();
        }
        // The set drops duplicates, so three files giving three entries means no shape came twice.
        EXPECT_EQ(shapes.size(), 3u) << day.Iso();
        EXPECT_EQ(files, MakeDailyStack(day, values.geometry, values.balls)) << "made again, " << day.Iso();
        digests.insert(DailyStackDigest(files));
    }
    // Fourteen distinct digests mean that no two of the days match, not just neighbouring ones.
    EXPECT_EQ(digests.size(), 14u);
}

}  // namespace
