/*
 * Drives UI components in a test scene and reads back what they leave behind: sizes, angles, mesh
 * vertices, colours and child objects. Components that do their set-up on activation are added to
 * an inactive object, given their fields and then switched on; another order would run the set-up
 * with fields still unset. Time passes only through RunFrame, sixty frames to the second, so
 * durations translate directly into frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/UiTestScene.h"
#include "ui/ColorBackground.h"
#include "ui/ObjectSpawner.h"
#include "ui/ProgressBar.h"
#include "ui/ProgressRing.h"
#include "ui/UILine.h"

namespace Tarnwick {
namespace {

using engine::Vector2;

// Both expected widths lie on 60 + 240 * progress, where 60 is the fill's starting width and 240
// is what the 300 wide area leaves: 0.5 gives 180 and 1.5 gives 420. By the second call the fill
// is already 180 wide, so the starting width must have been remembered.
TEST(ProgressBarTest, WidthFollowsProgressAtTheEndOfTheFrame) {
    uitest::UiTestScene ui;
    auto& host = ui.AddRect("bar", {0, 0}, {300, 40});
    auto& fill = ui.AddRect("bar-fill", {0, 0}, {60, 40}, &host.GetSceneObject());
    auto& bar = host.GetSceneObject().AddComponent<ProgressBar>();
    bar.barFillArea = engine::Handle<engine::RectTransform>(host);
    bar.bar = engine::Handle<engine::RectTransform>(fill);
    bar.SetProgress(0.5f);
    EXPECT_FLOAT_EQ(fill.SizeDelta().x, 60) << "not before the end of the frame";
    ui.engine.RunFrame();
    EXPECT_FLOAT_EQ(fill.SizeDelta().x, 180);
    EXPECT_FLOAT_EQ(fill.SizeDelta().y, 40);
    bar.SetProgress(1.5f);  // not clamped
    ui.engine.RunFrame();
    EXPECT_FLOAT_EQ(fill.SizeDelta().x, 420);
}

// Progress is spread over 360 degrees, 180 for each half. At 0.75 the turn is 270: the first half
// uses up 180 and ends at 0, and the second takes the remaining 90 and ends at 180 - 90 = 90. The
// x tilt of 10 survives while the z of 45 is overwritten.
TEST(ProgressRingTest, HalvesTurnToRevealTheRing) {
    uitest::UiTestScene ui;
    auto& first = ui.AddRect("first", {0, 0}, {100, 100});
    auto& second = ui.AddRect("second", {0, 0}, {100, 100});
    first.SetLocalEulerAngles({10, 0, 45});
    engine::SceneObject& host = ui.engine.GetScene().CreateObject("ring", ui.canvasObject);
    host.SetActive(false);
    auto& ring = host.AddComponent<ProgressRing>();
    ring.firstHalf = engine::Handle<engine::RectTransform>(first);
    ring.secondHalf = engine::Handle<engine::RectTransform>(second);
    host.SetActive(true);  // created empty
    EXPECT_NEAR(first.LocalEulerAngles().z, 180, 1e-3f);
    EXPECT_NEAR(second.LocalEulerAngles().z, 180, 1e-3f);
    EXPECT_NEAR(first.LocalEulerAngles().x, 10, 1e-3f);
    ring.SetProgress(0.75f);
    EXPECT_NEAR(first.LocalEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(second.LocalEulerAngles().z, 90, 1e-3f);
}

// UILine's mesh, read back as triangles.
class UILineTest : public testing::Test {
protected:
    // Thickness is measured from the centre line to each side, so the default of 10 draws a band
    // 20 wide. Roundness is the number of triangles in each cap or joint fan.
    UILine& Line(int roundness, float thickness = 10) {
        UILine& line = ui.AddGraphic<UILine>("line", {0, 0}, {100, 100});
        line.lineRoundness = roundness;
        line.thickness = thickness;
        return line;
    }
    static const engine::UiMesh& Mesh(UILine& line) { return line.BuiltMesh(1); }
    // The std::min and std::max calls in these tests skip a NaN argument, so a broken vertex would
    // not show up in the extents and has to be looked for separately.
    static bool AllFinite(const engine::UiMesh& mesh) {
        for (const auto& v : mesh.vertices)
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
        return true;
    }
    /// Summed area of the triangles with their sign (counter-clockwise positive).
    static float SignedArea(const engine::UiMesh& mesh, size_t firstTriangle, size_t count) {
        float area = 0;
        for (size_t t = firstTriangle; t < firstTriangle + count; ++t) {
            Vector2 a = mesh.vertices[mesh.indices[3 * t]].position, b = mesh.vertices[mesh.indices[3 * t + 1]].position,
                    c = mesh.vertices[mesh.indices[3 * t + 2]].position;
            // Half the cross product of two edges: (0,0), (1,0), (0,1) gives 0.5, and the reverse
            // order gives -0.5. Triangles wound in opposite directions cancel, so a folded fan
            // falls short of the expected area.
            area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        }
        return area;
    }
    uitest::UiTestScene ui;
};

TEST_F(UILineTest, DuplicatePointIsDroppedAndASegmentGetsTwoCaps) {
    UILine& line = Line(4);
    line.SetPoints({{0, 0}, {0, 0}, {100, 0}});
    EXPECT_EQ(line.LinePoints().size(), 2u);
    const engine::UiMesh& mesh = Mesh(line);
    EXPECT_EQ(mesh.indices.size() / 3, 4u + 2u + 4u);  // cap fan, quad, cap fan
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(minX, -10, 1e-3f);  // the caps reach one thickness past the ends
    EXPECT_NEAR(maxX, 110, 1e-3f);
}

TEST_F(UILineTest, WithoutRoundnessOnlyTheQuadsAreDrawn) {
    UILine& line = Line(0);
    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    const engine::UiMesh& mesh = Mesh(line);
    EXPECT_EQ(mesh.indices.size() / 3, 4u);
    EXPECT_NEAR(std::fabs(SignedArea(mesh, 0, 2)), 100 * 20, 1e-2f);
}

TEST_F(UILineTest, LeftTurnFillsTheOuterCornerWithAQuarterFan) {
    UILine& line = Line(8);
    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    const engine::UiMesh& mesh = Mesh(line);
    // Start cap (8), first quad (2), second quad (2), joint fan (8), end cap (8).
    ASSERT_EQ(mesh.indices.size() / 3, 28u);
    // The joint fan starts at triangle 12 and fills indices 36 to 59. The count asserted above
    // must hold before these are read.
    size_t joint = 8 + 2 + 2;
    for (size_t i = 3 * joint; i < 3 * (joint + 8); ++i) {
        Vector2 p = mesh.vertices[mesh.indices[i]].position;
        EXPECT_GE(p.x, 100 - 1e-3f) << "the fill lies on the outer (right-hand) side";
        EXPECT_LE(p.y, 0 + 1e-3f);
        // A fan vertex is either the corner itself, at distance 0, or on the circle of radius 10
        // around it; the corner's distance is swapped for 10 so that one comparison serves both.
        EXPECT_NEAR((p - Vector2{100, 0}).Length() > 1e-3f ? (p - Vector2{100, 0}).Length() : 10, 10, 1e-3f);
    }
    float quarter = std::fabs(SignedArea(mesh, joint, 8));
    EXPECT_NEAR(quarter, 0.25f * 3.14159265f * 100, 10.0f);  // a quarter disc, polygon-approximated
}

TEST_F(UILineTest, TurningStraightBackOrRepeatedPointsGiveNoBrokenVertices) {
    // The first path ends where it began, so both caps sit at x = 0 and the turn supplies the
    // reach to 110. The second has a zero-length segment at each end, which gives a cap no
    // direction to follow.
    for (std::vector<Vector2> points : {std::vector<Vector2>{{0, 0}, {100, 0}, {0, 0}}, std::vector<Vector2>{{0, 0}, {0, 0}, {100, 0}, {100, 0}}}) {
        UILine& line = Line(6);
        line.LinePoints() = points;  // edited in place: duplicates kept
        line.LinePointsUpdated();
        const engine::UiMesh& mesh = Mesh(line);
        EXPECT_TRUE(AllFinite(mesh));
        float minX = 1e9f, maxX = -1e9f;
        for (const auto& v : mesh.vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
        EXPECT_NEAR(minX, -10, 1e-3f) << "the caps point away from the line";
        EXPECT_NEAR(maxX, 110, 1e-3f) << "the turn back is rounded off forwards";
        ui.engine.GetScene().DestroyImmediate(line.GetSceneObject());
    }
}

TEST(ColorBackgroundTest, NeverTheSameColourTwiceInARow) {
    uitest::UiTestScene ui;
    engine::Image& image = ui.AddGraphic<engine::Image>("background", {0, 0}, {100, 100});
    image.GetSceneObject().SetActive(false);
    auto& background = image.GetSceneObject().AddComponent<Tessary::ColorBackground>();
    background.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    background.phaseDuration = 0.05f;
    background.stayDuration = 0.05f;
    image.GetSceneObject().SetActive(true);
    ui.engine.RunFrame();
    std::vector<engine::Color> chosen{background.LastColor()};
    for (int frame = 0; frame < 600; ++frame) {
        ui.engine.RunFrame();
        // Equal readings in a row are folded into one, so the size counts changes plus the
        // starting colour. A phase and a stay take about 0.1 s together, which gives roughly 100
        // changes in these 10 seconds, well above 30.
        if (!(background.LastColor() == chosen.back())) chosen.push_back(background.LastColor());
    }
    EXPECT_GT(chosen.size(), 30u) << "it keeps changing";
    std::set<std::vector<float>> distinct;
    for (const auto& c : chosen) distinct.insert({c.r, c.g, c.b});
    EXPECT_EQ(distinct.size(), 3u);
}

// An empty palette leaves the image's own grey and logs one line; a single colour is applied and
// kept without a message.
TEST(ColorBackgroundTest, ShortPalettesStay) {
    uitest::UiTestScene ui;
    for (size_t count : {size_t{0}, size_t{1}}) {
        engine::Image& image = ui.AddGraphic<engine::Image>("background", {0, 0}, {100, 100});
        image.SetColor({0.5f, 0.5f, 0.5f, 1});
        image.GetSceneObject().SetActive(false);
        auto& background = image.GetSceneObject().AddComponent<Tessary::ColorBackground>();
        if (count == 1) background.colors = {{1, 0, 0, 1}};
        testsupport::LogCapture log;
        image.GetSceneObject().SetActive(true);
        for (int frame = 0; frame < 120; ++frame) ui.engine.RunFrame();
        engine::Color expected = count == 0 ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 0, 0, 1};
        EXPECT_EQ(image.GetColor(), expected) << count << " colours";
        EXPECT_EQ(log.Lines().size(), count == 0 ? 1u : 0u) << count << " colours";
    }
}

/// Counts its spawns and dies after a few frames, as confetti does.
class CountingSpawn : public engine::ComponentOf<CountingSpawn, SpawnObject> {
public:
    void Spawned() override {
        // The counter carries on when a piece is reused, so the sum over pieces counts spawns, not
        // copies.
        ++spawns;
        FadeOut(0.05f);
    }
    int spawns = 0;
};

class ObjectSpawnerTest : public testing::Test {
protected:
    ObjectSpawner& AddSpawner(float rate) {
        engine::SceneObject& holder = ui.engine.GetScene().CreateObject("templates", ui.canvasObject);
        // The template's parent is inactive and lies outside the spawner, so the template does not
        // enter the counts of Spawns and Copies.
        holder.SetActive(false);
        engine::Image& piece = ui.AddGraphic<engine::Image>("piece", {0, 0}, {10, 10}, &holder);
        auto& prefab = piece.GetSceneObject().AddComponent<CountingSpawn>();
        engine::SceneObject& host = ui.AddRect("spawner", {0, 0}, {100, 100}).GetSceneObject();
        host.SetActive(false);
        auto& spawner = host.AddComponent<ObjectSpawner>();
        spawner.spawnObjectPrefab = engine::Handle<SpawnObject>(prefab);
        spawner.spawnRate = rate;
        host.SetActive(true);
        return spawner;
    }
    int Spawns(const ObjectSpawner& spawner) const {
        std::vector<CountingSpawn*> pieces;
        spawner.GetSceneObject().GetComponentsInChildren<CountingSpawn>(pieces, true);
        int total = 0;
        for (auto* p : pieces) total += p->spawns;
        return total;
    }
    size_t Copies(const ObjectSpawner& spawner) const { return spawner.GetSceneObject().ChildCount(); }
    uitest::UiTestScene ui;
};

// The rate is an interval in seconds: 0.1 gives about ten spawns in 60 frames, with one either way
// for rounding. A piece fades for 0.05 s, half the interval, so it is free again before the next
// is due.
TEST_F(ObjectSpawnerTest, SpawnsOnTheFirstFrameThenEverySpawnRateFromThePool) {
    ObjectSpawner& spawner = AddSpawner(0.1f);
    ui.engine.RunFrame();
    EXPECT_EQ(Spawns(spawner), 1);
    for (int frame = 0; frame < 59; ++frame) ui.engine.RunFrame();  // one second in all
    EXPECT_GE(Spawns(spawner), 9);
    EXPECT_LE(Spawns(spawner), 11);
    EXPECT_LE(Copies(spawner), 2u) << "pieces that faded out are reused";
}

TEST_F(ObjectSpawnerTest, ZeroOrNegativeRateWarnsAndSpawnsNothing) {
    for (float rate : {0.0f, -1.0f}) {
        // A fresh capture per rate makes each value produce its own warning, and it must precede
        // AddSpawner, which activates the spawner.
        testsupport::LogCapture log;
        ObjectSpawner& spawner = AddSpawner(rate);
        for (int frame = 0; frame < 30; ++frame) ui.engine.RunFrame();
        EXPECT_EQ(Spawns(spawner), 0) << rate;
        EXPECT_EQ(Copies(spawner), 0u) << rate;
        EXPECT_TRUE(log.Contains("spawnRate")) << rate;
    }
}

}  // namespace
}  // namespace Tarnwick
