// Draws known scenes in a real window (ctest runs this suite under xvfb-run with software GL)
// and checks the colours of known pixels in the screenshot file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/io/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiDrawList.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

constexpr int kWidth = 160, kHeight = 240;

std::shared_ptr<Material> Unlit(Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->unlit = true;
    return m;
}

/// Two UI quads: an opaque yellow one at the bottom-left corner and a half-transparent white
/// one at the top-right corner.
class CornerQuads : public UiDrawSource {
public:
    void BuildUi(UiDrawList& out, int width, int height) override {
        auto w = static_cast<float>(width), h = static_cast<float>(height);
        out.batches.push_back(Quad(0, 0, 20, 20, {1, 1, 0, 1}));
        out.batches.push_back(Quad(w - 20, h - 20, w, h, {1, 1, 1, 0.5f}));
    }

private:
    static UiBatch Quad(float x0, float y0, float x1, float y1, Color c) {
        UiBatch b;
        UiVertex a{{x0, y0}, {}, c}, bb{{x1, y0}, {}, c}, cc{{x1, y1}, {}, c}, d{{x0, y1}, {}, c};
        b.vertices = {a, bb, cc, a, cc, d};
        return b;
    }
};

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "needs a display; ctest runs this suite under xvfb-run";
        engine_.SetFixedDelta(1.0f / 60.0f);
        ASSERT_TRUE(OpenWindow(engine_, {"screenshot test", kWidth, kHeight, 4, false}));
        ASSERT_EQ(engine_.GetService<Screen>().Width(), kWidth);
        ASSERT_EQ(engine_.GetService<Screen>().Height(), kHeight);
    }
    void TearDown() override {
        if (UiLayer* ui = engine_.FindService<UiLayer>()) ui->Remove(&quads_);
    }

    SceneObject& AddBox(const char* name, Vector3 position, Vector3 size, std::shared_ptr<Material> material) {
        SceneObject& o = engine_.GetScene().CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        o.AddComponent<MeshHolder>().mesh = Mesh::CreateBox(size);
        o.AddComponent<MeshRenderer>().material = std::move(material);
        return o;
    }

    /// Runs two frames, writes the screenshot and reads it back.
    PixelImage Shoot(const std::string& name) {
        engine_.RunFrame();
        engine_.RunFrame();
        std::string path = folder_ / name;
        EXPECT_TRUE(engine_.GetService<Renderer>().SaveScreenshot(path));
        PixelImage image;
        EXPECT_TRUE(ReadPng(path, image));
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        return image;
    }

    /// The pixel under a world point, as the main camera projects it.
    Vector2 PixelOf(const Vector3& world) const {
        Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    static void ExpectColour(const PixelImage& image, Vector2 at, int r, int g, int b, const char* what) {
        ASSERT_FALSE(image.rgba.empty());
        const std::uint8_t* p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_NEAR(p[0], r, 3) << what << " (red)";
        EXPECT_NEAR(p[1], g, 3) << what << " (green)";
        EXPECT_NEAR(p[2], b, 3) << what << " (blue)";
    }

    CornerQuads quads_;
    Engine engine_;
    testsupport::TempDirectory folder_;  // its own: parallel test processes share /tmp
};

TEST_F(Screenshot, AKnownSceneShowsItsColoursAtKnownPixels) {
    auto& camera = engine_.GetScene().CreateObject("camera").AddComponent<Camera>();
    camera.taggedMain = true;
    camera.fieldOfView = 90;
    camera.backgroundColor = {0, 0, 1};
    // The green box is nearer but comes first in the scene: only the depth test keeps it in
    // front of the red one.
    AddBox("green", {1, 0, 6}, {1, 1, 1}, Unlit({0, 1, 0}));
    AddBox("red", {0, 0, 10}, {4, 4, 1}, Unlit({1, 0, 0}));
    auto white = std::make_shared<Material>();
    AddBox("lit", {-2.5f, 5, 10}, {2, 2, 1}, white);
    SceneObject& lightObject = engine_.GetScene().CreateObject("light");
    auto& light = lightObject.AddComponent<Light>();  // shining along +z onto the faces we see
    light.intensity = 0.5f;
    light.ambientColor = {0, 0, 0};
    engine_.GetService<UiLayer>().Add(&quads_);

    PixelImage image = Shoot("known-scene.png");
    ExpectColour(image, {3, kHeight - 60}, 0, 0, 255, "background");
    ExpectColour(image, PixelOf({0, -1.5f, 9.5f}), 255, 0, 0, "unlit red box");
    ExpectColour(image, PixelOf({1, 0, 5.5f}), 0, 255, 0, "nearer green box");
    ExpectColour(image, PixelOf({-2.5f, 5, 9.5f}), 128, 128, 128, "face lit head-on at half intensity");
    ExpectColour(image, {10, 10}, 255, 255, 0, "opaque UI quad, bottom-left");
    ExpectColour(image, {kWidth - 10, kHeight - 10}, 128, 128, 255, "half-transparent UI quad over the background");
}

TEST_F(Screenshot, AChangedMeshIsDrawnAnew) {
    auto& camera = engine_.GetScene().CreateObject("camera").AddComponent<Camera>();
    camera.taggedMain = true;
    camera.backgroundColor = {0, 0, 0};
    SceneObject& box = AddBox("box", {0, 0, 10}, {4, 4, 1}, Unlit({1, 1, 1}));
    Vector2 edge = PixelOf({1.5f, 1.5f, 9.5f});
    ExpectColour(Shoot("before.png"), edge, 255, 255, 255, "the big box covers the point");

    Mesh& mesh = *box.GetComponent<MeshHolder>()->mesh;
    std::vector<Vector3> smaller = mesh.Vertices();
    for (Vector3& v : smaller) v = v * 0.25f;
    mesh.SetVertices(std::move(smaller));
    ExpectColour(Shoot("after.png"), edge, 0, 0, 0, "the shrunk box no longer does");
}


/// How many pixels of row `y` from `x0` to `x1` have a red value strictly between `low` and `high`.
int CountInBetween(const PixelImage& image, int y, int x0, int x1, int low, int high) {
    int count = 0;
    for (int x = x0; x < x1; ++x) {
        int red = image.At(x, y)[0];
        count += red > low && red < high ? 1 : 0;
    }
    return count;
}

TEST_F(Screenshot, EdgesAreSmoothedBetweenTheirTwoColours) {
    auto& camera = engine_.GetScene().CreateObject("camera").AddComponent<Camera>();
    camera.taggedMain = true;
    camera.backgroundColor = {0, 0, 0};
    // A white square turned 20 degrees: its edges cross pixel rows at a slant, so a drawing
    // without multisampling jumps from black to white in one pixel.
    SceneObject& box = AddBox("slanted", {0, 0, 10}, {4, 4, 1}, Unlit({1, 1, 1}));
    box.GetTransform().SetLocalEulerAngles({0, 0, 20});
    PixelImage image = Shoot("edges.png");
    int inBetween = 0;
    for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; y += 3) inBetween += CountInBetween(image, y, 0, kWidth, 40, 215);
    EXPECT_GE(inBetween, 20) << "pixels on the slanted edges between black and white";
}

TEST_F(Screenshot, MeshNormalsShadeAFlatFaceSmoothlyAndAShadedBackgroundDarkensDownwards) {
    auto& camera = engine_.GetScene().CreateObject("camera").AddComponent<Camera>();
    camera.taggedMain = true;
    camera.fieldOfView = 90;
    camera.backgroundColor = {0.5f, 0.5f, 0.5f};
    camera.backgroundShade = 0.5f;
    // One flat quad facing the camera whose normals lean left at its left edge and right at its
    // right edge: lit head-on, its middle is brightest and its sides darker, as on a cylinder.
    SceneObject& quad = engine_.GetScene().CreateObject("bent-quad");
    quad.GetTransform().SetLocalPosition({0, 0, 10});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-3, -3, 0}, {-3, 3, 0}, {3, 3, 0}, {3, -3, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    Vector3 left = Vector3{-1, 0, -1}.Normalized(), right = Vector3{1, 0, -1}.Normalized();
    mesh->SetNormals({left, left, right, right});
    quad.AddComponent<MeshHolder>().mesh = mesh;
    quad.AddComponent<MeshRenderer>().material = std::make_shared<Material>();
    auto& light = engine_.GetScene().CreateObject("light").AddComponent<Light>();
    light.intensity = 1;
    light.ambientColor = {0, 0, 0};

    PixelImage image = Shoot("smooth.png");
    auto red = [&](Vector3 world) {
        Vector2 p = PixelOf(world);
        return static_cast<int>(image.At(static_cast<int>(p.x), static_cast<int>(p.y))[0]);
    };
    int middle = red({0, 0, 10}), side = red({-2.7f, 0, 10});
    EXPECT_GT(middle, side + 40) << "middle " << middle << ", near the left edge " << side;
    int top = image.At(kWidth / 2, kHeight - 3)[0], corner = image.At(2, 2)[0];
    EXPECT_GT(top, corner + 30) << "background at the top centre " << top << ", bottom-left corner " << corner;
}

}  // namespace
