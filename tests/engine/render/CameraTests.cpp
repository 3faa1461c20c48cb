/*
 * Checks how a camera converts between world points, screen pixels and rays, and which camera
 * counts as the main one. A table of placements feeds three parameterized tests, each on a fresh
 * engine with a single camera. They compare pixels with worked values, convert back and follow the
 * picking ray, and hold the point conversion against the matrices. The remaining tests put cameras
 * into an engine and watch Camera::Main and the viewport follow enabling, destruction and screen
 * size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// The tolerance holds for each component by itself, not for the distance between the points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// One row of the table. A viewport given as {} takes its default, which the expected pixels treat
// as the whole screen.
struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    ViewportRect viewport;
    Vector3 world;
    Vector3 expectedScreen;  // pixels on a 540 x 960 screen, z = distance in front
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const ProjectionCase& c, std::ostream* out) { *out << c.name; }

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {
protected:
    void SetUp() override {
        engine_.SetFixedDelta(0.02f);
        engine_.GetService<Screen>().SetSize(540, 960);
        const ProjectionCase& c = GetParam();
        SceneObject& o = engine_.GetScene().CreateObject("camera");
        o.GetTransform().SetLocalPosition(c.cameraPosition);
        o.GetTransform().SetLocalEulerAngles(c.cameraEuler);
        camera_ = &o.AddComponent<Camera>();
        camera_->orthographic = c.orthographic;
        camera_->fieldOfView = 90;      // half the view height equals the distance
        camera_->orthographicSize = 5;  // half the view height is 5 units
        camera_->viewport = c.viewport;
    }
    Engine engine_;
    Camera* camera_ = nullptr;
};

// Aspect 540 / 960 = 0.5625: with a 90 degree field of view, x = d * 0.5625 is the right edge.
const ProjectionCase kCases[] = {
    {"ahead is the centre", false, {0, 0, 0}, {0, 0, 0}, {}, {0, 0, 10}, {270, 480, 10}},
    {"+x is right", false, {0, 0, 0}, {0, 0, 0}, {}, {5.625f, 0, 10}, {540, 480, 10}},
    {"+y is up", false, {0, 0, 0}, {0, 0, 0}, {}, {0, 10, 10}, {270, 960, 10}},
    {"offset camera", false, {1, 2, -3}, {0, 0, 0}, {}, {1, 2, 7}, {270, 480, 10}},
    {"camera turned to +x", false, {0, 0, 0}, {0, 90, 0}, {}, {10, 0, 0}, {270, 480, 10}},
    {"camera rolled 90 degrees", false, {0, 0, 0}, {0, 0, 90}, {}, {-10, 0, 10}, {270, 960, 10}},
    {"camera pitched down", false, {0, 5, 0}, {30, 0, 0}, {}, {0, 0, 8.660254f}, {270, 480, 10}},
    {"left half viewport", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0.5f, 1}, {0, 0, 10}, {135, 480, 10}},
    {"orthographic top edge", true, {0, 0, 0}, {0, 0, 0}, {}, {0, 5, 20}, {270, 960, 20}},
    {"orthographic ignores depth", true, {0, 0, -4}, {0, 0, 0}, {}, {1.40625f, -2.5f, 50}, {405, 240, 54}},
    {"orthographic turned around", true, {0, 0, 0}, {0, 180, 0}, {}, {1.40625f, 0, -3}, {135, 480, 3}},
};

// For "orthographic ignores depth" the camera stands at z = -4, so the depth is 50 + 4 = 54. Half
// the width is 5 * 0.5625 = 2.8125 units, so x = 1.40625 is halfway to the right edge: 270 + 135 =
// 405. y = -2.5 is halfway down from the middle: 480 - 240 = 240.
TEST_P(CameraProjection, WorldToScreenPointLandsOnTheExpectedPixel) {
    const ProjectionCase& c = GetParam();
    ExpectNear(camera_->WorldToScreenPoint(c.world), c.expectedScreen, 0.01f, c.name);
}

TEST_P(CameraProjection, ScreenPointRoundTripsAndItsRayHitsThePoint) {
    const ProjectionCase& c = GetParam();
    Vector3 screen = camera_->WorldToScreenPoint(c.world);
    // The depth in screen.z is what makes the way back unique; the pixel alone stands for a whole
    // ray.
    ExpectNear(camera_->ScreenToWorldPoint(screen), c.world, 1e-3f, "screen -> world");

    Ray ray = camera_->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
    Vector3 toPoint = c.world - ray.origin;
    // With a direction of length 1 this is the distance to the spot on the ray nearest the point.
    // GetPoint there gives the point itself only if the ray passes through it.
    float along = Vector3::Dot(toPoint, ray.direction);
    EXPECT_GT(along, 0) << "the point lies ahead on the ray";
    ExpectNear(ray.GetPoint(along), c.world, 1e-3f, "the ray passes through the point");
    // Measured along the camera's forward axis: towards the screen's edge a ray from the eye
    // travels further than nearClipPlane before it meets the near plane.
    float originDepth = Vector3::Dot(ray.origin - camera_->GetTransform().Position(), camera_->GetTransform().Forward());
    EXPECT_NEAR(originDepth, camera_->nearClipPlane, 1e-4f) << "the ray starts on the near plane";
}

TEST_P(CameraProjection, TheRendererProjectionAgreesWithThePickingProjection) {
    // Drawing uses the matrices, picking uses the point conversions: they must not drift apart.
    const ProjectionCase& c = GetParam();
    // Applied from right to left: world to camera first, then projection.
    Vector3 ndc = (camera_->ProjectionMatrix() * camera_->WorldToCameraMatrix()).MultiplyPoint(c.world);
    PixelRect r = camera_->PixelViewport();
    Vector3 screen = camera_->WorldToScreenPoint(c.world);
    // Maps -1..1 onto the viewport's pixels. In the left half case ndc.x = 0 and the width is 270,
    // giving 0 + 0.5 * 270 = 135.
    EXPECT_NEAR(r.x + (ndc.x + 1) * 0.5f * r.width, screen.x, 0.01f);
    EXPECT_NEAR(r.y + (ndc.y + 1) * 0.5f * r.height, screen.y, 0.01f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

// Test names may hold only letters, digits and underscores and must be unique, so "+x is right"
// becomes "_x_is_right". New cases have to stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Cases, CameraProjection, ::testing::ValuesIn(kCases), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    // The cast matters because isalnum is undefined for negative char values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

class MainCamera : public ::testing::Test {
protected:
    Camera& Add(const char* name, bool main) {
        auto& c = engine_.GetScene().CreateObject(name).AddComponent<Camera>();
        c.taggedMain = main;
        return c;
    }
    Engine engine_;
};

TEST_F(MainCamera, IsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Add("untagged", false);
    Camera& first = Add("first", true);
    Camera& second = Add("second", true);
    EXPECT_EQ(Camera::Main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Switching off the object rules its camera out just as disabling the component does.
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The first camera takes its place back, so order decides and not which one was enabled last.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(MainCamera, ADestroyedCameraIsNoLongerMain) {
    Camera& c = Add("main", true);
    engine_.GetScene().Destroy(c.GetSceneObject());
    // Destruction is carried out by the frame; c must not be used after it.
    engine_.RunFrame();
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
}

TEST_F(MainCamera, FollowsTheScreenSize) {
    Camera& c = Add("main", true);
    engine_.GetService<Screen>().SetSize(1000, 500);
    EXPECT_FLOAT_EQ(c.Aspect(), 2.0f);
    c.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    // The viewport is in fractions of the screen: 0.5 * 1000 = 500 across and 0.5 * 500 = 250 up,
    // for offset and size alike.
    EXPECT_EQ(c.PixelViewport(), (PixelRect{500, 250, 500, 250}));
}

}  // namespace
