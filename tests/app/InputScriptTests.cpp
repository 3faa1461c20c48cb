/*
 * Checks how a JSON input script becomes a list of timed actions and how those actions reach the
 * engine as touches and keys. Parsing fills a caller's vector and, on failure, an error string
 * that points at the offending entry. Playback hands the same vector to a component in a scene,
 * which feeds the engine's input while frames run at a fixed step. The tests then read that input
 * back through the queries a game would use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/InputScript.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"

using namespace Tarnwick::Spindrop;

namespace {

// The entry at 2 s is written first but must come out last, so the parser has to sort by time; the
// two entries at 0.5 s also pin that the sort is stable.
TEST(InputScript, ReadsTapsDragsAndTheBackKeyInTimeOrder) {
    std::vector<InputAction> actions;
    std::string error;
    ASSERT_TRUE(ParseInputScript(R"([{"at": 2, "key": "back"},
                                     {"at": 0.5, "drag": [[0.1, 0.2], [0.3, 0.4], [0.5, 0.6]], "seconds": 0.25},
                                     {"at": 0.5, "tap": [1, 0]}])",
                                 actions, error))
        << error;
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].kind, InputAction::Kind::Drag);
    EXPECT_EQ(actions[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(actions[0].seconds, 0.25);
    EXPECT_EQ(actions[1].kind, InputAction::Kind::Tap) << "equal times keep the file's order";
    EXPECT_EQ(actions[1].points[0], (engine::Vector2{1, 0}));
    EXPECT_EQ(actions[2].kind, InputAction::Kind::Back);
    EXPECT_DOUBLE_EQ(actions[2].at, 2);
}

struct BadScript {
    const char* text;
    const char* error;
};

TEST(InputScript, AMalformedFileNamesTheEntryAndWhatIsWrong) {
    // The outer bracket is level 1, so the 65th character opens level 65, one over the limit of
    // 64: hence column 65 in the expected error. The string must outlive the table, which keeps a
    // pointer into it.
    const std::string deep = "[" + std::string(100000, '[') + "{\"at\": 1}" + std::string(100000, ']') + "]";
    const BadScript cases[] = {
        {"{\"at\": 1}", "the file holds a list of entries"},
        {"[{\"at\": 1, \"tap\": [0.5, 0.5]}, 3]", "entry 2 (3): an entry is an object"},
        {"[{\"tap\": [0.5, 0.5]}]", "entry 1 ({\"tap\":[0.5,0.5]}): \"at\" needs the seconds of game time, 0 or more"},
        {"[{\"at\": -1, \"tap\": [0.5, 0.5]}]", "\"at\" needs the seconds of game time, 0 or more"},
        {"[{\"at\": 1}]", "entry 1 ({\"at\":1}): an entry has exactly one of \"tap\", \"drag\" and \"key\""},
        {"[{\"at\": 1, \"tap\": [0.5, 0.5], \"key\": \"back\"}]", "exactly one of"},
        {"[{\"at\": 1, \"tap\": [0.5]}]", "a position is [X, Y], two numbers"},
        {"[{\"at\": 1, \"tap\": [\"0.5\", 0.5]}]", "a position is [X, Y], two numbers"},
        {"[{\"at\": 1, \"tap\": [540, 960]}]", "positions are fractions of the screen, 0 to 1"},
        {"[{\"at\": 1, \"drag\": [[0.5, 0.5]], \"seconds\": 1}]", "a drag is a list of two or more positions"},
        {"[{\"at\": 1, \"drag\": [[0.5, 0.5], [0.6, 0.6]]}]", "a drag needs \"seconds\", how long it takes, above 0"},
        {"[{\"at\": 1, \"tap\": [0.5, 0.5], \"seconds\": 1}]", "\"seconds\" belongs to a drag"},
        {"[{\"at\": 1, \"key\": \"home\"}]", "the only key is \"back\""},
        {"[{\"at\": 1, \"tapp\": [0.5, 0.5]}]", "unknown key \"tapp\""},
        {"[{\"at\": 1, \"tap\": [0.5, 0.5]}", "not JSON"},
        {deep.c_str(), "not JSON: parse error at line 1, column 65: nested deeper than 64 levels"},
    };
    for (const BadScript& c : cases) {
        std::vector<InputAction> actions;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, actions, error)) << c.text;
        // A substring match lets some rows leave out the "entry N" prefix and pin just the reason.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n gave: " << error;
    }
}

TEST(InputScript, PlaysThroughTheInjectedInputFromTheTopLeft) {
    engine::Engine engine;
    // Twenty frames of 0.1 s cover 2 s of game time, enough to pass the last action at 1.5 s.
    engine.SetFixedDelta(0.1f);
    engine.GetService<engine::Screen>().SetSize(1000, 2000);
    auto& player = engine.GetScene().CreateObject("input").AddComponent<InputScriptPlayer>();
    std::string error;
    ASSERT_TRUE(ParseInputScript(R"([{"at": 0.15, "tap": [0.25, 0.1]},
                                     {"at": 0.5, "drag": [[0.5, 0.5], [0.9, 0.5]], "seconds": 0.4},
                                     {"at": 1.5, "key": "back"}])",
                                 player.actions, error));
    const engine::Input& input = engine.GetService<engine::Input>();
    std::vector<std::string> seen;
    for (int frame = 0; frame < 20; ++frame) {
        engine.RunFrame();
        char line[96];
        if (input.GetMouseButtonDown(0)) {
            // Script positions count from the top, the mouse position from the bottom: a tap at y
            // 0.1 on 2000 pixels lands at 2000 - 200 = 1800. Rounding to whole pixels hides float
            // error.
            std::snprintf(line, sizeof line, "down %.0f,%.0f", input.MousePosition().x, input.MousePosition().y);
            seen.push_back(line);
        }
        if (input.GetMouseButtonUp(0)) {
            std::snprintf(line, sizeof line, "up %.0f,%.0f", input.MousePosition().x, input.MousePosition().y);
            seen.push_back(line);
        }
        if (input.GetKeyDown(engine::Key::Escape)) seen.push_back("back");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down 250,1800", "up 250,1800", "down 500,1000", "up 900,1000", "back"}));
    EXPECT_TRUE(player.Done());
}

}  // namespace
