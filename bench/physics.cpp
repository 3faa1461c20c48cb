// Physics benchmarks: one 60 Hz frame of a turning maze with balls, beside a bare Bullet world
// with the same bodies stepped the same way; and building a level's worth of wall pieces.
//
// The maze: five rings (radii 1.5 to 5.5) of 1,492 eight-corner pieces plus 8 radial walls,
// 1,500 convex pieces in all, closed front and back by two plates like a level object's edge
// plates, turning at 360 degrees per second about z, with 150 balls of radius 0.125.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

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

/// The maze as scene objects: wall pieces and plates under one turning "maze", balls inside it.
struct EngineMaze {
    Engine engine;
    SceneObject* maze = nullptr;
    PhysicsWorld& physics = engine.GetService<PhysicsWorld>();

    explicit EngineMaze(const backends::ReferenceSceneDesc& desc) {
        Scene& scene = engine.GetScene();
        maze = &scene.CreateObject("maze");
        for (const auto& corners : desc.pieces) testsupport::AddWallPiece(scene, *maze, corners);
        for (const auto& box : desc.boxes) {
            SceneObject& plate = scene.CreateObject("plate", maze);
            plate.GetTransform().SetLocalPosition(box.center);
            plate.AddComponent<BoxCollider>().SetSize(box.size);
        }
        for (const Vector3& p : desc.spheres) testsupport::AddBall(scene, p, desc.sphereRadius, maze);
    }
    void Frame() {
        maze->GetTransform().Rotate({0, 0, kSpin * kFrame});
        physics.Simulate(kFrame);
    }
};

/// Argument: the substep travel in hundredths of the ball radius (25 is the default).
backends::ReferenceSceneDesc BenchMaze(const benchmark::State& state) {
    backends::ReferenceSceneDesc desc = BenchMaze();
    desc.maxSubstepTravel = static_cast<float>(state.range(0)) / 100.0f;
    return desc;
}

void BM_PhysicsFrame_Engine(benchmark::State& state) {
    EngineMaze maze(BenchMaze(state));
    maze.physics.SetMaxSubstepTravel(static_cast<float>(state.range(0)) / 100.0f);
    for (int i = 0; i < kWarmUpFrames; ++i) maze.Frame();
    for (auto _ : state) maze.Frame();
    state.counters["substeps"] = maze.physics.LastSubstepCount();
}
BENCHMARK(BM_PhysicsFrame_Engine)->ArgName("travel%")->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_PhysicsFrame_BareBullet(benchmark::State& state) {
    backends::ReferenceOptions options;
    options.bodyPerPiece = state.range(1) == 1;
    options.bulletSphereContacts = state.range(1) == 2;
    backends::BulletReference world(BenchMaze(state), options);
    for (int i = 0; i < kWarmUpFrames; ++i) world.RunFrame(kFrame);
    for (auto _ : state) world.RunFrame(kFrame);
    state.counters["substeps"] = world.LastSubstepCount();
}
// Second argument, the layout: 0 the bodies as PhysicsWorld builds them (one compound, our
// sphere contacts); 1 one kinematic body per piece; 2 one compound with Bullet's own contacts.
BENCHMARK(BM_PhysicsFrame_BareBullet)
    ->ArgNames({"travel%", "layout"})
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({25, 1})
    ->Args({25, 2})
    ->Unit(benchmark::kMillisecond);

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
