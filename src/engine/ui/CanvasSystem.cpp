/*
 * Keeps the enabled canvases and layout groups, and turns the graphics below the root canvases
 * into batches of screen-space triangles. The constructor adds the system to the UiLayer. BuildUi
 * first refreshes the canvases and runs the layout, then collects the graphics from back to front
 * and batches them in that order. FindFromTop walks the same trees in reverse, so the graphic
 * drawn last is offered first. Both walks share Enter, which keeps drawing and searching in
 * agreement on what is active, grouped and clipped.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <functional>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// The upright box around the four projected corners, so a rotated mask clips to its bounding box
// and not to its exact outline. The corners may come in any order after projection, hence the
// minimum and maximum over all of them.
PixelRect ScreenBounds(const RectTransform& rect, const Camera* camera) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Vector2 min = RectTransform::WorldToScreenPoint(camera, corners[0]), max = min;
    for (const Vector3& corner : corners) {
        Vector2 p = RectTransform::WorldToScreenPoint(camera, corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a zero size instead of a negative one. Spans 0 to 100
    // and 60 to 200 give x = 60 and width 40.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// What an object imposes on the graphics at and below it: its groups, and its rect mask's
/// clipping. False when the object and its subtree are not drawn.
bool Enter(const SceneObject& object, const Camera* camera, UiGroupState& group, bool& clipped, PixelRect& clip) {
    // The object's own flag is enough: the walks start at a canvas that is active in the hierarchy
    // and do not go below an inactive object.
    if (!object.ActiveSelf() || object.destroyRequested_) return false;
    group.Include(object);
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        if (auto* rect = ComponentCast<const RectTransform>(&object.GetTransform())) {
            PixelRect bounds = ScreenBounds(*rect, camera);
            // A mask inside another can only narrow the area; the first one met sets it.
            clip = clipped ? Intersect(clip, bounds) : bounds;
            clipped = true;
        }
    }
    return true;
}

/// The enabled graphic component `index` of `object`, or nullptr.
Graphic* EnabledGraphic(const SceneObject& object, size_t index) {
    auto* graphic = ComponentCast<Graphic>(object.Components()[index].get());
    return graphic && graphic->Enabled() ? graphic : nullptr;
}

// Appends graphics in drawing order: an object's own components first, then its children by index,
// so children and later siblings cover what came before.
struct Collector {
    const Canvas& canvas;
    const Camera* camera;
    std::vector<CanvasSystem::Item>& out;

    // Group and clip are passed by value: Enter changes this call's copies, which go down to the
    // children but do not leak to siblings.
    void Visit(const SceneObject& object, UiGroupState group, bool clipped, PixelRect clip) {
        if (!Enter(object, camera, group, clipped, clip)) return;
        for (size_t i = 0; i < object.Components().size(); ++i)
            if (Graphic* graphic = EnabledGraphic(object, i)) out.push_back({graphic, &canvas, group, clipped, clip});
        for (size_t i = 0; i < object.ChildCount(); ++i)
            if (object.ChildHoldsComponents(i)) Visit(object.Child(i), group, clipped, clip);  // else nothing to draw
    }
};

/// Collector's order backwards (the top first), offering each item to `accept` until one is
/// taken. Subtrees whose groups let the pointer through offer nothing, so they are not walked.
struct TopDownSearch {
    const Canvas& canvas;
    const Camera* camera;
    const std::function<bool(const CanvasSystem::Item&)>& accept;

    Graphic* Visit(const SceneObject& object, UiGroupState group, bool clipped, PixelRect clip) {
        // One group that lets the pointer through ends the search for this subtree, whatever the
        // groups further down say.
        if (!Enter(object, camera, group, clipped, clip) || !group.blocksRaycasts) return nullptr;
        // Children come before the object's own components because they are drawn over it. The
        // test-then-decrement form visits index 0 and handles a count of zero without wrapping the
        // unsigned index.
        for (size_t i = object.ChildCount(); i-- > 0;)
            if (object.ChildHoldsComponents(i))
                if (Graphic* found = Visit(object.Child(i), group, clipped, clip)) return found;
        for (size_t i = object.Components().size(); i-- > 0;)
            if (Graphic* graphic = EnabledGraphic(object, i); graphic && accept({graphic, &canvas, group, clipped, clip}))
                return graphic;
        return nullptr;
    }
};

/// Whether a graphic can join the batch: same texture, same clipping.
bool FitsBatch(const UiBatch& batch, const Texture* texture, const CanvasSystem::Item& item) {
    if (batch.texture != texture || batch.clip != item.clipped) return false;
    // Without clipping the batch's clipRect was not filled in, so it must not be compared.
    if (!item.clipped) return true;
    return PixelRect{batch.clipRect[0], batch.clipRect[1], batch.clipRect[2], batch.clipRect[3]} == item.clip;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

CanvasSystem::CanvasSystem() { Engine::Instance().GetService<UiLayer>().Add(this); }

CanvasSystem::~CanvasSystem() {
    // Looks the engine and layer up without assuming that either still exists at this point.
    if (Engine* engine = Engine::Current())
        if (UiLayer* layer = engine->FindService<UiLayer>()) layer->Remove(this);
}

void CanvasSystem::Register(Canvas& canvas) {
    // Registering the same canvas twice leaves a single entry, so it is not drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    // Also drops handles whose canvas is gone, so dead entries do not pile up.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

void CanvasSystem::RegisterLayoutGroup(VerticalLayoutGroup& group) {
    if (std::find(layoutGroups_.begin(), layoutGroups_.end(), &group) == layoutGroups_.end()) layoutGroups_.emplace_back(&group);
}

void CanvasSystem::UnregisterLayoutGroup(VerticalLayoutGroup& group) {
    std::erase_if(layoutGroups_, [&](const Handle<VerticalLayoutGroup>& h) { return !h || h.Get() == &group; });
}

std::vector<Canvas*> CanvasSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    // Nested canvases are left out here because their graphics are reached through the root's
    // tree; listing them would draw these twice.
    for (const Handle<Canvas>& h : canvases_)
        if (Canvas* c = h.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // Stable, so canvases with equal order keep the order in which they registered, and drawing
    // and searching agree on it.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void CanvasSystem::CollectItems(std::vector<Item>& out) const {
    for (Canvas* canvas : RootCanvases()) {
        Collector collector{*canvas, canvas->RenderCamera(), out};
        // The canvas's own object counts too; groups above a root canvas do not.
        collector.Visit(canvas->GetSceneObject(), {}, false, {});
    }
}

// Returns the first graphic that accept takes, or nullptr. Roots are walked in reverse, since the
// last one is drawn on top.
Graphic* CanvasSystem::FindFromTop(const std::function<bool(const Item&)>& accept) const {
    std::vector<Canvas*> roots = RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        TopDownSearch search{**it, (*it)->RenderCamera(), accept};
        if (Graphic* found = search.Visit((*it)->GetSceneObject(), {}, false, {})) return found;
    }
    return nullptr;
}

void CanvasSystem::UpdateCanvases() {
    std::vector<Canvas*> roots = RootCanvases();
    // Comes before the layout so that the groups are laid out within the current canvas
    // rectangles.
    for (Canvas* canvas : roots) canvas->Refresh();
    // The registered groups are the enabled ones on active objects; those under a drawn root
    // canvas are laid out, outer ones (nearer the top of the tree) first. No walk of the tree:
    // a list's rows are many, its groups few.
    std::vector<std::pair<int, VerticalLayoutGroup*>> byDepth;
    for (const Handle<VerticalLayoutGroup>& h : layoutGroups_) {
        VerticalLayoutGroup* group = h.Get();
        if (!group || !group->IsActiveAndEnabled()) continue;
        // Ends as the number of objects from the group up to the top level, itself included: a
        // group two levels below a top-level object gets 3. The same climb leaves root at the
        // topmost canvas.
        int depth = 0;
        const Canvas* root = nullptr;
        for (const SceneObject* o = &group->GetSceneObject(); o; o = o->Parent(), ++depth)
            if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
        // Skips groups that have no canvas above, or whose topmost canvas is disabled or inactive.
        if (root && std::find(roots.begin(), roots.end(), root) != roots.end()) byDepth.emplace_back(depth, group);
    }
    if (byDepth.empty()) return;
    // Groups of equal depth keep their registration order.
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<VerticalLayoutGroup*> groups;
    groups.reserve(byDepth.size());
    for (const auto& entry : byDepth) groups.push_back(entry.second);
    VerticalLayoutGroup::LayOut(groups);
}

void CanvasSystem::BuildUi(UiDrawList& out, int /*screenWidth*/, int /*screenHeight*/) {
    // Geometry follows the Screen service, which the window keeps at the drawable size.
    UpdateCanvases();
    std::vector<Item> items;
    CollectItems(items);
    for (const Item& item : items) {
        // Fully faded graphics are dropped before their mesh is asked for.
        if (item.group.alpha <= 0) continue;
        const UiMesh& mesh = item.graphic->BuiltMesh(item.canvas->ScaleFactor());
        if (mesh.indices.empty()) continue;
        const Texture* texture = item.graphic->MainTexture();
        // Only the last batch may be extended. Joining an earlier one with the same texture would
        // draw this graphic beneath whatever was added in between: textures A, B, A make three
        // batches.
        if (out.batches.empty() || !FitsBatch(out.batches.back(), texture, item)) {
            UiBatch batch;
            batch.texture = texture;
            batch.clip = item.clipped;
            if (item.clipped) {
                batch.clipRect[0] = item.clip.x;
                batch.clipRect[1] = item.clip.y;
                batch.clipRect[2] = item.clip.width;
                batch.clipRect[3] = item.clip.height;
            }
            out.batches.push_back(std::move(batch));
        }
        // Taken after the possible push_back, which can move the batches and would leave an
        // earlier reference dangling.
        std::vector<UiVertex>& vertices = out.batches.back().vertices;
        const Matrix4& toWorld = item.graphic->GetTransform().LocalToWorldMatrix();
        const Camera* camera = item.canvas->RenderCamera();
        Color tint = item.graphic->GetTransitionTint();
        // The group's opacity goes into the vertex colours, so graphics with different opacity can
        // share a batch: a tint alpha of 0.5 in a group at 0.5 gives 0.25.
        tint.a *= item.group.alpha;
        // Writes one vertex per index, so the batch needs no index list: a quad with 4 vertices
        // and 6 indices adds 6.
        for (std::uint32_t index : mesh.indices) {
            const UiVertex& v = mesh.vertices[index];
            // Mesh positions are flat in the element's own space; they go to world space first,
            // then through the camera, or straight to pixels when camera is nullptr.
            Vector3 world = toWorld.MultiplyPoint3x4({v.position.x, v.position.y, 0});
            vertices.push_back({RectTransform::WorldToScreenPoint(camera, world), v.uv, Multiply(v.color, tint)});
        }
    }
}

}  // namespace engine
