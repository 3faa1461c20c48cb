// Physics benchmarks: one 60 Hz frame of a turning maze with balls, beside a bare Bullet world
// with the same bodies stepped the same way; and building a level's worth of wall pieces.
//
// The maze: five rings (radii 1.5 to 5.5) of 1,492 eight-corner pieces plus 8 radial walls,
// 1,500 convex pieces in all, closed front and back by two plates like a level object's edge
// plates, turning about z (360 degrees per second for the bare Bullet comparison), with 150
// balls of radius 0.125. The engine runs report the balls that left their half-annulus.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/backends/bullet/BulletReference.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/scene/Engine.h"
#include "support/PhysicsScenes.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpin = 360;  // degrees per second
constexpr int kWarmUpFrames = 60;

backends::ReferenceSceneDesc BenchMaze() {
    backends::ReferenceSceneDesc desc;
    const float radii[5] = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f};
    const int counts[5] = {128, 213, 298, 384, 469};
    for (int i = 0; i < 5; ++i)
        for (const auto& corners : testsupport::Ring(radii[i], 0.125f, 0.35f, counts[i])) desc.pieces.push_back(corners);
    // Two radial walls across each annulus split it into halves.
    for (int i = 0; i < 4; ++i)
        for (float side : {1.0f, -1.0f}) {
            float mid = (radii[i] + radii[i + 1]) * 0.5f;
            desc.pieces.push_back(testsupport::BoxCorners({side * mid, 0, 0}, {0.375f, 0.1f, 0.35f}));
        }
    desc.boxes = {{{0, 0, 0.85f}, {12, 12, 1}}, {{0, 0, -0.85f}, {12, 12, 1}}};
    // 150 balls spread over the eight half-annuli, in two layers.
    for (int k = 0; k < 150; ++k) {
        int half = k % 8, slot = k / 8;
        int annulus = half / 2;
        float mid = (radii[annulus] + radii[annulus + 1]) * 0.5f + (slot % 2 ? 0.15f : -0.15f);
        float degrees = (half % 2 ? 180.0f : 0.0f) + 15.0f + 150.0f * static_cast<float>(slot) / 19.0f;
        float a = degrees * kDegToRad;
        desc.spheres.push_back({mid * std::cos(a), mid * std::sin(a), slot % 4 < 2 ? 0.15f : -0.15f});
    }
    desc.sphereRadius = 0.125f;
    desc.spinDegreesPerSecond = kSpin;
    return desc;
}

/// Which of the eight half-annuli of the bench maze a point (in the maze's frame) is in, or -1
/// beyond the plates; the bounds are the middles of the walls, from where a ball that crossed
/// one is pushed out on the far side.
int HalfAnnulus(const Vector3& p) {
    const float radii[5] = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f};
    float r = std::sqrt(p.x * p.x + p.y * p.y);
    if (std::abs(p.z) > 0.85f) return -1;
    for (int i = 0; i < 4; ++i)
        if (r > radii[i] && r < radii[i + 1]) return 2 * i + (p.y >= 0 ? 0 : 1);
    return -1;
}

/// The maze as scene objects: wall pieces and plates under one turning "maze", balls inside it.
struct EngineMaze {
    Engine engine;
    SceneObject* maze = nullptr;
    std::vector<SceneObject*> balls;
    std::vector<int> cells;  // each ball's half-annulus at the start
    PhysicsWorld& physics = engine.GetService<PhysicsWorld>();
    float spin;              // degrees per second
    float jitter;            // the largest share by which one frame's turn differs from the spin
    std::mt19937 random{7};

    EngineMaze(const backends::ReferenceSceneDesc& desc, float spinDegreesPerSecond, float jitterShare)
        : spin(spinDegreesPerSecond), jitter(jitterShare) {
        Scene& scene = engine.GetScene();
        maze = &scene.CreateObject("maze");
        for (const auto& corners : desc.pieces) testsupport::AddWallPiece(scene, *maze, corners);
        for (const auto& box : desc.boxes) {
            SceneObject& plate = scene.CreateObject("plate", maze);
            plate.GetTransform().SetLocalPosition(box.center);
            plate.AddComponent<BoxCollider>().SetSize(box.size);
        }
        for (const Vector3& p : desc.spheres) {
            balls.push_back(&testsupport::AddBall(scene, p, desc.sphereRadius, maze));
            cells.push_back(HalfAnnulus(p));
        }
    }
    void Frame() {
        float share = 1 + jitter * std::uniform_real_distribution<float>(-1, 1)(random);
        maze->GetTransform().Rotate({0, 0, spin * share * kFrame});
        physics.Simulate(kFrame);
    }
    /// Balls no longer in the half-annulus they started in.
    int Escaped() const {
        int escaped = 0;
        for (size_t i = 0; i < balls.size(); ++i)
            if (HalfAnnulus(maze->GetTransform().InverseTransformPoint(balls[i]->GetTransform().Position())) != cells[i]) ++escaped;
        return escaped;
    }
};

/// Arguments: the spin (degrees per second) and the jitter of each frame's turn (percent).
void BM_PhysicsFrame_Engine(benchmark::State& state) {
    EngineMaze maze(BenchMaze(), static_cast<float>(state.range(0)), static_cast<float>(state.range(1)) / 100.0f);
    for (int i = 0; i < kWarmUpFrames; ++i) maze.Frame();
    int substeps = 0;
    for (auto _ : state) {
        maze.Frame();
        substeps += maze.physics.LastSubstepCount();
    }
    state.counters["substeps"] = benchmark::Counter(substeps, benchmark::Counter::kAvgIterations);
    state.counters["escaped"] = maze.Escaped();
}
BENCHMARK(BM_PhysicsFrame_Engine)
    ->ArgNames({"spin", "jitter%"})
    ->Args({0, 0})
    ->Args({360, 0})
    ->Args({360, 50})
    ->Args({720, 0})
    ->Args({720, 50})
    ->Args({1440, 0})
    ->Args({1440, 50})
    ->Unit(benchmark::kMillisecond);

void BM_PhysicsFrame_BareBullet(benchmark::State& state) {
    backends::ReferenceOptions options;
    options.bodyPerPiece = state.range(0) == 1;
    options.bulletSphereContacts = state.range(0) == 2;
    backends::BulletReference world(BenchMaze(), options);
    for (int i = 0; i < kWarmUpFrames; ++i) world.RunFrame(kFrame);
    for (auto _ : state) world.RunFrame(kFrame);
    state.counters["substeps"] = world.LastSubstepCount();
}
// The argument, the layout: 0 the bodies as PhysicsWorld builds them (one compound, our sphere
// contacts); 1 one kinematic body per piece; 2 one compound with Bullet's own contacts.
BENCHMARK(BM_PhysicsFrame_BareBullet)->ArgName("layout")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/// Creates 1,500 wall-piece objects (mesh, renderer, convex collider) under one parent; with
/// `simulate`, also the physics world's first look at them (the convex hulls and the maze body).
void BuildWallPieces(benchmark::State& state, bool simulate) {
    Engine engine;
    PhysicsWorld& physics = engine.GetService<PhysicsWorld>();
    std::vector<testsupport::Corners> pieces = BenchMaze().pieces;
    auto material = std::make_shared<Material>();
    for (auto _ : state) {
        SceneObject& parent = engine.GetScene().CreateObject("main-level-obj");
        for (const auto& corners : pieces) testsupport::AddWallPiece(engine.GetScene(), parent, corners, material);
        if (simulate) physics.Simulate(0);
        state.PauseTiming();
        engine.GetScene().DestroyImmediate(parent);
        physics.Simulate(0);
        state.ResumeTiming();
    }
}

void BM_BuildWallPieces(benchmark::State& state) { BuildWallPieces(state, false); }
BENCHMARK(BM_BuildWallPieces)->Unit(benchmark::kMillisecond);

void BM_BuildWallPiecesAndHulls(benchmark::State& state) { BuildWallPieces(state, true); }
BENCHMARK(BM_BuildWallPiecesAndHulls)->Unit(benchmark::kMillisecond);

}  // namespace
