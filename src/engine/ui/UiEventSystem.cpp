/*
 * Turns the state of mouse button 0 into handler calls on scene objects. BeginFrame casts the
 * pointer against the canvas graphics, then runs Press, Move and Release in that order as the
 * button state asks. The three steps share event_ and two handles, the pressed object and the drag
 * object, which are chosen at the press, so later events go to them however far the pointer
 * wanders. Send makes the handler calls and checks the groups above its target at each delivery,
 * so a group that turns non-interactable during a press silences the rest of it.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/platform/Input.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

/// An enabled component of `object` that handles H.
template <class H> bool HasHandler(const SceneObject& object) {
    for (const auto& c : object.Components())
        if (ComponentCast<H>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

/// The nearest object at or above `start` with a handler of H.
template <class H> SceneObject* FindHandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

/// Calls every enabled H handler on `target`, unless a group above it is not interactable.
template <class H, class Call> void Send(SceneObject* target, Call call) {
    if (!target || !UiGroupState::Of(*target).interactable) return;
    // Handlers are collected before the first call because a call may change the component list,
    // which must not happen while it is being looped over.
    std::vector<Handle<Component>> handlers;
    for (const auto& c : target->Components())
        if (ComponentCast<H>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    for (const Handle<Component>& h : handlers)  // a handler may destroy or disable another
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) call(*ComponentCast<H>(c));
}

}  // namespace

Graphic* UiEventSystem::Raycast(Vector2 screen, const Camera** camera) const {
    return Engine::Instance().GetService<CanvasSystem>().FindFromTop([&](const CanvasSystem::Item& item) {
        if (!item.graphic->raycastTarget) return false;
        const PixelRect& clip = item.clip;
        if (item.clipped && (screen.x < clip.x || screen.y < clip.y || screen.x > clip.x + clip.width ||
                             screen.y > clip.y + clip.height))
            return false;
        const Camera* view = item.canvas->RenderCamera();
        Vector2 local;
        if (!item.graphic->GetRectTransform().ScreenPointToLocalPoint(screen, view, local)) return false;
        if (!item.graphic->HitTest(local)) return false;
        // Written only on a hit; otherwise the caller's value stays as it was, which is why
        // BeginFrame starts it at nullptr.
        if (camera) *camera = view;
        return true;
    });
}

void UiEventSystem::BeginFrame() {
    Input& input = Engine::Instance().GetService<Input>();
    Vector2 position = input.MousePosition();
    const Camera* camera = nullptr;
    Graphic* hit = Raycast(position, &camera);
    SceneObject* hitObject = hit ? &hit->GetSceneObject() : nullptr;
    overUi_ = hit != nullptr;
    // Release leaves captured_ set, so it still reads true in the release frame and drops here one
    // frame later. This has to come before Press, which sets it again.
    if (!pressActive_) captured_ = false;

    event_.position = position;
    event_.delta = position - lastPosition_;
    lastPosition_ = position;

    if (input.GetMouseButtonDown(0)) Press(hitObject, camera);
    if (pressActive_ && input.GetMouseButton(0)) Move();
    // The second test also ends a press whose up event was not reported. A button that went down
    // and up within one frame skips Move and is released here.
    if (pressActive_ && (input.GetMouseButtonUp(0) || !input.GetMouseButton(0))) Release(hitObject);
}

void UiEventSystem::Press(SceneObject* hit, const Camera* camera) {
    pressActive_ = true;
    captured_ = hit != nullptr;
    eligibleForClick_ = true;
    event_.pressPosition = event_.position;
    event_.dragging = false;
    event_.pressCamera = camera;
    pressTarget_.Reset();
    dragTarget_.Reset();
    if (!hit) return;

    SceneObject* downTarget = FindHandlerObject<IPointerDownHandler>(hit);
    Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(event_); });
    // Without a down handler the nearest click handler stands in, so an element that handles only
    // clicks can still be pressed and clicked.
    pressTarget_ = downTarget ? downTarget : FindHandlerObject<IPointerClickHandler>(hit);

    dragTarget_ = FindHandlerObject<IDragHandler>(hit);
    Send<IInitializePotentialDragHandler>(dragTarget_.Get(),
                                          [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(event_); });
}

void UiEventSystem::Move() {
    SceneObject* drag = dragTarget_.Get();
    if (!drag) return;
    // The distance is measured straight from the press position, not along the path: with a
    // threshold of 10, an offset of (6, 8) has length 10 and begins the drag.
    if (!event_.dragging && (event_.position - event_.pressPosition).Length() >= dragThreshold) {
        event_.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(event_); });
    }
    if (!event_.dragging) return;
    // A drag handled elsewhere takes the press over: the pressed element is let go, unclicked.
    if (SceneObject* press = pressTarget_.Get(); press && press != drag) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(event_); });
        eligibleForClick_ = false;
        pressTarget_.Reset();
    }
    // A drag held still sends nothing. The frame that begins a drag also gets its first OnDrag
    // here if the pointer moved in it.
    if (event_.delta.x != 0 || event_.delta.y != 0)
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(event_); });
}

void UiEventSystem::Release(SceneObject* hit) {
    pressActive_ = false;
    SceneObject* press = pressTarget_.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(event_); });
    // The nearest click handler under the pointer must be the pressed object itself, so releasing
    // elsewhere or over nothing gives no click. An object that is both pressed and dragged can
    // still be clicked.
    if (press && eligibleForClick_ && FindHandlerObject<IPointerClickHandler>(hit) == press)
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(event_); });
    // Drag end comes after up and click, and dragging is cleared only afterwards, so all three
    // handlers can still see that the press was a drag.
    if (event_.dragging)
        Send<IEndDragHandler>(dragTarget_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(event_); });
    event_.dragging = false;
    pressTarget_.Reset();
    dragTarget_.Reset();
}

}  // namespace engine
