// A scene of wall pieces changed frame after frame in the ways the physics world must be told
// of (placement, parent, activation, collider settings, meshes, rigid bodies) is seen by ray
// tests exactly as the same scene built afresh: a change it was not told of would leave a
// collider where, or as, it was.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/PhysicsScenes.h"

using namespace engine;

namespace {

/// One object of the scene as it stands.
struct ObjectState {
    // Names tie a child to its parent when the scene is rebuilt, and tell which object a ray met,
    // so they must be unique within the scene.
    std::string name, parent;  // parent "" for the top level
    Vector3 position, scale;
    Quaternion rotation;
    bool active = true;
    // Only one collider is recorded for an object; a box is taken before a mesh.
    enum class Shape { None, Box, Mesh } shape = Shape::None;
    // kinematic stands for having a live Rigidbody at all, which is enough because the bodies
    // added here are all made kinematic.
    bool colliderEnabled = true, trigger = false, kinematic = false;
    Vector3 size, center;
    // Held by value, so the record can still be used once the engine it was read from is gone.
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> triangles;
};

// A body already marked for destruction counts as none, so it is not carried over into the rebuilt
// scene.
Rigidbody* LiveRigidbody(const SceneObject& o) {
    Rigidbody* body = o.GetComponent<Rigidbody>();
    return body && !body->destroyRequested_ ? body : nullptr;
}

// Walks depth first and records an object before its children. Placement is read in local terms,
// so Build can apply it unchanged under the rebuilt parent. A MeshCollider met here must have a
// mesh, as its pointer is followed without a check.
void Read(const SceneObject& o, std::vector<ObjectState>& out) {
    ObjectState s;
    s.name = o.Name();
    s.parent = o.Parent() ? o.Parent()->Name() : "";
    const Transform& t = o.GetTransform();
    s.position = t.LocalPosition();
    s.rotation = t.LocalRotation();
    s.scale = t.LocalScale();
    s.active = o.ActiveSelf();
    s.kinematic = LiveRigidbody(o) != nullptr;
    if (auto* box = o.GetComponent<BoxCollider>()) {
        s.shape = ObjectState::Shape::Box;
        s.size = box->Size();
        s.center = box->Center();
        s.colliderEnabled = box->Enabled();
        s.trigger = box->IsTrigger();
    } else if (auto* hull = o.GetComponent<MeshCollider>()) {
        s.shape = ObjectState::Shape::Mesh;
        s.vertices = hull->SharedMesh()->Vertices();
        s.triangles = hull->SharedMesh()->Triangles();
        s.colliderEnabled = hull->Enabled();
        s.trigger = hull->IsTrigger();
    }
    out.push_back(s);
    for (size_t i = 0; i < o.ChildCount(); ++i) Read(o.Child(i), out);
}

/// Parents before their children.
std::vector<ObjectState> Read(const Scene& scene) {
    std::vector<ObjectState> out;
    for (const auto& root : scene.Roots()) Read(*root, out);
    return out;
}

// Relies on parents coming first in the list: byName.at throws if a child names a parent that has
// not been built yet.
void Build(Scene& scene, const std::vector<ObjectState>& states) {
    std::map<std::string, SceneObject*> byName;
    for (const ObjectState& s : states) {
        SceneObject& o = scene.CreateObject(s.name, s.parent.empty() ? nullptr : byName.at(s.parent));
        byName[s.name] = &o;
        o.GetTransform().SetLocalPosition(s.position);
        o.GetTransform().SetLocalRotation(s.rotation);
        o.GetTransform().SetLocalScale(s.scale);
        Collider* collider = nullptr;
        if (s.shape == ObjectState::Shape::Box) {
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize(s.size);
            box.SetCenter(s.center);
            collider = &box;
        } else if (s.shape == ObjectState::Shape::Mesh) {
            auto mesh = std::make_shared<Mesh>();
            mesh->SetVertices(s.vertices);
            mesh->SetTriangles(s.triangles);
            auto& hull = o.AddComponent<MeshCollider>();
            hull.SetSharedMesh(mesh);
            collider = &hull;
        }
        if (collider) {
            collider->SetTrigger(s.trigger);
            collider->SetEnabled(s.colliderEnabled);
        }
        if (s.kinematic) o.AddComponent<Rigidbody>().SetIsKinematic(true);
        // Set after the object's own components are in place. Its children follow later in the
        // list, so those of an inactive parent are created under one that is already switched off.
        o.SetActive(s.active);
    }
}

/// A ray from outside the scene towards it, along -y or +z.
struct Probe {
    Ray ray;
    bool triggers;
};

// Gives 43 by 17 rays in each of the two directions, 1462 in all. The order is the same on each
// call, so an index stands for the same ray in both scenes. The downward rays carry triggers as
// false and the others as true, so both ways of asking are covered.
std::vector<Probe> Probes() {
    std::vector<Probe> probes;
    for (float x = -7.9f; x < 8; x += 0.37f)
        for (float z = -3.3f; z < 3.4f; z += 0.41f) probes.push_back({Ray{{x, 20, z}, {0, -1, 0}}, false});
    for (float x = -7.9f; x < 8; x += 0.37f)
        for (float y = -3.3f; y < 3.4f; y += 0.41f) probes.push_back({Ray{{x, y, -20}, {0, 0, 1}}, true});
    return probes;
}

/// The collider a ray meets first, and where.
struct Sight {
    std::string object;  // "" for nothing
    Vector3 point;
};

// The shift moves the origin and keeps the direction. Rays start 20 units out and are 40 long, so
// they reach equally far beyond the middle of the scene. A miss gives an empty name and a zero
// point, which makes two misses compare equal.
Sight See(PhysicsWorld& physics, const Probe& probe, const Vector3& shift = {}) {
    std::optional<RaycastHit> hit = physics.Raycast(Ray{probe.ray.origin + shift, probe.ray.direction}, 40, probe.triggers);
    return hit ? Sight{hit->collider->GetSceneObject().Name(), hit->point} : Sight{"", {}};
}

std::vector<Sight> Look(PhysicsWorld& physics) {
    std::vector<Sight> sights;
    for (const Probe& probe : Probes()) sights.push_back(See(physics, probe));
    return sights;
}

/// Whether `world` shows what `expected` is within a collision margin or two of `probe`: a ray
/// that grazes an edge may find or miss it by how the shape is framed.
bool SeenNear(PhysicsWorld& world, const Probe& probe, const Sight& expected) {
    const float g = 0.08f;
    // Picks the second sideways axis: z for a ray along y, y for a ray along z. With x this gives
    // four neighbouring rays around the original, none of them shifted along the ray itself.
    Vector3 across = probe.ray.direction.y != 0 ? Vector3{0, 0, g} : Vector3{0, g, 0};
    for (Vector3 shift : {Vector3{g, 0, 0}, Vector3{-g, 0, 0}, across, across * -1.0f})
        if (See(world, probe, shift).object == expected.object) return true;
    return false;
}

// The parameter is the seed for RunChanges; Range leaves out its upper end, so the seeds run from
// 1 to 16.
class ChangedSceneTest : public ::testing::TestWithParam<unsigned> {};

/// Changes the scene at random, a few things a frame, and reads what it has become and what
/// its rays see.
void RunChanges(unsigned seed, std::vector<ObjectState>& states, std::vector<Sight>& sights) {
    Engine engine;
    engine.SetFixedDelta(1.0f / 60.0f);
    Scene& scene = engine.GetScene();
    // The seed fixes the generator's sequence, but the standard leaves the distributions' results
    // to the library. A failing seed is therefore sure to replay the same changes only with the
    // same standard library.
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // n must be at least 1, because n - 1 would wrap round for 0.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto place = [&] { return Vector3{uniform(-5, 5), uniform(-2, 2), uniform(-1.5f, 1.5f)}; };
    auto turn = [&] { return Vector3{uniform(0, 360), uniform(0, 360), uniform(0, 360)}; };
    auto size = [&] { return Vector3{uniform(0.2f, 1.5f), uniform(0.2f, 1.5f), uniform(0.2f, 1.5f)}; };
    auto pieceMesh = [&] { return testsupport::EightCornerMesh(testsupport::BoxCorners(place() * 0.1f, size() * 0.5f)); };

    // These plain pointers stay good for the whole run because the changes below destroy rigid
    // bodies only, never an object.
    std::vector<SceneObject*> mazes, pieces;
    for (int i = 0; i < 3; ++i) {
        SceneObject& maze = scene.CreateObject("maze" + std::to_string(i));
        maze.GetTransform().SetLocalPosition(place() * 0.3f);
        mazes.push_back(&maze);
    }
    // Gives one maze a collider of its own, so changes to a maze also act on a collider sitting
    // directly on it and not just on those of its children.
    mazes[1]->AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 12; ++i) {
        SceneObject& parent = *mazes[pick(mazes.size())];
        SceneObject* piece = nullptr;
        // Even pieces come from AddWallPiece and odd ones get a box. The changes below count on
        // this split: a piece without a BoxCollider is taken to have a MeshCollider.
        if (i % 2 == 0) {
            piece = &testsupport::AddWallPiece(scene, parent, testsupport::BoxCorners({}, size() * 0.5f));
        } else {
            piece = &scene.CreateObject("", &parent);
            piece->AddComponent<BoxCollider>().SetSize(size());
        }
        // The number keeps the names unique, which the rebuild and the comparison both need.
        piece->SetName("piece" + std::to_string(i));
        piece->GetTransform().SetLocalPosition(place());
        pieces.push_back(piece);
    }
    // Runs a frame on the starting scene, so the changes fall on one that physics has already been
    // through and not on one still being set up.
    engine.RunFrame();

    for (int frame = 0; frame < 40; ++frame) {
        // Three changes share a frame, so several may hit the same object before the next one
        // runs.
        for (int change = 0; change < 3; ++change) {
            SceneObject& piece = *pieces[pick(pieces.size())];
            SceneObject& maze = *mazes[pick(mazes.size())];
            Collider* collider = piece.GetComponent<Collider>();
            auto* box = piece.GetComponent<BoxCollider>();
            auto* hull = piece.GetComponent<MeshCollider>();
            // Switching things off is rarer than the rest, so most pieces stay to be seen.
            switch (std::discrete_distribution<int>({4, 4, 4, 4, 1, 1, 2, 3, 3, 2, 3, 2, 0.5})(random)) {
                case 0: piece.GetTransform().SetLocalPosition(place()); break;
                case 1: piece.GetTransform().SetLocalEulerAngles(turn()); break;
                // Each factor lies between 0.6 and 1.25: half of 0.2 to 1.5, plus 0.5. A piece is
                // never flattened or mirrored.
                case 2: piece.GetTransform().SetLocalScale(size() * 0.5f + Vector3{0.5f, 0.5f, 0.5f}); break;
                // One time in four the piece goes to the top level, otherwise under a random maze,
                // which may be the one it is already in.
                case 3: piece.SetParent(pick(4) == 0 ? nullptr : &maze, pick(2) == 0); break;
                case 4: piece.SetActive(!piece.ActiveSelf()); break;
                case 5: collider->SetEnabled(!collider->Enabled()); break;
                case 6: collider->SetTrigger(!collider->IsTrigger()); break;
                case 7:
                    if (box) box->SetSize(size());
                    else hull->SetSharedMesh(pieceMesh());
                    break;
                case 8:
                    // A mesh piece gets new vertices inside the mesh it already holds, with no
                    // call on the collider. Case 7 takes the other route and hands the collider a
                    // new mesh.
                    if (box) box->SetCenter(place() * 0.2f);
                    else hull->SharedMesh()->SetVertices(pieceMesh()->Vertices());
                    break;
                case 9:
                    // A body that is marked for destruction but still attached passes neither
                    // test, so it is not destroyed twice and no second one is added beside it.
                    if (Rigidbody* body = LiveRigidbody(piece)) scene.Destroy(*body);
                    else if (!piece.GetComponent<Rigidbody>()) piece.AddComponent<Rigidbody>().SetIsKinematic(true);
                    break;
                case 10: maze.GetTransform().SetLocalPositionAndRotation(place() * 0.3f, Quaternion::Euler(turn())); break;
                case 11: maze.GetTransform().SetLocalScale(size() + Vector3{0.5f, 0.5f, 0.5f}); break;
                // The rarest change, with 0.5 of a total weight of 33.5, or about one in 67, since
                // one switch affects all the pieces under that maze.
                case 12: maze.SetActive(!maze.ActiveSelf()); break;
            }
        }
        engine.RunFrame();
    }
    // Nothing changes between reading the states and casting the rays, so both describe the same
    // moment. Both are copied out because the engine ends with this function.
    states = Read(scene);
    sights = Look(engine.GetService<PhysicsWorld>());
}

TEST_P(ChangedSceneTest, RaysSeeWhatAFreshBuildOfItSees) {
    std::vector<ObjectState> states;
    std::vector<Sight> changed;
    RunChanges(GetParam(), states, changed);

    Engine engine;
    engine.SetFixedDelta(1.0f / 60.0f);
    Build(engine.GetScene(), states);
    // The fresh scene gets a single frame, against 41 for the changed one. The bodies are
    // kinematic, so the extra frames should not make the pieces fall.
    engine.RunFrame();
    std::vector<Sight> fresh = Look(engine.GetService<PhysicsWorld>());

    ASSERT_EQ(changed.size(), fresh.size());
    const std::vector<Probe> probes = Probes();
    int differing = 0, seen = 0;
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (!fresh[i].object.empty()) ++seen;
        // The same object must be met within 0.1 units of the same point. Two misses pass too,
        // having equal names and zero points.
        bool same = changed[i].object == fresh[i].object && (changed[i].point - fresh[i].point).Length() < 0.1f;
        // The second chance is for rays that disagree on the object: rays beside this one are cast
        // in the fresh scene, looking for what the changed scene saw. The same object met at a
        // distant point gets no such chance and counts as a difference.
        if (!same && changed[i].object != fresh[i].object && SeenNear(engine.GetService<PhysicsWorld>(), probes[i], changed[i])) same = true;
        // The increment runs only for real differences, and it counts all of them, though only the
        // first five are described in full.
        if (!same && ++differing <= 5)
            ADD_FAILURE() << "ray " << i << ": the changed scene sees \"" << changed[i].object << "\" at " << changed[i].point.x << ", " << changed[i].point.y << ", " << changed[i].point.z << ", a fresh build \"" << fresh[i].object
                          << "\" at " << fresh[i].point.x << ", " << fresh[i].point.y << ", " << fresh[i].point.z;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(seen, 10) << "too few rays meet the pieces for the case to tell anything";
}

// Seeds of the random changes: each takes the scene another way.
INSTANTIATE_TEST_SUITE_P(Physics, ChangedSceneTest, ::testing::Range(1u, 17u));

}  // namespace
