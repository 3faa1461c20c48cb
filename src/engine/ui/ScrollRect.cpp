/*
 * Turns drags into movement of a content rectangle, lets it glide on afterwards, and reports where
 * it stands. A drag records its starting points once and places the content from them on each
 * move, while LateUpdate glides when no drag is on and measures the velocity when one is. Both
 * paths ask ClampOffset for a correction and write through MoveContent, which guards the locked
 * axes. LateUpdate ends by comparing position and bounds with those of its last run and raises the
 * event on a difference.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CopyMap.h"
#include "engine/scene/Engine.h"

namespace engine {

// The drag state, velocity, listeners and remembered bounds are left out on purpose. With
// hasPrevious_ false, the copy's first LateUpdate that has content raises its event.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentOf<ScrollRect>(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate) {}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return RectTransform::Ensure(GetSceneObject());
}

// Works on all four corners in the viewport's space, so scaled or turned content gets the upright
// box around it. Without content the result is an empty rectangle.
UiRect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    RectTransform& view = ViewRect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector3 first = view.InverseTransformPoint(corners[0]);
    Vector2 min{first.x, first.y}, max = min;
    for (const Vector3& corner : corners) {
        Vector3 p = view.InverseTransformPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    UiRect bounds{min.x, min.y, max.x - min.x, max.y - min.y};
    // Content smaller than the view counts as view-sized, around its pivot, so that a short
    // list rests at its top (for a top pivot) instead of anywhere.
    UiRect viewBounds = view.Rect();
    Vector2 pivot = c->Pivot();
    if (float excess = viewBounds.width - bounds.width; excess > 0) {
        bounds.x -= excess * pivot.x;
        bounds.width = viewBounds.width;
    }
    // With a view 100 high and content 40 high, the excess is 60. A top pivot (1) moves the lower
    // edge down by 60 and keeps the top, while a pivot of 0.5 adds 30 at each end.
    if (float excess = viewBounds.height - bounds.height; excess > 0) {
        bounds.y -= excess * pivot.y;
        bounds.height = viewBounds.height;
    }
    return bounds;
}

// Bounds are at least view-sized, so one correction per axis is enough. Take a view from -100 to 0
// and content from -300 to 0: a delta of -20 puts the top at -20 and gives +20, and a delta of 250
// puts the bottom at -50 and gives -50. Locked axes get no correction.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    UiRect bounds = ContentBounds();
    UiRect view = ViewRect().Rect();
    if (horizontal) {
        float min = bounds.XMin() + delta.x, max = bounds.XMax() + delta.x;
        if (min > view.XMin())
            offset.x = view.XMin() - min;
        else if (max < view.XMax())
            offset.x = view.XMax() - max;
    }
    if (vertical) {
        float min = bounds.YMin() + delta.y, max = bounds.YMax() + delta.y;
        if (max < view.YMax())
            offset.y = view.YMax() - max;
        else if (min > view.YMin())
            offset.y = view.YMin() - min;
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() const {
    UiRect bounds = ContentBounds();
    UiRect view = ViewRect().Rect();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        // Also keeps the division below from meeting zero, since short content has been grown to
        // exactly the view's size. Otherwise, content 300 long starting 50 before a view of 100
        // gives 50 / 200 = 0.25.
        if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axis(view.XMin(), view.width, bounds.XMin(), bounds.width),
            axis(view.YMin(), view.height, bounds.YMin(), bounds.height)};
}

// Halts a glide before any drag has begun, so the content does not slide on under the pointer.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!content) return;
    // The start is kept in the viewport's space, which stays put while the content moves. If the
    // ray misses the plane, dragging_ stays false and the following OnDrag calls do nothing.
    if (!ViewRect().ScreenPointToLocalPoint(event.position, event.pressCamera, pointerStartLocal_)) return;
    contentStartPosition_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!dragging_ || !content) return;
    Vector2 local;
    if (!ViewRect().ScreenPointToLocalPoint(event.position, event.pressCamera, local)) return;
    // Counting from the start instead of adding up steps keeps the content tied to the pointer:
    // after overshooting an edge, it stays there until the pointer has come back by the same
    // distance.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    position += ClampOffset(position - content->AnchoredPosition());
    MoveContent(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Engine::Instance().Time().deltaTime;
    if (!dragging_ && dt > 0) {
        Vector2 position = c->AnchoredPosition();
        if (inertia) {
            // The power makes the decay independent of the frame rate: at 0.135, half a second
            // keeps about 0.37, and two such steps keep 0.135.
            float keep = std::pow(decelerationRate, dt);
            velocity_ = velocity_ * keep;
            // Decay alone would hardly ever reach zero, so speeds below one unit per second end
            // the glide.
            if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
            if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
            position += velocity_ * dt;
        } else {
            velocity_ = {};
        }
        // Runs at zero velocity too, so content is pulled back after it or the viewport was
        // resized. An axis that hit an edge loses its speed and does not keep pushing.
        Vector2 offset = ClampOffset(position - c->AnchoredPosition());
        if (offset.x != 0) velocity_.x = 0;
        if (offset.y != 0) velocity_.y = 0;
        MoveContent(position + offset);
    }
    // Must come before previousPosition_ is overwritten below. The velocity follows the measured
    // speed smoothly: a frame of 0.02 s takes over 20% of the difference, and one of 0.1 s or
    // longer takes all of it.
    if (dragging_ && inertia && dt > 0) {
        Vector2 measured = (c->AnchoredPosition() - previousPosition_) / dt;
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.0f, dt * 10);
    }
    UiRect contentBounds = ContentBounds(), viewBounds = ViewRect().Rect();
    Vector2 position = c->AnchoredPosition();
    bool changed = !hasPrevious_ || !(position == previousPosition_) || !(contentBounds == previousContentBounds_) ||
                   !(viewBounds == previousViewBounds_);
    // Stored before the event is raised, so a listener that moves the content causes another event
    // on the next update.
    hasPrevious_ = true;
    previousPosition_ = position;
    previousContentBounds_ = contentBounds;
    previousViewBounds_ = viewBounds;
    if (changed) onValueChanged_.Invoke(NormalizedPosition());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// The copy constructor takes both handles over unchanged, so they are replaced here through the
// map.
void ScrollRect::RemapReferences(const CopyMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
}

}  // namespace engine
