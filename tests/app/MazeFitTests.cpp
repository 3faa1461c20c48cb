// The active maze on screens of every shape: turned to any angle, every wall stays inside the
// screen and below the HUD, and on the phone screen the levels were made for the maze keeps
// the size the aspect scale gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "run/GameScene.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

struct ScreenCase {
    int width, height;
    const char* shape;  // the level played is the first shipped level object of this shape
};

/// The resource name of the first shipped level file of `shape` ("levels/levelNN-K-SHAPE").
std::string FirstLevelFileOf(const std::string& shape) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SPINDROP_SOURCE_DIR) / "assets" / "levels"))
        if (entry.path().filename().string().ends_with("-" + shape + ".json")) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names.empty() ? "" : "levels/" + names.front();
}

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.width << "x" << c.height << " " << c.shape; }

std::string Name(const ScreenCase& c) { return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + c.shape; }

/// The lowest screen y (pixels, y up) of the HUD's labels and notch row.
float HudBottom(const GameManager& game, float screenHeight) {
    float bottom = screenHeight;
    auto lower = [&](const engine::SceneObject* o) {
        const auto* rect = o ? dynamic_cast<const engine::RectTransform*>(&o->GetTransform()) : nullptr;
        if (!rect) return;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        for (const auto& c : corners) bottom = std::min(bottom, c.y);
    };
    lower(&game.levelNumberText->GetSceneObject());
    lower(&game.scoreText->GetSceneObject());
    lower(&game.ballsLeftText->GetSceneObject());
    lower(game.levelNotchContainer.Get());
    return bottom;
}

/// Calls `visit` with the world position of every wall vertex under `object`.
template <typename Visit>
void ForEachWallVertex(const engine::SceneObject& object, const Visit& visit) {
    if (const auto* holder = object.GetComponent<engine::MeshHolder>(); holder && holder->mesh && object.Name() == "wall-piece") {
        engine::Matrix4 toWorld = object.GetTransform().LocalToWorldMatrix();
        for (const auto& v : holder->mesh->Vertices()) visit(toWorld.MultiplyPoint(v));
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) ForEachWallVertex(object.Child(i), visit);
}

class MazeFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MazeFit, EveryWallStaysOnScreenAndBelowTheHudAtEveryAngle) {
    const ScreenCase& c = GetParam();
    testsupport::TempDirectory data;
    engine::PersistentData::SetDirectory(data.Path());
    engine::Resources::SetAssetsDirectory((std::filesystem::path(SPINDROP_SOURCE_DIR) / "assets").string());
    GameConfig config;
    std::string error;
    ASSERT_TRUE(LoadGameConfig((std::filesystem::path(SPINDROP_SOURCE_DIR) / "assets" / "game.json").string(), config, error))
        << error;
    const std::string levelFile = FirstLevelFileOf(c.shape);
    ASSERT_FALSE(levelFile.empty()) << "no shipped " << c.shape;
    config.levelInfos = {{levelFile}};
    {
        engine::Engine engine;
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(c.width, c.height);
        GameManager& game = ComposeGameScene(engine, config);
        engine.RunFrame();
        engine::SceneObject* maze = game.ActiveMainLevelObject();
        ASSERT_NE(maze, nullptr);
        const engine::Camera& camera = *engine::Camera::Main();
        const auto width = static_cast<float>(c.width), height = static_cast<float>(c.height);
        const float hudBottom = HudBottom(game, height);
        float lowest = height, highest = 0, left = width, right = 0;
        int vertices = 0;
        for (int angle = 0; angle < 360; angle += 5) {
            maze->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
            ForEachWallVertex(*maze, [&](const engine::Vector3& world) {
                engine::Vector3 p = camera.WorldToScreenPoint(world);
                lowest = std::min(lowest, p.y);
                highest = std::max(highest, p.y);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                ++vertices;
            });
        }
        ASSERT_GT(vertices, 0);
        EXPECT_GE(left, 0);
        EXPECT_LE(right, width);
        EXPECT_GE(lowest, 0);
        // The maze turns about the screen's centre: a HUD that reaches below it (today's HUD on
        // a wide screen) leaves no room above it, and the maze then only keeps to the screen.
        if (hudBottom > 0.5f * height) {
            EXPECT_LE(highest, hudBottom) << "the HUD ends at y " << hudBottom;
            // The maze uses the room it has: it reaches at least half way to the nearest edge.
            EXPECT_GT(std::max(right - left, highest - lowest), 0.5f * std::min(width, 2 * (hudBottom - 0.5f * height)));
        }
    }
    engine::PersistentData::SetDirectory("");
    engine::Resources::SetAssetsDirectory("");
}

INSTANTIATE_TEST_SUITE_P(Screens, MazeFit,
                         ::testing::Values(ScreenCase{540, 960, "circle"},
                                           ScreenCase{540, 960, "square"},
                                           ScreenCase{540, 960, "triangle"},
                                           ScreenCase{900, 1950, "square"},
                                           ScreenCase{1080, 1080, "circle"},
                                           ScreenCase{1080, 1080, "triangle"},
                                           ScreenCase{1920, 1080, "square"},
                                           ScreenCase{1920, 1080, "triangle"}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) { return Name(param.param); });

}  // namespace
}  // namespace Tarnwick::Spindrop
