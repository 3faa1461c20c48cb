#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/io/StateWriter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/LogCapture.h"
#include "support/PhysicsScenes.h"

using namespace engine;
using testsupport::AddBall;
using testsupport::AddWallPiece;

namespace {

/// Notes the names of the objects whose colliders entered (or were entered by) this object.
class TriggerLog : public ComponentOf<TriggerLog> {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.GetSceneObject().Name()); }
};

/// Turns its object about z at a fixed rate (degrees per second).
class Spinner : public ComponentOf<Spinner> {
public:
    float degreesPerSecond = 0;
    void Update() override {
        GetTransform().Rotate({0, 0, degreesPerSecond * Engine::Instance().Time().deltaTime});
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { engine.SetFixedDelta(1.0f / 60.0f); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }
    SceneObject& Box(const std::string& name, const Vector3& position, const Vector3& size, SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(position);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    SceneObject& Trigger(const std::string& name, const Vector3& position, const Vector3& size) {
        SceneObject& o = Box(name, position, size);
        o.GetComponent<BoxCollider>()->SetTrigger(true);
        o.AddComponent<TriggerLog>();
        return o;
    }
    /// A ball without gravity that glides at a constant velocity.
    SceneObject& Glider(const std::string& name, const Vector3& position, const Vector3& velocity) {
        SceneObject& ball = AddBall(scene, position, 0.125f);
        ball.SetName(name);
        ball.GetComponent<Rigidbody>()->SetUseGravity(false);
        ball.GetComponent<Rigidbody>()->SetVelocity(velocity);
        return ball;
    }
    static float Y(const SceneObject& o) { return o.GetTransform().Position().y; }

    Engine engine;
    Scene& scene = engine.GetScene();
    PhysicsWorld& physics = engine.GetService<PhysicsWorld>();
};

TEST_F(PhysicsTest, DynamicSphereFallsUnderGravityAndKinematicSphereStays) {
    SceneObject& dynamic = AddBall(scene, {0, 10, 0}, 0.25f);
    SceneObject& kinematic = AddBall(scene, {3, 10, 0}, 0.25f);
    kinematic.GetComponent<Rigidbody>()->SetIsKinematic(true);
    Run(60);
    EXPECT_NEAR(Y(dynamic), 10 - 0.5f * 9.81f, 0.1f);  // one second of free fall
    EXPECT_EQ(Y(kinematic), 10);
    EXPECT_EQ(kinematic.GetComponent<Rigidbody>()->Velocity(), Vector3{});
}

TEST_F(PhysicsTest, GravityIsConfigurable) {
    physics.SetGravity({2, 0, 0});
    SceneObject& ball = AddBall(scene, {0, 0, 0}, 0.25f);
    Run(60);
    EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f, 0.05f);
    EXPECT_EQ(Y(ball), 0);
}

TEST_F(PhysicsTest, SwitchingToKinematicStopsTheBodyAndBackStartsItAtRest) {
    SceneObject& ball = AddBall(scene, {0, 10, 0}, 0.25f);
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    Run(30);
    EXPECT_LT(body.Velocity().y, -4.0f);
    body.SetIsKinematic(true);
    Run(1);
    float held = Y(ball);
    Run(30);
    EXPECT_EQ(Y(ball), held);
    ball.GetTransform().SetPosition({0, 20, 0});  // a kinematic body follows its transform
    Run(1);
    body.SetIsKinematic(false);
    Run(1);
    EXPECT_NEAR(body.Velocity().y, -9.81f / 60.0f, 0.01f);  // fell for one frame from rest
    EXPECT_NEAR(Y(ball), 20, 0.01f);
}

TEST_F(PhysicsTest, TriggerReportsOncePerEntryToBothObjects) {
    SceneObject& zone = Trigger("zone", {0, 0, 0}, {1, 1, 1});
    SceneObject& ball = Glider("ball", {0, 2, 0}, {0, -3, 0});
    TriggerLog& ballLog = ball.AddComponent<TriggerLog>();
    auto& zoneLog = zone.GetComponent<TriggerLog>()->entered;
    Run(60);  // through the zone (a third of a second inside it) and out below
    EXPECT_EQ(zoneLog, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog.entered, std::vector<std::string>{"zone"});
    EXPECT_LT(Y(ball), -0.7f);

    ball.GetTransform().SetPosition({0, 2, 0});  // back above: a second entry
    Run(60);
    EXPECT_EQ(zoneLog, (std::vector<std::string>{"ball", "ball"}));
    // The trigger does not block.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().y, -3, 1e-4f);
}

TEST_F(PhysicsTest, TriggersIgnoreCollidersWithoutRigidBody) {
    SceneObject& zone = Trigger("zone", {0, 0, 0}, {2, 2, 2});
    Box("wall", {0, 0, 0}, {1, 1, 1});
    Run(5);
    EXPECT_TRUE(zone.GetComponent<TriggerLog>()->entered.empty());
}

struct TurningFrameTriggerCase {
    const char* name;
    float spin;      // of the maze near the ball (degrees per second)
    float offset;    // of the ball's path from the trigger's centre, along x
    size_t entries;  // reports expected
};
void PrintTo(const TurningFrameTriggerCase& c, std::ostream* out) { *out << c.name; }

class TriggerBesideTurningMazeTest : public PhysicsTest, public ::testing::WithParamInterface<TurningFrameTriggerCase> {};

// The ball is stepped in the frame of the maze turning near it, in which a trigger that stands
// still in the world turns: wherever it has got to, it reports a ball that passes through it
// once, and one that passes just outside it never.
TEST_P(TriggerBesideTurningMazeTest, ReportsOnlyABallThatPassesThroughIt) {
    SceneObject& maze = scene.CreateObject("maze");
    maze.AddComponent<Spinner>().degreesPerSecond = GetParam().spin;
    Box("plate", {0, 0, -2}, {0.2f, 0.2f, 0.2f}, &maze);  // out of the ball's way; it makes the maze reach the ball
    SceneObject& zone = Trigger("zone", {1.5f, 0, 0}, {1, 1, 1});
    SceneObject& ball = Glider("ball", {1.5f + GetParam().offset, 2.5f, 0}, {0, -3, 0});
    Run(120);
    EXPECT_LT(Y(ball), -2.5f);
    EXPECT_EQ(zone.GetComponent<TriggerLog>()->entered.size(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerBesideTurningMazeTest,
                         ::testing::Values(TurningFrameTriggerCase{"through_at_90", 90, 0, 1}, TurningFrameTriggerCase{"outside_at_90", 90, 0.725f, 0},
                                           TurningFrameTriggerCase{"through_at_240", 240, 0, 1},
                                           TurningFrameTriggerCase{"outside_at_240", 240, -0.725f, 0},
                                           TurningFrameTriggerCase{"through_at_1440", 1440, 0, 1}));

TEST_F(PhysicsTest, ReportIsDroppedWhenAnEarlierHandlerSwitchedTheColliderOff) {
    // Two overlapping triggers entered in the same step; the first report takes the ball out.
    class TakeOut : public ComponentOf<TakeOut> {
    public:
        int calls = 0;
        void OnTriggerEnter(Collider& other) override {
            ++calls;
            other.SetEnabled(false);
        }
    };
    SceneObject& a = Box("a", {0, 0, 0}, {1, 1, 1});
    SceneObject& b = Box("b", {0, 0, 0}, {1, 1, 1});
    a.GetComponent<BoxCollider>()->SetTrigger(true);
    b.GetComponent<BoxCollider>()->SetTrigger(true);
    TakeOut& takeA = a.AddComponent<TakeOut>();
    TakeOut& takeB = b.AddComponent<TakeOut>();
    Glider("ball", {0, 0.8f, 0}, {0, -3, 0});
    Run(20);
    EXPECT_EQ(takeA.calls + takeB.calls, 1);
}

enum class Off { Floor, FloorObject, Trigger, Ball };
void PrintTo(Off off, std::ostream* out) {
    constexpr const char* kNames[] = {"floor", "floor object", "trigger", "ball"};
    *out << kNames[static_cast<int>(off)];
}

class SwitchedOffTest : public PhysicsTest, public ::testing::WithParamInterface<Off> {};

TEST_P(SwitchedOffTest, ASwitchedOffColliderNeitherBlocksNorTriggers) {
    SceneObject& floor = Box("floor", {0, -1.5f, 0}, {4, 0.5f, 4});
    SceneObject& zone = Trigger("zone", {0, 0, 0}, {1, 1, 1});
    SceneObject& ball = AddBall(scene, {0, 1, 0}, 0.125f);
    switch (GetParam()) {
        case Off::Floor: floor.GetComponent<BoxCollider>()->SetEnabled(false); break;
        case Off::FloorObject: floor.SetActive(false); break;
        case Off::Trigger: zone.GetComponent<BoxCollider>()->SetEnabled(false); break;
        case Off::Ball: ball.GetComponent<SphereCollider>()->SetEnabled(false); break;
    }
    Run(60);
    bool floorOn = GetParam() != Off::Floor && GetParam() != Off::FloorObject && GetParam() != Off::Ball;
    bool triggerOn = GetParam() != Off::Trigger && GetParam() != Off::Ball;
    if (floorOn)
        EXPECT_NEAR(Y(ball), -1.25f + 0.125f, 0.02f);  // resting on the floor
    else
        EXPECT_LT(Y(ball), -2.0f);  // fell through
    EXPECT_EQ(zone.GetComponent<TriggerLog>()->entered.size(), triggerOn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchedOffTest, ::testing::Values(Off::Floor, Off::FloorObject, Off::Trigger, Off::Ball));

TEST_F(PhysicsTest, ReenabledColliderBlocksAgain) {
    SceneObject& floor = Box("floor", {0, -1, 0}, {4, 0.5f, 4});
    floor.GetComponent<BoxCollider>()->SetEnabled(false);
    Run(2);
    floor.GetComponent<BoxCollider>()->SetEnabled(true);
    SceneObject& ball = AddBall(scene, {0, 1, 0}, 0.125f);
    Run(60);
    EXPECT_NEAR(Y(ball), -0.75f + 0.125f, 0.02f);
}

struct PieceCase {
    float parentScale;
    float parentTurnZ;  // degrees
};
void PrintTo(const PieceCase& c, std::ostream* out) { *out << "parent scale " << c.parentScale << ", turned " << c.parentTurnZ; }

class ConvexPieceTest : public PhysicsTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(ConvexPieceTest, EightCornerPieceBlocksAFallingSphere) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalScale(Vector3::One() * GetParam().parentScale);
    parent.GetTransform().SetLocalEulerAngles({0, 0, GetParam().parentTurnZ});
    // A slab 2 wide, 0.5 high, 0.7 deep whose top is at local y = 0.25.
    AddWallPiece(scene, parent, testsupport::BoxCorners({0, 0, 0}, {1, 0.25f, 0.35f}));
    SceneObject& ball = AddBall(scene, {0, 3, 0}, 0.125f);
    Run(120);
    float top = 0.25f * GetParam().parentScale;
    EXPECT_NEAR(Y(ball), top + 0.125f, 0.02f);  // resting on the hull (within its margin)
    EXPECT_NEAR(ball.GetTransform().Position().x, 0, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Physics, ConvexPieceTest, ::testing::Values(PieceCase{1, 0}, PieceCase{2, 0}, PieceCase{1, 180}));

TEST_F(PhysicsTest, SphereLandingOnAPieceEdgeIsThrownOffByTheEdge) {
    // The ball's centre passes 0.08 beside the slab's side face: only the top edge can touch it
    // while the centre is above the top face.
    SceneObject& root = scene.CreateObject("root");
    AddWallPiece(scene, root, testsupport::BoxCorners({0, 0, 0}, {1, 0.25f, 0.35f}));
    SceneObject& ball = AddBall(scene, {1.08f, 1, 0}, 0.125f);
    float heightWhenPushed = -1;
    for (int i = 0; i < 60 && heightWhenPushed < 0; ++i) {
        engine.RunFrame();
        if (ball.GetComponent<Rigidbody>()->Velocity().x > 0.1f) heightWhenPushed = Y(ball);
    }
    EXPECT_GT(heightWhenPushed, 0.25f);
    Run(30);
    EXPECT_GT(ball.GetTransform().Position().x, 1.2f);  // thrown clear of the side
}

TEST_F(PhysicsTest, RigidBodyWithTwoSpheresRestsOnBoth) {
    Box("floor", {0, -0.5f, 0}, {4, 1, 4});
    SceneObject& dumbbell = scene.CreateObject("dumbbell");
    dumbbell.GetTransform().SetPosition({0, 1, 0});
    dumbbell.AddComponent<SphereCollider>().SetRadius(0.2f);
    dumbbell.GetComponent<SphereCollider>()->SetCenter({-0.5f, 0, 0});
    dumbbell.AddComponent<SphereCollider>().SetRadius(0.2f);
    dumbbell.GetComponents<SphereCollider>()[1]->SetCenter({0.5f, 0, 0});
    dumbbell.AddComponent<Rigidbody>();
    Run(120);
    EXPECT_NEAR(Y(dumbbell), 0.2f, 0.02f);
    EXPECT_NEAR(dumbbell.GetTransform().Position().x, 0, 0.02f);
}

TEST_F(PhysicsTest, DestroyedLevelStopsBlockingAndTheNextOneBlocks) {
    for (int level = 0; level < 3; ++level) {
        SceneObject& root = scene.CreateObject("level");
        AddWallPiece(scene, root, testsupport::BoxCorners({0, 0, 0}, {1, 0.25f, 0.35f}));
        AddWallPiece(scene, root, testsupport::BoxCorners({3, 0, 0}, {1, 0.25f, 0.35f}));
        SceneObject& ball = AddBall(scene, {0, 1, 0}, 0.125f, &root);
        Run(60);
        EXPECT_NEAR(Y(ball), 0.25f + 0.125f, 0.02f) << "level " << level;
        scene.Destroy(root);
        Run(1);
        SceneObject& probe = AddBall(scene, {0, 1, 0}, 0.125f);
        Run(60);
        EXPECT_LT(Y(probe), -1) << "level " << level;  // nothing left where the level was
        scene.Destroy(probe);
        Run(1);
    }
}

TEST_F(PhysicsTest, MeshColliderFollowsChangesOfItsMesh) {
    SceneObject& root = scene.CreateObject("root");
    SceneObject& piece = AddWallPiece(scene, root, testsupport::BoxCorners({0, 0, 0}, {1, 0.25f, 0.35f}));
    Run(1);
    Ray down{{0, 5, 0}, {0, -1, 0}};
    ASSERT_TRUE(physics.Raycast(down, 10));
    EXPECT_NEAR(physics.Raycast(down, 10)->point.y, 0.25f, 0.02f);
    Mesh& mesh = *piece.GetComponent<MeshHolder>()->mesh;
    mesh.SetVertices(testsupport::EightCornerMesh(testsupport::BoxCorners({0, 0, 0}, {1, 1, 0.35f}))->Vertices());
    Run(1);
    EXPECT_NEAR(physics.Raycast(down, 10)->point.y, 1.0f, 0.02f);
}

/// A wall piece, one of two under a maze, changed after some frames of standing still; then
/// the piece is looked for from above at x = -3 (its neighbour), 0 (where it was) and 3.
class ChangedColliderTest;
struct ChangeCase {
    const char* name;
    bool box;  // the piece has a box collider instead of a mesh collider
    std::function<void(ChangedColliderTest&, SceneObject& maze, SceneObject& piece)> change;
    struct Seen {
        const char* object;  // "" for nothing
        float top = 0;
    } seen[3];
};
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ChangedColliderTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {
public:
    void RunFrames(int frames) { Run(frames); }
    void Destroy(Component& component) { scene.Destroy(component); }
    SceneObject& CreateObject(const std::string& name, const Vector3& position) {
        SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        return o;
    }
};

TEST_P(ChangedColliderTest, IsSimulatedAsItIsNow) {
    const ChangeCase& c = GetParam();
    const Vector3 half{0.5f, 0.25f, 0.5f};
    SceneObject& maze = scene.CreateObject("maze");
    AddWallPiece(scene, maze, testsupport::BoxCorners({-3, 0, 0}, half)).SetName("neighbour");
    SceneObject* piece = nullptr;
    if (c.box) {
        piece = &Box("piece", {0, 0, 0}, half * 2.0f, &maze);
    } else {
        piece = &AddWallPiece(scene, maze, testsupport::BoxCorners({0, 0, 0}, half));
        piece->SetName("piece");
    }
    Run(3);
    ASSERT_TRUE(physics.Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10));
    c.change(*this, maze, *piece);
    Run(1);
    const float xs[3] = {-3, 0, 3};
    for (int i = 0; i < 3; ++i) {
        std::optional<RaycastHit> hit = physics.Raycast(Ray{{xs[i], 5, 0}, {0, -1, 0}}, 10);
        std::string seen = hit ? hit->collider->GetSceneObject().Name() : "";
        EXPECT_EQ(seen, c.seen[i].object) << "at x = " << xs[i];
        if (hit && seen == c.seen[i].object) {
            EXPECT_NEAR(hit->point.y, c.seen[i].top, 0.02f) << "at x = " << xs[i];
        }
    }
}

using Seen = ChangeCase::Seen;
const Seen kNeighbour{"neighbour", 0.25f}, kPiece{"piece", 0.25f}, kNothing{""};

INSTANTIATE_TEST_SUITE_P(
    Physics, ChangedColliderTest,
    ::testing::Values(
        ChangeCase{"moved_in_its_parent", false, [](ChangedColliderTest&, SceneObject&, SceneObject& piece) { piece.GetTransform().SetLocalPosition({3, 0, 0}); },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"moved_twice",
                   false,
                   [](ChangedColliderTest& test, SceneObject&, SceneObject& piece) {
                       piece.GetTransform().SetLocalPosition({1.5f, 0, 0});
                       test.RunFrames(1);
                       piece.GetTransform().SetLocalPosition({3, 0, 0});
                   },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"turned_upright", false,
                   [](ChangedColliderTest&, SceneObject&, SceneObject& piece) { piece.GetTransform().SetLocalEulerAngles({0, 0, 90}); },
                   {kNeighbour, {"piece", 0.5f}, kNothing}},
        ChangeCase{"scaled", false, [](ChangedColliderTest&, SceneObject&, SceneObject& piece) { piece.GetTransform().SetLocalScale({1, 4, 1}); },
                   {kNeighbour, {"piece", 1.0f}, kNothing}},
        ChangeCase{"moved_to_another_parent",
                   false,
                   [](ChangedColliderTest& test, SceneObject&, SceneObject& piece) {
                       piece.SetParent(&test.CreateObject("other", {3, 0, 0}), false);
                   },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"moved_to_another_parent_that_then_moves",
                   false,
                   [](ChangedColliderTest& test, SceneObject&, SceneObject& piece) {
                       SceneObject& other = test.CreateObject("other", {0, 0, 0});
                       piece.SetParent(&other);
                       test.RunFrames(1);
                       other.GetTransform().SetLocalPosition({3, 0, 0});
                   },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"taken_to_the_top_level_and_moved",
                   false,
                   [](ChangedColliderTest& test, SceneObject&, SceneObject& piece) {
                       piece.SetParent(nullptr);
                       test.RunFrames(1);
                       piece.GetTransform().SetLocalPosition({3, 0, 0});
                   },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"deactivated", false, [](ChangedColliderTest&, SceneObject&, SceneObject& piece) { piece.SetActive(false); },
                   {kNeighbour, kNothing, kNothing}},
        ChangeCase{"deactivated_moved_and_reactivated",
                   false,
                   [](ChangedColliderTest& test, SceneObject&, SceneObject& piece) {
                       piece.SetActive(false);
                       test.RunFrames(1);
                       piece.GetTransform().SetLocalPosition({3, 0, 0});
                       piece.SetActive(true);
                   },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"given_another_mesh", false,
                   [](ChangedColliderTest&, SceneObject&, SceneObject& piece) {
                       piece.GetComponent<MeshCollider>()->SetSharedMesh(
                           testsupport::EightCornerMesh(testsupport::BoxCorners({3, 0, 0}, {0.5f, 0.25f, 0.5f})));
                   },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"made_a_trigger", false, [](ChangedColliderTest&, SceneObject&, SceneObject& piece) { piece.GetComponent<MeshCollider>()->SetTrigger(true); },
                   {kNeighbour, kNothing, kNothing}},
        ChangeCase{"given_a_rigid_body_that_glides_away",
                   false,
                   [](ChangedColliderTest& test, SceneObject&, SceneObject& piece) {
                       auto& body = piece.AddComponent<Rigidbody>();
                       body.SetUseGravity(false);
                       body.SetVelocity({90, 0, 0});  // 1.5 a frame
                       test.RunFrames(1);
                   },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"rigid_body_taken_away_then_parent_moved",
                   false,
                   [](ChangedColliderTest& test, SceneObject& maze, SceneObject& piece) {
                       auto& body = piece.AddComponent<Rigidbody>();
                       body.SetIsKinematic(true);
                       test.RunFrames(1);
                       test.Destroy(body);
                       test.RunFrames(1);
                       maze.GetTransform().SetLocalPosition({3, 0, 0});
                   },
                   {kNothing, kNeighbour, kPiece}},
        ChangeCase{"box_resized", true, [](ChangedColliderTest&, SceneObject&, SceneObject& piece) { piece.GetComponent<BoxCollider>()->SetSize({1, 2, 1}); },
                   {kNeighbour, {"piece", 1.0f}, kNothing}},
        ChangeCase{"box_centre_moved", true,
                   [](ChangedColliderTest&, SceneObject&, SceneObject& piece) { piece.GetComponent<BoxCollider>()->SetCenter({3, 0, 0}); },
                   {kNeighbour, kNothing, kPiece}},
        ChangeCase{"parent_scaled", false, [](ChangedColliderTest&, SceneObject& maze, SceneObject&) { maze.GetTransform().SetLocalScale({1, 4, 1}); },
                   {{"neighbour", 1.0f}, {"piece", 1.0f}, kNothing}},
        ChangeCase{"parent_moved", false, [](ChangedColliderTest&, SceneObject& maze, SceneObject&) { maze.GetTransform().SetLocalPosition({3, 0, 0}); },
                   {kNothing, kNeighbour, kPiece}}),
    [](const ::testing::TestParamInfo<ChangeCase>& c) { return std::string(c.param.name); });

TEST_F(PhysicsTest, DynamicSphereKeepsItsWorldPositionWhenItsParentMovesUnlessGameCodeMovesIt) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& ball = AddBall(scene, {1, 0, 0}, 0.125f, &parent);
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    Run(1);
    parent.GetTransform().SetLocalPosition({0, 5, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    Run(2);
    Vector3 p = ball.GetTransform().Position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    ball.GetTransform().SetLocalPosition({2, 0, 0});  // game code: placed relative to the parent
    Run(1);
    p = ball.GetTransform().Position();
    EXPECT_NEAR(p.x, 0, 1e-4f);  // +x of the parent points along world +y
    EXPECT_NEAR(p.y, 7, 1e-4f);
}

TEST_F(PhysicsTest, MovingWallPushesASphereInsteadOfPassingThroughIt) {
    // A thin wall sweeps 2 units in one frame at a ball resting in its path.
    physics.SetGravity({0, 0, 0});
    SceneObject& mover = scene.CreateObject("mover");
    Box("wall", {0, 0, 0}, {0.1f, 2, 2}, &mover);
    SceneObject& ball = AddBall(scene, {1, 0, 0}, 0.125f);
    Run(1);
    mover.GetTransform().SetLocalPosition({2, 0, 0});
    Run(1);
    EXPECT_GT(ball.GetTransform().Position().x, 2.1f);  // ahead of the wall
    EXPECT_GT(ball.GetComponent<Rigidbody>()->Velocity().x, 10.0f);
}

/// A piece's hull does not depend on how its mesh lists the corners: the same mesh with one
/// more vertex, a repeat of a corner, must stop balls exactly as the wall piece's own mesh does.
struct ListedPieceCase {
    const char* name;
    testsupport::Corners corners;
    Vector3 parentScale;
    Vector3 piecePosition;  // under the parent
    float pieceTurnZ;       // degrees, under the parent's scale
};
void PrintTo(const ListedPieceCase& c, std::ostream* out) { *out << c.name; }

/// Directions from which balls come at a piece: its faces, an edge and a corner.
const std::vector<Vector3> kThrows = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1},
                                      Vector3{1, 1, 0}.Normalized(), Vector3{-1, -1, 1}.Normalized()};

struct Throws {
    std::vector<Vector3> ends;  // where the balls are after a second, from the piece's centre
    float nearest = 1e9f;       // the nearest any ball's centre came to the piece's
};

/// Throws balls at the piece from kThrows.
Throws ThrowAtPiece(const ListedPieceCase& c, bool repeatAVertex) {
    Engine engine;
    engine.SetFixedDelta(1.0f / 60.0f);
    Scene& scene = engine.GetScene();
    engine.GetService<PhysicsWorld>().SetGravity({0, 0, 0});
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalScale(c.parentScale);
    SceneObject& piece = AddWallPiece(scene, parent, c.corners);
    piece.GetTransform().SetLocalPosition(c.piecePosition);
    piece.GetTransform().SetLocalEulerAngles({0, 0, c.pieceTurnZ});
    if (repeatAVertex) {
        Mesh& mesh = *piece.GetComponent<MeshHolder>()->mesh;
        std::vector<Vector3> vertices = mesh.Vertices();
        vertices.push_back(vertices.front());
        mesh.SetVertices(std::move(vertices));
    }
    Vector3 centre{0, 0, 0};
    for (const Vector3& corner : c.corners) centre += corner * 0.125f;
    centre = piece.GetTransform().TransformPoint(centre);
    std::vector<SceneObject*> balls;
    for (const Vector3& from : kThrows) {
        SceneObject& ball = AddBall(scene, centre + from * 2.5f, 0.125f);
        ball.GetComponent<Rigidbody>()->SetUseGravity(false);
        ball.GetComponent<Rigidbody>()->SetVelocity(from * -8.0f);
        balls.push_back(&ball);
    }
    Throws throws;
    for (int i = 0; i < 60; ++i) {
        engine.RunFrame();
        for (SceneObject* ball : balls) throws.nearest = std::min(throws.nearest, (ball->GetTransform().Position() - centre).Length());
    }
    for (SceneObject* ball : balls) throws.ends.push_back(ball->GetTransform().Position() - centre);
    return throws;
}

class ListedPieceTest : public ::testing::TestWithParam<ListedPieceCase> {};

TEST_P(ListedPieceTest, StopsBallsAsTheSameMeshWithARepeatedVertexDoes) {
    Throws own = ThrowAtPiece(GetParam(), false);
    Throws repeated = ThrowAtPiece(GetParam(), true);
    // Every case's piece keeps a ball's centre at least 0.23 from its own.
    EXPECT_GT(own.nearest, 0.2f) << "a ball got into the piece";
    ASSERT_EQ(own.ends.size(), repeated.ends.size());
    for (size_t i = 0; i < own.ends.size(); ++i) EXPECT_EQ(own.ends[i], repeated.ends[i]) << "ball " << i;
}

testsupport::Corners Wedge() {  // two corners on each end pair up: a prism of six
    testsupport::Corners c = testsupport::BoxCorners({0, 0, 0}, {0.5f, 0.25f, 0.35f});
    c[3] = c[2];
    c[7] = c[6];
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ListedPieceTest,
    ::testing::Values(ListedPieceCase{"box", testsupport::BoxCorners({0, 0, 0}, {0.5f, 0.25f, 0.35f}), Vector3::One(), {}, 0},
                      ListedPieceCase{"ring piece", testsupport::RingPieceCorners(0.8f, 0.125f, 0.35f, 10, 70), Vector3::One(), {}, 0},
                      ListedPieceCase{"wedge", Wedge(), Vector3::One(), {}, 0},
                      ListedPieceCase{"moved and turned under an uneven scale", testsupport::BoxCorners({0.2f, 0, 0}, {0.5f, 0.25f, 0.35f}),
                                      {2, 1, 0.5f}, {0.3f, -0.2f, 0.1f}, 30}));

class FastBallTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(FastBallTest, IsStoppedByAThinWallInsteadOfPassingIt) {
    // The wall piece is 0.05 thick; per 60 Hz frame the ball would cross it many times over.
    const float speed = GetParam();
    AddWallPiece(scene, scene.CreateObject("walls"), testsupport::BoxCorners({2, 0, 0}, {0.025f, 1, 1}));
    SceneObject& ball = Glider("ball", {0, 0, 0}, {speed, 0, 0});
    float farthest = 0;
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame();
        farthest = std::max(farthest, ball.GetTransform().Position().x);
    }
    EXPECT_GT(farthest, 1.8f);  // it got to the wall (its hull is inflated by a hundredth)
    EXPECT_LT(farthest, 2 - 0.025f - 0.1f) << "a ball of radius 0.125 reached into or beyond the wall";
}

// Metres per second; at 60 Hz the fastest moves 6.7 units in a frame.
INSTANTIATE_TEST_SUITE_P(Physics, FastBallTest, ::testing::Values(20.0f, 100.0f, 400.0f));

/// A maze turning about z: a ring of short pieces (radius `radius`; a ball touches several at
/// once, as in a level's outer ring) split into quadrants by a cross of
/// thin spokes, closed front and back by plates, with six balls in each quadrant; with
/// `ballOnTheRing`, one more ball touches the ring where it turns fastest.
class SpunMaze {
public:
    SpunMaze(Scene& scene, float radius, bool ballOnTheRing, bool spokesTurnOnTheirOwn) : radius_(radius), ownSpokes_(spokesTurnOnTheirOwn) {
        maze = &scene.CreateObject("maze");
        for (const auto& corners : testsupport::Ring(radius, 0.125f, 0.35f, static_cast<int>(96 * radius))) AddWallPiece(scene, *maze, corners);
        spokes = &scene.CreateObject("spokes", maze);
        AddWallPiece(scene, *spokes, testsupport::BoxCorners({0, 0, 0}, {radius - 0.1f, 0.05f, 0.35f}));
        AddWallPiece(scene, *spokes, testsupport::BoxCorners({0, 0, 0}, {0.05f, radius - 0.1f, 0.35f}));
        for (float z : {0.85f, -0.85f}) {
            SceneObject& plate = scene.CreateObject("plate", maze);
            plate.GetTransform().SetLocalPosition({0, 0, z});
            plate.AddComponent<BoxCollider>().SetSize({2.5f * radius, 2.5f * radius, 1});
        }
        for (int quadrant = 0; quadrant < 4; ++quadrant)
            for (int i = 0; i < 6; ++i) {
                float a = (15.0f + 90.0f * static_cast<float>(quadrant) + 12.0f * static_cast<float>(i)) * kDegToRad;
                float r = 0.6f + 0.15f * static_cast<float>(i % 3);
                AddBallAt({r * std::cos(a), r * std::sin(a), i % 2 ? 0.15f : -0.15f}, quadrant);
            }
        if (ballOnTheRing) AddBallAt({(radius - 0.25f) * std::cos(0.7f), (radius - 0.25f) * std::sin(0.7f), 0}, 0);
    }
    /// Turns the maze (and, when they turn on their own, the spokes the other way at half the
    /// rate) by one frame of `degreesPerSecond`.
    void Turn(float degreesPerSecond, float frameSeconds) {
        maze->GetTransform().Rotate({0, 0, degreesPerSecond * frameSeconds});
        if (ownSpokes_) spokes->GetTransform().Rotate({0, 0, -1.5f * degreesPerSecond * frameSeconds}, true);
    }
    /// Balls that left the ring or (while the spokes turn with the ring) their quadrant, measured
    /// in the maze's own frame: their centre crossed the middle of the ring, a plate or a spoke,
    /// from where they are pushed out on the far side.
    int Escaped() const {
        int escaped = 0;
        for (size_t i = 0; i < balls.size(); ++i) {
            Vector3 p = maze->GetTransform().InverseTransformPoint(balls[i]->GetTransform().Position());
            int quadrant = (p.x >= 0) == (p.y >= 0) ? (p.x >= 0 ? 0 : 2) : (p.x < 0 ? 1 : 3);
            bool inRing = std::sqrt(p.x * p.x + p.y * p.y) < radius_ && std::abs(p.z) < 0.85f;
            if (!inRing || (!ownSpokes_ && quadrant != quadrants[i])) ++escaped;
        }
        return escaped;
    }
    SceneObject* maze;
    SceneObject* spokes;
    std::vector<SceneObject*> balls;
    std::vector<int> quadrants;

private:
    void AddBallAt(const Vector3& p, int quadrant) {
        balls.push_back(&AddBall(maze->GetScene(), p, 0.125f, maze));
        quadrants.push_back(quadrant);
    }
    float radius_;
    bool ownSpokes_;
};

/// A maze turned by a finger: its turn rate (degrees per second) in each frame.
struct SpinCase {
    const char* name;
    float radius;
    bool ballOnTheRing;
    bool spokesTurnOnTheirOwn;
    std::vector<std::pair<int, float>> phases;  // (frames, degrees per second), one after another
    float jitter;                               // each frame's rate differs by up to this share
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }

class TunnellingTest : public PhysicsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(TunnellingTest, NoBallPassesAWall) {
    const SpinCase& c = GetParam();
    SpunMaze maze(scene, c.radius, c.ballOnTheRing, c.spokesTurnOnTheirOwn);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> share(-c.jitter, c.jitter);
    int escaped = 0;
    for (auto [frames, degreesPerSecond] : c.phases)
        for (int i = 0; i < frames; ++i) {
            maze.Turn(degreesPerSecond * (1 + share(random)), 1.0f / 60.0f);
            engine.RunFrame();
            escaped = std::max(escaped, maze.Escaped());
        }
    EXPECT_EQ(escaped, 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, TunnellingTest,
                         ::testing::Values(SpinCase{"four_turns_a_second_with_jitter", 2, false, false, {{180, 1440}}, 0.5f},
                                           SpinCase{"ball_on_the_outer_ring", 5.5f, true, false, {{120, 1440}}, 0},
                                           SpinCase{"resting_balls_while_the_maze_starts_stops_and_reverses", 2, false, false,
                                                    {{60, 0}, {60, 1440}, {30, 0}, {60, -1440}, {30, 1440}, {30, 0}}, 0},
                                           SpinCase{"a_wide_maze_started_stopped_and_reversed", 5.5f, true, false,
                                                    {{60, 0}, {30, 1440}, {20, 0}, {30, -1440}, {30, 1440}, {20, 0}}, 0},
                                           SpinCase{"spokes_turning_against_the_ring", 2, false, true, {{120, 720}}, 0}),
                         [](const ::testing::TestParamInfo<SpinCase>& c) { return std::string(c.param.name); });

TEST_F(PhysicsTest, ATurningMazeCostsTheSubstepsOfAStillOne) {
    // In the maze's own frame its walls stand still: a steady turn needs no extra substeps.
    SpunMaze maze(scene, 2, false, false);
    for (int i = 0; i < 60; ++i) {
        maze.Turn(360, 1.0f / 60.0f);
        engine.RunFrame();
    }
    EXPECT_EQ(physics.LastSubstepCount(), 2);  // one per fixed step of the 60 Hz frame
}

int Resting(PhysicsWorld& physics, const std::vector<SceneObject*>& balls) {
    return static_cast<int>(std::count_if(balls.begin(), balls.end(), [&](SceneObject* b) { return physics.IsResting(*b->GetComponent<Rigidbody>()); }));
}

TEST_F(PhysicsTest, SettledBallsRestUntilTheMazeTurns) {
    SpunMaze maze(scene, 2, false, false);
    Run(300);
    // Most have settled; a ball still rocking in the bottom of the ring (nothing damps its
    // rolling but its angular drag) has not, and goes on moving.
    const int resting = Resting(physics, maze.balls);
    EXPECT_GE(resting, static_cast<int>(maze.balls.size()) * 3 / 4);
    std::vector<Vector3> before;
    std::vector<bool> rested;
    for (SceneObject* b : maze.balls) {
        before.push_back(b->GetTransform().Position());
        rested.push_back(physics.IsResting(*b->GetComponent<Rigidbody>()));
    }
    Run(30);
    for (size_t i = 0; i < maze.balls.size(); ++i) {
        if (rested[i]) {
            EXPECT_EQ(maze.balls[i]->GetTransform().Position(), before[i]) << "ball " << i;
        }
    }
    maze.Turn(90, 1.0f / 60.0f);
    engine.RunFrame();
    EXPECT_EQ(Resting(physics, maze.balls), 0);
    for (int i = 0; i < 60; ++i) {
        maze.Turn(90, 1.0f / 60.0f);
        engine.RunFrame();
    }
    // The turned maze tips them: each quadrant's balls roll toward its new low side.
    int moved = 0;
    for (size_t i = 0; i < maze.balls.size(); ++i) moved += (maze.balls[i]->GetTransform().Position() - before[i]).Length() > 0.1f;
    EXPECT_GT(moved, static_cast<int>(maze.balls.size()) / 2);
    EXPECT_EQ(maze.Escaped(), 0);
}

/// Ways to wake a ball resting on the floor of a box.
enum class Waker { Velocity, Placement, Push, Gravity, Hit };
void PrintTo(Waker w, std::ostream* out) {
    const char* names[] = {"its velocity set", "placed by game code", "pushed", "gravity changed", "hit by a ball"};
    *out << names[static_cast<int>(w)];
}

class WakeTest : public PhysicsTest, public ::testing::WithParamInterface<Waker> {};

TEST_P(WakeTest, ARestingBallWakesAndMoves) {
    Box("floor", {0, -0.1f, 0}, {10, 0.2f, 10});
    SceneObject& ball = AddBall(scene, {0, 0.125f, 0}, 0.125f);
    // A second ball resting on top of the first: it must not stay on air when the first goes.
    SceneObject& top = AddBall(scene, {0, 0.375f, 0}, 0.125f);
    Run(60);
    auto& body = *ball.GetComponent<Rigidbody>();
    ASSERT_TRUE(physics.IsResting(body));
    ASSERT_TRUE(physics.IsResting(*top.GetComponent<Rigidbody>()));
    switch (GetParam()) {
        case Waker::Velocity: body.SetVelocity({1, 0, 0}); break;
        case Waker::Placement: ball.GetTransform().SetPosition({1, 0.125f, 0}); break;
        case Waker::Push: body.AddForce({60, 0, 0}); break;
        case Waker::Gravity: physics.SetGravity({5, -9.81f, 0}); break;
        case Waker::Hit: Glider("thrown", {-2, 0.125f, 0}, {4, 0, 0}); break;
    }
    Run(60);
    EXPECT_GT(ball.GetTransform().Position().x, 0.3f);
    EXPECT_NEAR(Y(top), 0.125f, 0.02f);  // fallen to the floor
}

INSTANTIATE_TEST_SUITE_P(Physics, WakeTest, ::testing::Values(Waker::Velocity, Waker::Placement, Waker::Push, Waker::Gravity, Waker::Hit));

/// A ring turning steadily about its axis, with a ball resting at its bottom: friction carries
/// the ball up the rising side until gravity wins, and it swings back. `reference` is the
/// highest angle (degrees from the bottom) of a solid ball in a smooth ring of the same inner
/// radius, sliding and then rolling with friction 0.25 (both bodies' default 0.5) and angular
/// drag 0.05, integrated at 10 microseconds.
struct CarryCase {
    const char* name;
    float degreesPerSecond;
    float reference;
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const CarryCase& c, std::ostream* out) { *out << c.name; }

class CarriedBallTest : public PhysicsTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CarriedBallTest, RisesAsHighAsFrictionCarriesIt) {
    const CarryCase& c = GetParam();
    // The pieces' inner faces lie at 2 - 0.125 - 0.01 (the hull's margin): the ball's centre runs at 1.74.
    SceneObject& ring = scene.CreateObject("ring");
    for (const auto& corners : testsupport::Ring(2, 0.125f, 0.35f, 192)) AddWallPiece(scene, ring, corners);
    SceneObject& ball = AddBall(scene, {0, -1.74f, 0}, 0.125f);
    float highest = 0, angle = 0;
    Vector3 last = ball.GetTransform().Position();
    for (int i = 0; i < 360; ++i) {
        ring.GetTransform().Rotate({0, 0, c.degreesPerSecond / 60.0f});
        engine.RunFrame();
        // Followed frame by frame, so that a ball carried over the top counts beyond 180.
        Vector3 p = ball.GetTransform().Position();
        angle += std::atan2(last.x * p.y - last.y * p.x, last.x * p.x + last.y * p.y) * kRadToDeg;
        last = p;
        highest = std::max(highest, angle);
    }
    EXPECT_NEAR(highest, c.reference, 2);
}

// At a quarter turn a second the ball rolls before it gets high; from about 240 degrees a second
// on it slides all the way, and the height no longer depends on the rate.
INSTANTIATE_TEST_SUITE_P(Physics, CarriedBallTest,
                         ::testing::Values(CarryCase{"a_quarter_turn_a_second", 90, 13.76f}, CarryCase{"two_thirds_of_a_turn_a_second", 240, 29.33f},
                                           CarryCase{"four_thirds_of_a_turn_a_second", 480, 29.33f}, CarryCase{"four_turns_a_second", 1440, 29.33f}),
                         [](const ::testing::TestParamInfo<CarryCase>& c) { return std::string(c.param.name); });

/// A ball meeting a ring of 192 short pieces (radius 2, 0.25 thick, as the carried-ball test's)
/// with the pieces from -20 to 20 degrees left out, a gap facing +x: where the ball is after
/// `frames`. A glider flies without gravity and, as nothing bounces, stops where it meets a wall.
struct RingMeetCase {
    const char* name;
    float scale;  // of the ring's parent
    Vector3 start, velocity;
    bool gravity;
    int frames;
    Vector3 end;
};

void PrintTo(const RingMeetCase& c, std::ostream* out) { *out << c.name; }

class RingMeetTest : public PhysicsTest, public ::testing::WithParamInterface<RingMeetCase> {};

TEST_P(RingMeetTest, BallMeetsTheRingWhereItsPiecesAre) {
    const RingMeetCase& c = GetParam();
    SceneObject& ring = scene.CreateObject("ring");
    ring.GetTransform().SetLocalScale(Vector3::One() * c.scale);
    const auto pieces = testsupport::Ring(2, 0.125f, 0.35f, 192);
    for (size_t i = 0; i < pieces.size(); ++i)
        if (i >= 11 && i < 181) AddWallPiece(scene, ring, pieces[i]);  // piece i spans 1.875 i to 1.875 (i + 1) degrees
    SceneObject& ball = AddBall(scene, c.start, 0.125f);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(c.gravity);
    body.SetVelocity(c.velocity);
    Run(c.frames);
    Vector3 p = ball.GetTransform().Position();
    // Faces lie 0.01 (the hulls' margin) out from the pieces' corners; flat faces between them
    // are up to 0.0003 nearer the centre.
    EXPECT_NEAR(p.x, c.end.x, 0.004f);
    EXPECT_NEAR(p.y, c.end.y, 0.004f);
    EXPECT_NEAR(p.z, c.end.z, 0.004f);
}

INSTANTIATE_TEST_SUITE_P(Physics, RingMeetTest,
                         ::testing::Values(RingMeetCase{"stops_on_the_outer_face", 1, {0, 2.8f, 0}, {0, -2, 0}, false, 60, {0, 2.26f, 0}},
                                           RingMeetCase{"rests_at_the_bottom_inside", 1, {0, 0, 0}, {}, true, 120, {0, -1.74f, 0}},
                                           RingMeetCase{"rests_inside_a_ring_twice_as_large", 2, {0, 0, 0}, {}, true, 150, {0, -3.615f, 0}},
                                           RingMeetCase{"leaves_through_the_gap", 1, {1.2f, 0.2f, 0}, {4, 0, 0}, false, 30, {3.2f, 0.2f, 0}},
                                           RingMeetCase{"enters_through_the_gap", 1, {3, -0.2f, 0}, {-4, 0, 0}, false, 30, {1, -0.2f, 0}},
                                           // Head on at the end face of the wall above the gap (the ray at 20.625 degrees).
                                           RingMeetCase{"stopped_by_the_end_face", 1, {2.0828f, 0.1428f, 0.1f}, {-0.704f, 1.872f, 0}, false, 30, {1.9192f, 0.578f, 0.1f}}),
                         [](const ::testing::TestParamInfo<RingMeetCase>& c) { return std::string(c.param.name); });

std::vector<Vector3> RunTurningBoxScene() {
    Engine engine;
    engine.SetFixedDelta(1.0f / 60.0f);
    Scene& scene = engine.GetScene();
    SceneObject& box = scene.CreateObject("box");
    box.AddComponent<Spinner>().degreesPerSecond = 90;
    for (auto [position, size] : std::vector<std::pair<Vector3, Vector3>>{
             {{0, -2, 0}, {4, 0.2f, 2}}, {{-2, 0, 0}, {0.2f, 4, 2}}, {{2, 0, 0}, {0.2f, 4, 2}}, {{0, 0, 1}, {4, 4, 0.2f}}, {{0, 0, -1}, {4, 4, 0.2f}}}) {
        SceneObject& side = scene.CreateObject("side", &box);
        side.GetTransform().SetLocalPosition(position);
        side.AddComponent<BoxCollider>().SetSize(size);
    }
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 20; ++i)
        balls.push_back(&AddBall(scene, {-1.2f + 0.6f * static_cast<float>(i % 5), 1 + 0.4f * static_cast<float>(i / 5), 0.3f * static_cast<float>(i % 3) - 0.3f},
                                 0.15f, &box));
    for (int i = 0; i < 240; ++i) engine.RunFrame();
    std::vector<Vector3> positions;
    for (SceneObject* b : balls) positions.push_back(b->GetTransform().Position());
    return positions;
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameRun) {
    std::vector<Vector3> first = RunTurningBoxScene();
    std::vector<Vector3> second = RunTurningBoxScene();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "ball " << i;
}

struct RayCase {
    const char* name;
    Ray ray;
    float maxDistance;
    bool hitTriggers;
    const char* expected;  // name of the object hit, or "" for none
    float distance;
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, HitsTheNearestCollider) {
    Box("near", {0, 0, 5}, {2, 2, 2});
    Box("far", {0, 0, 10}, {2, 2, 2});
    Box("off", {0, 0, 8}, {2, 2, 2}).GetComponent<BoxCollider>()->SetEnabled(false);
    Trigger("zone", {0, 0, 2}, {2, 2, 1});
    Run(1);
    const RayCase& c = GetParam();
    std::optional<RaycastHit> hit = physics.Raycast(c.ray, c.maxDistance, c.hitTriggers);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.ray.origin.z + c.distance * c.ray.direction.z, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -c.ray.direction.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, RaycastTest,
                         ::testing::Values(RayCase{"skips triggers", {{0, 0, 0}, {0, 0, 1}}, 100, false, "near", 4},
                                           RayCase{"sees triggers when asked", {{0, 0, 0}, {0, 0, 1}}, 100, true, "zone", 1.5f},
                                           RayCase{"too short", {{0, 0, 0}, {0, 0, 1}}, 3.9f, false, "", 0},
                                           RayCase{"from behind, past a disabled box", {{0, 0, 20}, {0, 0, -1}}, 100, false, "far", 9},
                                           RayCase{"beside everything", {{5, 0, 0}, {0, 0, 1}}, 100, true, "", 0}),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.name;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == ',') ch = '_';
                             return name;
                         });

TEST_F(PhysicsTest, RaysFindWallsAndBallsWhereAStepInTheMazesFrameLeftThem) {
    // The frame is simulated in the turning maze's frame, in which its walls stand still; the
    // rays come after, in the world.
    physics.SetGravity({0, 0, 0});
    SceneObject& maze = scene.CreateObject("maze");
    AddWallPiece(scene, maze, testsupport::BoxCorners({3, 0, 0}, {0.25f, 0.5f, 0.5f}));
    AddBall(scene, {2.5f, 0, 0}, 0.125f, &maze);
    Run(2);
    maze.GetTransform().SetLocalEulerAngles({0, 0, 90});  // the wall goes to the top; the ball stays
    Run(1);
    struct Look {
        float x;
        const char* object;  // "" for nothing
        float y;
    };
    for (Look look : {Look{0, "wall-piece", 3.25f}, Look{2.5f, "ball", 0.125f}, Look{3, "", 0}}) {
        std::optional<RaycastHit> hit = physics.Raycast(Ray{{look.x, 10, 0}, {0, -1, 0}}, 20);
        EXPECT_EQ(hit ? hit->collider->GetSceneObject().Name() : "", look.object) << "at x = " << look.x;
        if (hit) {
            EXPECT_NEAR(hit->point.y, look.y, 0.02f) << "at x = " << look.x;
        }
    }
}

TEST_F(PhysicsTest, CollidersAndRigidBodyDescribeTheirState) {
    SceneObject& o = scene.CreateObject("o");
    o.AddComponent<BoxCollider>().SetSize({1, 2, 3});
    o.GetComponent<BoxCollider>()->SetTrigger(true);
    o.AddComponent<SphereCollider>().SetEnabled(false);
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    StateWriter out(false);
    out.BeginObject();
    Scene::DescribeObject(o, out);
    out.EndObject();
    const std::string& text = out.Text();
    for (const char* expected : {R"("type":"BoxCollider","size":[1,2,3],"center":[0,0,0],"trigger":true,"enabled":true)",
                                 R"("type":"SphereCollider","radius":0.5,"center":[0,0,0],"trigger":false,"enabled":false)",
                                 R"("type":"Rigidbody","kinematic":true,"mass":1)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
}

TEST_F(PhysicsTest, InvalidSettingsAreReportedAndIgnored) {
    testsupport::LogCapture log;
    SceneObject& ball = AddBall(scene, {0, 0, 0}, 0.125f);
    ball.GetComponent<Rigidbody>()->SetMass(0);
    ball.GetComponent<Rigidbody>()->SetDrag(-1);
    ball.AddComponent<MeshCollider>().SetConvex(false);
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->Mass(), 1);
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->Drag(), 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Rigidbody] mass of ball must be above zero; ignored 0",
                                                     "[Rigidbody] drag of ball must be zero or more; ignored -1",
                                                     "[MeshCollider] only convex mesh colliders are supported; ball keeps the convex hull of its mesh"}));
}

}  // namespace
