/*
 * Fits a root canvas's rectangle to the screen, or to a plane in front of a camera, and answers
 * scale and camera questions for the canvases nested in it. Scale factor and render camera are
 * read from the topmost canvas, so a nested canvas's own settings for these have no effect.
 * Refresh does the placing; it runs on Awake and again whenever the canvas system updates its
 * roots.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {
// Zero in both directions when no engine exists; the scale functions then return 1.
Vector2 ScreenSize() {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    Screen& screen = engine->GetService<Screen>();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

/// Where the ray through a screen point meets the plane through `point` facing `normal`.
bool HitPlane(const Camera& camera, Vector2 screen, const Vector3& point, const Vector3& normal, Vector3& hit) {
    Ray ray = camera.ScreenPointToRay(screen);
    float facing = Vector3::Dot(ray.direction, normal);
    // The ray runs almost parallel to the plane: dividing by facing would give a huge or infinite
    // distance. hit is left untouched.
    if (std::fabs(facing) < 1e-6f) return false;
    hit = ray.GetPoint(Vector3::Dot(point - ray.origin, normal) / facing);
    return true;
}
}  // namespace

Camera* Canvas::RenderCamera() const {
    const Canvas& root = RootCanvas();
    return root.renderMode == RenderMode::ScreenSpaceCamera ? root.worldCamera.Get() : nullptr;
}

float Canvas::ComputeScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Logarithms make doubling and halving weigh the same. A 2160 x 1920 screen with reference
    // 1080 x 1920 gives 1 and 0; a match of 0.5 blends them to 0.5, so the factor is 2^0.5, about
    // 1.41.
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

float Canvas::ComputeExpandScaleFactor(Vector2 screen, Vector2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // The smaller ratio wins: a 1920 x 1080 screen with reference 1080 x 1920 gives min(1.78,
    // 0.5625) = 0.5625.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (root.scaleMode == ScaleMode::Expand) return ComputeExpandScaleFactor(ScreenSize(), root.referenceResolution);
    return ComputeScaleFactor(ScreenSize(), root.referenceResolution, root.matchWidthOrHeight);
}

// A disabled canvas above counts as well, since the lookup does not test for enabled components.
bool Canvas::IsRootCanvas() const {
    SceneObject* parent = GetSceneObject().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    // Does not stop at the first canvas found: later hits are higher up and replace it.
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

RectTransform& Canvas::GetRectTransform() const { return RectTransform::Ensure(GetSceneObject()); }

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    RectTransform& rect = GetRectTransform();
    Vector2 screen = ScreenSize();
    float scale = ScaleFactor();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // A 2160 x 3840 screen at scale 2 gives a rectangle of 1080 x 1920 canvas units.
    rect.SetSizeDelta(screen / scale);

    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0};
    Quaternion rotation;
    float worldPerUnit = scale;  // over the screen a world unit is a pixel
    if (Camera* camera = RenderCamera()) {
        // Fill the camera's view on a plane planeDistance in front of it.
        Transform& view = camera->GetTransform();
        Vector3 normal = view.Forward();
        Vector3 planePoint = view.Position() + normal * planeDistance;
        Vector3 bottom, top;
        if (HitPlane(*camera, {screen.x * 0.5f, 0}, planePoint, normal, bottom) &&
            HitPlane(*camera, {screen.x * 0.5f, screen.y}, planePoint, normal, top) &&
            HitPlane(*camera, screen * 0.5f, planePoint, normal, position) && screen.y > 0) {
            rotation = view.Rotation();
            // World units per pixel times pixels per canvas unit: a view 20 units high on 2000
            // pixels at scale 2 gives 0.02.
            worldPerUnit = Vector3::Distance(bottom, top) / screen.y * scale;
        } else {
            // The last hit may have overwritten position even though screen.y is zero. Rotation
            // and worldPerUnit still hold their overlay values.
            position = {screen.x * 0.5f, screen.y * 0.5f, 0};
        }
    }
    Vector3 wantedScale{worldPerUnit, worldPerUnit, worldPerUnit};
    // This and the next two writes are skipped when nothing changed, because each would mark the
    // whole tree dirty.
    if (!(rect.LocalScale() == wantedScale)) rect.SetLocalScale(wantedScale);
    // The absolute value is taken because q and -q are the same rotation.
    if (std::fabs(Quaternion::Dot(rect.Rotation(), rotation)) < 1 - 1e-6f) rect.SetRotation(rotation);
    if (Vector3::Distance(rect.Position(), position) > 1e-5f) rect.SetPosition(position);
}

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
    Engine& engine = Engine::Instance();
    engine.GetService<CanvasSystem>().Register(*this);
    engine.GetService<UiEventSystem>();
}

// Does nothing if the engine or the canvas system cannot be found.
void Canvas::OnDisable() {
    if (Engine* engine = Engine::Current())
        if (CanvasSystem* system = engine->FindService<CanvasSystem>()) system->Unregister(*this);
}

void Canvas::RemapReferences(const CopyMap& map) { worldCamera = map.Remap(worldCamera); }

}  // namespace engine
