/*
 * Moves one property of a scene object from a start value to an end value over time. Play finds
 * and checks the target, may read the start value from it, and begins a run at once or after a
 * delay. Update then adds up frame time, and ApplyAt turns it into eased progress and writes the
 * result. At the end of a run a looping tween calls Play again, while a non-looping one may
 * request its own removal and then raises its callback. The factories only configure a tween, so
 * the caller can still set the style or add callbacks before calling Play.
 */
#include "ui/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "core/Utilities.h"
#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarnwick {

namespace {

/// The object's first component of class T that is not about to be removed, or nullptr.
template <class T> T* LiveComponent(const engine::SceneObject& object) {
    // A component whose removal was requested can still be listed here. Binding to it would leave
    // the tween without a target once it goes.
    for (T* c : object.GetComponents<T>())
        if (!c->destroyRequested_) return c;
    return nullptr;
}

// Only these four types need a RectTransform; scale and rotation work on any Transform.
bool NeedsRect(UIAnimation::Type type) {
    using T = UIAnimation::Type;
    return type == T::PositionX || type == T::PositionY || type == T::Width || type == T::Height;
}

}  // namespace

// destroyOnFinish_ is left out along with the run-time state, so a copy of a factory tween does
// not remove itself when it finishes. Target handles are left out too, since Init looks them up
// again at every Play.
UIAnimation::UIAnimation(const UIAnimation& other)
    : ComponentOf(other),
      id(other.id),
      type(other.type),
      loopType(other.loopType),
      style(other.style),
      duration(other.duration),
      startDelay(other.startDelay),
      startOnFirstFrame(other.startOnFirstFrame),
      useCurrentFrom(other.useCurrentFrom),
      playOnStart(other.playOnStart),
      animationCurve(other.animationCurve),
      fromValue_(other.fromValue_),
      toValue_(other.toValue_),
      fromColor_(other.fromColor_),
      toColor_(other.toColor_) {}

const char* UIAnimation::TypeName(Type animationType) {
    switch (animationType) {
        case Type::PositionX: return "PositionX";
        case Type::PositionY: return "PositionY";
        case Type::ScaleX: return "ScaleX";
        case Type::ScaleY: return "ScaleY";
        case Type::RotationZ: return "RotationZ";
        case Type::Width: return "Width";
        case Type::Height: return "Height";
        case Type::Color: return "Color";
        case Type::Alpha: return "Alpha";
    }
    // Reached only when the stored integer matches no enumerator.
    return "Unknown";
}

void UIAnimation::SetValues(float from, float to) {
    fromValue_ = from;
    toValue_ = to;
}

void UIAnimation::SetColors(const engine::Color& from, const engine::Color& to) {
    fromColor_ = from;
    toColor_ = to;
}

void UIAnimation::Start() {
    if (playOnStart) Play();
}

// Runs at every Play, so a changed type or a replaced target component is picked up. A missing
// rectangle or graphic leaves its handle empty for Check to report; a missing canvas group is
// added instead.
void UIAnimation::Init() {
    // Scale and rotation act on the local transform directly and cache nothing.
    if (NeedsRect(type)) rectT_ = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (type == Type::Color) graphic_ = LiveComponent<engine::Graphic>(GetSceneObject());
    if (type == Type::Alpha) {
        canvasGroup_ = LiveComponent<engine::CanvasGroup>(GetSceneObject());
        if (!canvasGroup_) {
            engine::CanvasGroup& added = GetSceneObject().AddComponent<engine::CanvasGroup>();
            added.blocksRaycasts = false;  // a fade must not swallow the pointer
            canvasGroup_ = &added;
            // Remembered so that DestroyAnimation removes only a group this tween added. The flag
            // stays set on later plays, when the search above finds that same group.
            canvasGroupAdded_ = true;
        }
    }
}

// Meaningful only after Init has filled the handles. ReadCurrentIntoFrom dereferences them without
// a test of its own and relies on this check having passed.
bool UIAnimation::Check() const {
    auto fail = [&](const char* missing) {
        engine::Log::Error("UIAnimation", std::string("Cannot play ") + TypeName(type) + " animation on GameObject " +
                           GetSceneObject().Name() + ": " + missing);
        return false;
    };
    if (NeedsRect(type) && !rectT_) return fail("There is no RectTransform component.");
    if (type == Type::Color && !graphic_) return fail("There is no Graphic component.");
    if (type == Type::Alpha && !canvasGroup_) return fail("There is no CanvasGroup component.");
    if (style == Style::Custom && !animationCurve) return fail("There is no animation curve.");
    return true;
}

void UIAnimation::ReadCurrentIntoFrom() {
    engine::Transform& t = GetTransform();
    switch (type) {
        case Type::PositionX: fromValue_ = rectT_->AnchoredPosition().x; break;
        case Type::PositionY: fromValue_ = rectT_->AnchoredPosition().y; break;
        case Type::Width: fromValue_ = rectT_->SizeDelta().x; break;
        case Type::Height: fromValue_ = rectT_->SizeDelta().y; break;
        case Type::Color: fromColor_ = graphic_->GetColor(); break;
        case Type::ScaleX: fromValue_ = t.LocalScale().x; break;
        case Type::ScaleY: fromValue_ = t.LocalScale().y; break;
        case Type::RotationZ: fromValue_ = t.LocalEulerAngles().z; break;
        case Type::Alpha: fromValue_ = canvasGroup_->alpha; break;
    }
}

void UIAnimation::Play() {
    Init();
    if (!Check()) return;
    // Read before ApplyAt(0), which needs the start value, and before any delay: a change made to
    // the property during the delay does not alter where the run starts.
    if (useCurrentFrom) ReadCurrentIntoFrom();
    // Without this the property keeps its old value through the delay, until the first Update of
    // the run.
    if (startOnFirstFrame) ApplyAt(0);
    if (startDelay > 0)
        StartRoutine(DelayedStart(startDelay));
    else
        BeginRun();
}

void UIAnimation::BeginRun() {
    isPlaying_ = true;
    // Time past the end of the previous run is not carried over, so each loop starts from zero.
    elapsedTime_ = 0;
}

// The delay is a by-value parameter kept in the coroutine, so changing startDelay does not affect
// a wait already under way.
engine::Routine UIAnimation::DelayedStart(float delay) {
    co_await engine::WaitSeconds(delay);
    BeginRun();
}

float UIAnimation::EasedProgress(float progress) const {
    switch (style) {
        case Style::Linear: return progress;
        case Style::EaseIn: return Utilities::EaseIn(progress);
        case Style::EaseOut: return Utilities::EaseOut(progress);
        // The curve may return values outside 0..1. The linear fallback covers a curve that was
        // cleared after Check passed.
        case Style::Custom: return animationCurve ? animationCurve->Evaluate(progress) : progress;
    }
    return progress;
}

void UIAnimation::ApplyAt(float time) {
    // A zero duration counts as finished, which avoids dividing by zero and makes even ApplyAt(0)
    // write the end value. The cap makes the last frame land on the end: 0.52 s into a 0.5 s run
    // gives 1, not 1.04.
    float progress = duration == 0 ? 1.0f : std::min(time, duration) / duration;
    float t = EasedProgress(progress);
    if (type == Type::Color) {
        // A colour channel cannot leave 0..1, so an overshooting curve is cut off here.
        if (graphic_) graphic_->SetColor(engine::Color::Lerp(fromColor_, toColor_, std::clamp(t, 0.0f, 1.0f)));
        return;
    }
    // From 10 to 30 at 0.125 s of a 0.5 s linear run, progress is 0.25 and the value 15. The
    // result is not clamped, so a custom curve returning 1.1 gives 32.
    WriteValue(fromValue_ + (toValue_ - fromValue_) * t);
}

// Each case reads back the other axes and writes them unchanged, so an X and a Y tween can run on
// one object together. The handles are tested at every write because the target may be removed
// during a run.
void UIAnimation::WriteValue(float value) {
    engine::Transform& t = GetTransform();
    engine::RectTransform* rect = rectT_.Get();
    switch (type) {
        case Type::PositionX:
            if (rect) rect->SetAnchoredPosition({value, rect->AnchoredPosition().y});
            break;
        case Type::PositionY:
            if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, value});
            break;
        case Type::Width:
            if (rect) rect->SetSizeDelta({value, rect->SizeDelta().y});
            break;
        case Type::Height:
            if (rect) rect->SetSizeDelta({rect->SizeDelta().x, value});
            break;
        case Type::ScaleX: {
            engine::Vector3 s = t.LocalScale();
            t.SetLocalScale({value, s.y, s.z});
            break;
        }
        case Type::ScaleY: {
            engine::Vector3 s = t.LocalScale();
            t.SetLocalScale({s.x, value, s.z});
            break;
        }
        case Type::RotationZ: {
            engine::Vector3 e = t.LocalEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, value});
            break;
        }
        case Type::Alpha:
            if (canvasGroup_) canvasGroup_->alpha = value;
            break;
        case Type::Color: break;  // written by ApplyAt
    }
}

void UIAnimation::Update() {
    if (!isPlaying_) return;
    elapsedTime_ += engine::Engine::Instance().Time().deltaTime;
    ApplyAt(elapsedTime_);
    // Tested after the write, so the frame that passes the duration has already applied the end of
    // the curve.
    if (elapsedTime_ < duration) return;

    // Cleared before Play is called again: a startDelay then pauses the tween between loops, and a
    // failed Check ends the looping.
    isPlaying_ = false;
    switch (loopType) {
        case LoopType::Reverse:
            // Otherwise the next Play would overwrite the swapped start value with the current
            // one. A tween from 0 to 1 next runs from 1 to 0, then from 0 to 1 again.
            useCurrentFrom = false;
            std::swap(fromValue_, toValue_);
            std::swap(fromColor_, toColor_);
            Play();
            return;
        case LoopType::Repeat:
            // Both looping cases return before the code below, so a looping tween neither removes
            // itself nor raises OnAnimationFinished.
            Play();
            return;
        case LoopType::None:
            break;
    }
    // Removal is requested before the callbacks run, so a callback that asks a factory for the
    // same type on this object gets a new component and not this finished one. SwapText depends on
    // this order.
    if (destroyOnFinish_) DestroyAnimation();
    if (!onAnimationFinished_.Empty()) onAnimationFinished_.Invoke(GetSceneObject());
}

void UIAnimation::DestroyAnimation() {
    isDestroyed_ = true;
    engine::Scene& scene = GetSceneObject().GetScene();
    scene.Destroy(*this);
    // A group that was there before the tween stays, with the alpha last written to it.
    if (canvasGroupAdded_ && canvasGroup_) scene.Destroy(*canvasGroup_);
}

void UIAnimation::DescribeState(engine::StateWriter& out) const {
    out.Field("id", id).Field("animationType", TypeName(type)).Field("isPlaying", isPlaying_).Field("elapsedTime", elapsedTime_);
}

// --- operations on an object's tweens --------------------------------------------------------

void UIAnimation::PlayAllById(engine::SceneObject& target, std::string_view animationId) {
    // The list is a separate vector, so a canvas group that Play adds to the object does not
    // disturb the loop.
    for (UIAnimation* a : GetAnimationsById(target, animationId)) a->Play();
}

void UIAnimation::StopAllById(engine::SceneObject& target, std::string_view animationId) {
    for (UIAnimation* a : GetAnimationsById(target, animationId)) a->Stop();
}

UIAnimation* UIAnimation::GetAnimation(const engine::SceneObject& target, Type animationType) {
    for (UIAnimation* a : target.GetComponents<UIAnimation>())
        if (a->type == animationType) return a;
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(const engine::SceneObject& target, std::string_view animationId) {
    std::vector<UIAnimation*> found = target.GetComponents<UIAnimation>();
    std::erase_if(found, [&](const UIAnimation* a) { return a->id != animationId; });
    return found;
}

void UIAnimation::DestroyAllAnimations(engine::SceneObject& target) {
    // Removal on this path raises no OnAnimationFinished.
    for (UIAnimation* a : target.GetComponents<UIAnimation>()) a->DestroyAnimation();
}

// --- factories ---------------------------------------------------------------------------------

UIAnimation& UIAnimation::GetUIAnimation(engine::SceneObject& target, Type animationType) {
    // Reusing a live tween keeps two of them from writing the same property. Those already marked
    // for removal are skipped, unlike in GetAnimation, because they would vanish under the caller.
    for (UIAnimation* a : target.GetComponents<UIAnimation>())
        if (!a->isDestroyed_ && a->type == animationType) return *a;
    UIAnimation& added = target.AddComponent<UIAnimation>();
    added.type = animationType;
    return added;
}

// Sets only these three fields. A reused tween keeps its style, loop type, delay and callbacks,
// and even one set up ahead of time will now remove itself when it finishes.
UIAnimation& UIAnimation::CreateUIAnimation(engine::SceneObject& target, Type animationType, float runDuration, bool fromCurrent) {
    UIAnimation& a = GetUIAnimation(target, animationType);
    a.duration = runDuration;
    a.useCurrentFrom = fromCurrent;
    a.destroyOnFinish_ = true;
    return a;
}

UIAnimation& UIAnimation::CreateAnimation(Type animationType, engine::SceneObject& target, bool fromCurrent, float from, float to,
                                          float runDuration) {
    UIAnimation& a = CreateUIAnimation(target, animationType, runDuration, fromCurrent);
    // With fromCurrent the from argument is only a placeholder; Play reads the real start value
    // from the property.
    if (!fromCurrent) a.fromValue_ = from;
    a.toValue_ = to;
    return a;
}

UIAnimation& UIAnimation::CreateColorAnimation(engine::SceneObject& target, bool fromCurrent, const engine::Color& from,
                                               const engine::Color& to, float runDuration) {
    UIAnimation& a = CreateUIAnimation(target, Type::Color, runDuration, fromCurrent);
    if (!fromCurrent) a.fromColor_ = from;
    a.toColor_ = to;
    return a;
}

// The start is the position when Play runs, not when this is called, so moving the rectangle in
// between is taken into account.
UIAnimation& UIAnimation::PositionX(engine::RectTransform& rectT, float to, float runDuration) {
    return CreateAnimation(Type::PositionX, rectT.GetSceneObject(), true, 0, to, runDuration);
}
// The start value is not written here; it first shows in Play with startOnFirstFrame, or else
// through Update.
UIAnimation& UIAnimation::PositionX(engine::RectTransform& rectT, float from, float to, float runDuration) {
    return CreateAnimation(Type::PositionX, rectT.GetSceneObject(), false, from, to, runDuration);
}
UIAnimation& UIAnimation::PositionY(engine::RectTransform& rectT, float to, float runDuration) {
    return CreateAnimation(Type::PositionY, rectT.GetSceneObject(), true, 0, to, runDuration);
}
UIAnimation& UIAnimation::PositionY(engine::RectTransform& rectT, float from, float to, float runDuration) {
    return CreateAnimation(Type::PositionY, rectT.GetSceneObject(), false, from, to, runDuration);
}
UIAnimation& UIAnimation::ScaleX(engine::Transform& target, float to, float runDuration) {
    return CreateAnimation(Type::ScaleX, target.GetSceneObject(), true, 0, to, runDuration);
}
UIAnimation& UIAnimation::ScaleX(engine::Transform& target, float from, float to, float runDuration) {
    return CreateAnimation(Type::ScaleX, target.GetSceneObject(), false, from, to, runDuration);
}
UIAnimation& UIAnimation::ScaleY(engine::Transform& target, float to, float runDuration) {
    return CreateAnimation(Type::ScaleY, target.GetSceneObject(), true, 0, to, runDuration);
}
UIAnimation& UIAnimation::ScaleY(engine::Transform& target, float from, float to, float runDuration) {
    return CreateAnimation(Type::ScaleY, target.GetSceneObject(), false, from, to, runDuration);
}
// The angle is interpolated as a plain number, without taking the shorter way round: from 350 to
// 10 the halfway value is 180.
UIAnimation& UIAnimation::RotationZ(engine::Transform& target, float to, float runDuration) {
    return CreateAnimation(Type::RotationZ, target.GetSceneObject(), true, 0, to, runDuration);
}
UIAnimation& UIAnimation::RotationZ(engine::Transform& target, float from, float to, float runDuration) {
    return CreateAnimation(Type::RotationZ, target.GetSceneObject(), false, from, to, runDuration);
}
UIAnimation& UIAnimation::Width(engine::RectTransform& rectT, float to, float runDuration) {
    return CreateAnimation(Type::Width, rectT.GetSceneObject(), true, 0, to, runDuration);
}
UIAnimation& UIAnimation::Width(engine::RectTransform& rectT, float from, float to, float runDuration) {
    return CreateAnimation(Type::Width, rectT.GetSceneObject(), false, from, to, runDuration);
}
UIAnimation& UIAnimation::Height(engine::RectTransform& rectT, float to, float runDuration) {
    return CreateAnimation(Type::Height, rectT.GetSceneObject(), true, 0, to, runDuration);
}
UIAnimation& UIAnimation::Height(engine::RectTransform& rectT, float from, float to, float runDuration) {
    return CreateAnimation(Type::Height, rectT.GetSceneObject(), false, from, to, runDuration);
}
// Takes the scene object because the canvas group may not exist until Play adds it.
UIAnimation& UIAnimation::Alpha(engine::SceneObject& target, float to, float runDuration) {
    return CreateAnimation(Type::Alpha, target, true, 0, to, runDuration);
}
UIAnimation& UIAnimation::Alpha(engine::SceneObject& target, float from, float to, float runDuration) {
    return CreateAnimation(Type::Alpha, target, false, from, to, runDuration);
}
// Only the graphic's scene object is passed on; Init then picks the first live Graphic on that
// object.
UIAnimation& UIAnimation::Color(engine::Graphic& graphic, const engine::Color& to, float runDuration) {
    return CreateColorAnimation(graphic.GetSceneObject(), true, engine::Color{1, 1, 1, 1}, to, runDuration);
}
UIAnimation& UIAnimation::Color(engine::Graphic& graphic, const engine::Color& from, const engine::Color& to, float runDuration) {
    return CreateColorAnimation(graphic.GetSceneObject(), false, from, to, runDuration);
}

// Both fades use the colour read here with its alpha replaced, so the text starts fully opaque and
// ends so whatever its alpha was. A duration of 0.4 gives two fades of 0.2 s.
void UIAnimation::SwapText(engine::Text& uiText, std::string text, float duration) {
    engine::Color c = uiText.GetColor();
    float half = duration * 0.5f;
    UIAnimation& fadeOut = Color(uiText, c.WithAlpha(1), c.WithAlpha(0), half);
    fadeOut.style = Style::EaseOut;
    // A handle and not a reference, since the text may be destroyed before the fade-out ends; the
    // callback then does nothing.
    engine::Handle<engine::Text> target(uiText);
    // Captured by value because the callback runs after this function has returned.
    fadeOut.OnAnimationFinished().Add([target, text = std::move(text), c, half](engine::SceneObject&) {
        if (!target) return;
        target->SetText(text);
        // The fade-out is already marked as destroyed at this point, so this adds a second
        // component and does not restart the first.
        UIAnimation& fadeIn = Color(*target, c.WithAlpha(0), c.WithAlpha(1), half);
        fadeIn.style = Style::EaseOut;
        fadeIn.Play();
    });
    fadeOut.Play();
}

}  // namespace Tarnwick
