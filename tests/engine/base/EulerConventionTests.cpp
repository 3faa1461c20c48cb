/*
 * Pins down the Euler angle convention by checking known turns against both Quaternion::Euler and
 * scene transforms. One table feeds two tests, so the quaternion maths and the object hierarchy
 * have to agree on the direction and order of the turns. A second table checks the form in which
 * angles come back after being set.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// For angles {90, 0, 90} and input +x, the z turn gives +y and the x turn carries that on to +z.
// With x first, +x would stay put and the z turn would end at +y.
struct TurnCase {
    const char* what;
    Vector3 euler;     // degrees
    Vector3 input;     // a direction
    Vector3 expected;  // where the rotation takes it
};

// Each multi-axis case gives a different answer for any other order of the three turns.
const TurnCase kTurns[] = {
    {"positive z turns +x toward +y", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
    {"positive z turns +y toward -x", {0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
    {"positive x turns +y toward +z", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"positive x turns the forward axis down", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {"positive y turns +z toward +x", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
    {"z is applied before x", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    {"z is applied before y", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    {"x is applied before y", {90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
    {"all three: z, then x, then y", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
    {"all three: z, then x, then y (second axis)", {90, 90, 90}, {0, 0, 1}, {0, -1, 0}},
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(EulerConventions, QuaternionTurnsDirectionsAsTabled) {
    for (const TurnCase& c : kTurns) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected, c.what);
}

TEST(EulerConventions, TransformsTurnTheirPointsAndChildrenAsTabled) {
    Engine engine;
    for (const TurnCase& c : kTurns) {
        SceneObject& parent = engine.GetScene().CreateObject("parent");
        parent.GetTransform().SetLocalEulerAngles(c.euler);
        SceneObject& child = engine.GetScene().CreateObject("child", &parent);
        // The parent only has its rotation set, so the child's world position is its turned local
        // one and the same expected vector serves both checks.
        child.GetTransform().SetLocalPosition(c.input);
        ExpectNear(parent.GetTransform().TransformDirection(c.input), c.expected, c.what);
        ExpectNear(child.GetTransform().Position(), c.expected, c.what);
        engine.GetScene().DestroyImmediate(parent);
    }
}

// Whole turns are added or taken away: {-10, -20, 370} reads back as {350, 340, 10}.
struct ReadBackCase {
    Vector3 set;
    Vector3 read;  // each in [0, 360)
};

const ReadBackCase kReadBacks[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{-30, 0, 0}, {330, 0, 0}},
    {{0, 400, 0}, {0, 40, 0}},
    {{0, 0, -90}, {0, 0, 270}},
    {{20, 30, 40}, {20, 30, 40}},
    {{-10, -20, 370}, {350, 340, 10}},
};

TEST(EulerConventions, AnglesReadBackInZeroTo360) {
    Engine engine;
    Transform& t = engine.GetScene().CreateObject("o").GetTransform();
    for (const ReadBackCase& c : kReadBacks) {
        t.SetLocalEulerAngles(c.set);
        Vector3 read = t.LocalEulerAngles();
        // Floats near 350 are about 3e-5 apart, so the default tolerance of 1e-5 would demand
        // exact equality.
        ExpectNear(read, c.read, "read back (degrees)", 1e-3f);
        for (float a : {read.x, read.y, read.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(read), t.LocalRotation()), 1e-2f) << "same rotation";
    }
}

}  // namespace
