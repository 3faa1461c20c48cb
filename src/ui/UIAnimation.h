#pragma once
// The tween component: animates one property of its scene object (a UI rectangle's position or
// size, the local scale or z rotation, a graphic's tint or a group's opacity) from a start
// value to an end value over a duration, with easing and looping. Made ahead of time on an
// object and started with Play (or playOnStart), or made at run time by the static factories,
// which find or add the component, fill it in and hand it back for the caller to Play.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
class Graphic;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Tarnwick {

class UIAnimation : public engine::ComponentOf<UIAnimation> {
public:
    /// The animated property (stored as a 32-bit integer).
    enum class Type : int {
        PositionX = 0,  ///< anchored position x (UI rectangle)
        PositionY = 1,  ///< anchored position y (UI rectangle)
        ScaleX = 2,     ///< local scale x
        ScaleY = 3,     ///< local scale y
        RotationZ = 4,  ///< local Euler angle z, degrees
        Width = 5,      ///< size delta x (UI rectangle)
        Height = 6,     ///< size delta y (UI rectangle)
        Color = 7,      ///< tint colour of the UI graphic, all four channels
        Alpha = 8,      ///< alpha of the group-opacity component
    };
    /// What happens when a run reaches its duration.
    enum class LoopType : int { None = 0, Repeat = 1, Reverse = 2 };
    /// Easing of the progress.
    enum class Style : int { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

    /// Callback list raised with the animated scene object when a non-looping run ends.
    using FinishedEvent = engine::Event<engine::SceneObject&>;

    UIAnimation() = default;
    /// Copies the editor settings (a template copy); run-time state and callbacks start afresh.
    UIAnimation(const UIAnimation& other);

    // Editor settings.
    std::string id;                                    ///< free label matched by the id-based operations
    Type type = Type::PositionX;                       ///< which property is animated
    LoopType loopType = LoopType::None;                ///< what happens at the end of a run
    Style style = Style::Linear;                       ///< easing
    float duration = 0;                                ///< length of one run, seconds
    float startDelay = 0;                              ///< wait before every run, seconds of game time
    bool startOnFirstFrame = false;                    ///< write the value for time 0 inside Play, before any delay
    bool useCurrentFrom = false;                       ///< read the property into the start value at every Play
    bool playOnStart = false;                          ///< Play once before the first frame
    std::optional<engine::AnimationCurve> animationCurve;  ///< easing of Style::Custom (required for it)

    /// Start and end values of every type but Color.
    float FromValue() const { return fromValue_; }
    float ToValue() const { return toValue_; }
    void SetValues(float from, float to);
    /// Start and end colours of Type::Color (opaque white until set).
    engine::Color FromColor() const { return fromColor_; }
    engine::Color ToColor() const { return toColor_; }
    void SetColors(const engine::Color& from, const engine::Color& to);

    /// Starts (or restarts) a run; logs an error and does nothing when the target is missing.
    void Play();
    /// Stops advancing; the property keeps its current value and nothing is called back.
    void Stop() { isPlaying_ = false; }
    /// Advanced every frame while true.
    bool IsPlaying() const { return isPlaying_; }
    /// Seconds since the current run began.
    float ElapsedTime() const { return elapsedTime_; }
    /// Removal was requested; the component goes at the end of the frame.
    bool IsDestroyed() const { return isDestroyed_; }
    /// Raised when a non-looping run ends (after the removal of a factory tween was requested).
    FinishedEvent& OnAnimationFinished() { return onAnimationFinished_; }

    /// Requests removal of this component, and of the group-opacity component Play added.
    void DestroyAnimation();

    // Operations on the tweens of one object (that object only, never its children).
    /// Play on every tween of `target` whose id equals `animationId`.
    static void PlayAllById(engine::SceneObject& target, std::string_view animationId);
    /// Stop on every tween of `target` whose id equals `animationId`.
    static void StopAllById(engine::SceneObject& target, std::string_view animationId);
    /// The first tween of `target` of `animationType` (removal pending included), or nullptr.
    static UIAnimation* GetAnimation(const engine::SceneObject& target, Type animationType);
    /// Every tween of `target` whose id equals `animationId`, in component order.
    static std::vector<UIAnimation*> GetAnimationsById(const engine::SceneObject& target, std::string_view animationId);
    /// Requests removal of every tween of `target`.
    static void DestroyAllAnimations(engine::SceneObject& target);
    /// Cross-fades `uiText` to `text`: fades out over half of `duration`, swaps the string,
    /// fades back in to full opacity over the other half (both halves EaseOut).
    static void SwapText(engine::Text& uiText, std::string text, float duration);

    // Factories. Each reuses the target object's live tween of the same type or adds one, sets
    // the duration (seconds), the values and destroyOnFinish, and returns it unstarted. The
    // forms without `from` start from the property's value at Play.
    static UIAnimation& PositionX(engine::RectTransform& rectT, float to, float duration);
    static UIAnimation& PositionX(engine::RectTransform& rectT, float from, float to, float duration);
    static UIAnimation& PositionY(engine::RectTransform& rectT, float to, float duration);
    static UIAnimation& PositionY(engine::RectTransform& rectT, float from, float to, float duration);
    static UIAnimation& ScaleX(engine::Transform& target, float to, float duration);
    static UIAnimation& ScaleX(engine::Transform& target, float from, float to, float duration);
    static UIAnimation& ScaleY(engine::Transform& target, float to, float duration);
    static UIAnimation& ScaleY(engine::Transform& target, float from, float to, float duration);
    /// Degrees.
    static UIAnimation& RotationZ(engine::Transform& target, float to, float duration);
    static UIAnimation& RotationZ(engine::Transform& target, float from, float to, float duration);
    static UIAnimation& Width(engine::RectTransform& rectT, float to, float duration);
    static UIAnimation& Width(engine::RectTransform& rectT, float from, float to, float duration);
    static UIAnimation& Height(engine::RectTransform& rectT, float to, float duration);
    static UIAnimation& Height(engine::RectTransform& rectT, float from, float to, float duration);
    /// Opacity 0..1 of the object's group-opacity component (added for the tween if missing).
    static UIAnimation& Alpha(engine::SceneObject& target, float to, float duration);
    static UIAnimation& Alpha(engine::SceneObject& target, float from, float to, float duration);
    static UIAnimation& Color(engine::Graphic& graphic, const engine::Color& to, float duration);
    static UIAnimation& Color(engine::Graphic& graphic, const engine::Color& from, const engine::Color& to, float duration);

    void Start() override;
    void Update() override;
    void DescribeState(engine::StateWriter& out) const override;

    /// The enumerator's name ("Alpha"), as used in log lines.
    static const char* TypeName(Type animationType);

private:
    static UIAnimation& GetUIAnimation(engine::SceneObject& target, Type animationType);
    static UIAnimation& CreateUIAnimation(engine::SceneObject& target, Type animationType, float runDuration, bool fromCurrent);
    static UIAnimation& CreateAnimation(Type animationType, engine::SceneObject& target, bool fromCurrent, float from, float to,
                                        float runDuration);
    static UIAnimation& CreateColorAnimation(engine::SceneObject& target, bool fromCurrent, const engine::Color& from,
                                             const engine::Color& to, float runDuration);

    /// Finds (or, for Alpha, adds) the target component of `type`.
    void Init();
    /// False, after logging why, when the target of `type` or the custom curve is missing.
    bool Check() const;
    /// Reads the property's current value into the start value.
    void ReadCurrentIntoFrom();
    /// Writes the property's value for `time` seconds into the run.
    void ApplyAt(float time);
    float EasedProgress(float progress) const;
    void WriteValue(float value);
    void BeginRun();
    /// Waits `delay` seconds of game time, then begins a run; not cancelled by Stop.
    engine::Routine DelayedStart(float delay);

    float elapsedTime_ = 0;
    float fromValue_ = 0;
    float toValue_ = 0;
    engine::Color fromColor_{1, 1, 1, 1};
    engine::Color toColor_{1, 1, 1, 1};
    bool isPlaying_ = false;
    bool destroyOnFinish_ = false;
    bool isDestroyed_ = false;
    engine::Handle<engine::RectTransform> rectT_;
    engine::Handle<engine::Graphic> graphic_;
    engine::Handle<engine::CanvasGroup> canvasGroup_;
    bool canvasGroupAdded_ = false;
    FinishedEvent onAnimationFinished_;
};

}  // namespace Tarnwick
