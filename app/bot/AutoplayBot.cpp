#include "bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/Sphere.h"

namespace Tarnwick::Spindrop {

using engine::Engine;
using engine::Input;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

/// `degrees` brought into [-180, 180).
float WrapHalfTurn(float degrees) { return engine::WrapDegrees(degrees + 180.0f) - 180.0f; }

}  // namespace

void AutoplayBot::ReleaseFinger() {
    if (!fingerDown_) return;
    Engine::Instance().GetService<Input>().InjectMouseButton(0, false);
    fingerDown_ = false;
}

void AutoplayBot::MoveFinger(float fingerDegrees) {
    auto& screen = Engine::Instance().GetService<engine::Screen>();
    auto& input = Engine::Instance().GetService<Input>();
    fingerAngle_ = engine::WrapDegrees(fingerAngle_ + fingerDegrees);
    const float radius = radiusFraction * static_cast<float>(std::min(screen.Width(), screen.Height()));
    const Vector2 centre{static_cast<float>(screen.Width()) * 0.5f, static_cast<float>(screen.Height()) * 0.5f};
    const float rad = fingerAngle_ * engine::kDegToRad;
    input.InjectMouseMove(centre + Vector2{std::cos(rad), std::sin(rad)} * radius);
    if (!fingerDown_) {
        input.InjectMouseButton(0, true);
        fingerDown_ = true;
    }
}

void AutoplayBot::GuideActiveLevelObject(GameManager& controller, SceneObject& maze) {
    guide_.reset();
    guidedMaze_ = engine::Handle<SceneObject>(maze);
    target_.Reset();
    planned_ = false;
    mazeHeading_ = 0;
    ballsOutSeen_ = -1;
    pick_ = Pick::Farthest;
    stalls_ = 0;
    exploreLeft_ = 0;
    wiggleLeft_ = 0;
    const SceneObject* ball = controller.ballPrefab.Get();
    const int index = controller.activeLevelObjIndex();
    if (!ball || !controller.activeLevel() || index < 0 || index >= static_cast<int>(controller.activeLevel()->LevelDatas.size())) return;
    const LevelData& data = *controller.activeLevel()->LevelDatas[static_cast<size_t>(index)];
    guide_ = std::make_shared<const MazeGuide>(BuildLevelObjectGeometry(data, controller), ball->GetTransform().LocalScale().z);
}

const AutoplayBot::Rolling* AutoplayBot::ChooseTarget(const std::vector<Rolling>& rolling, float diameter) {
    const Rolling* current = nullptr;
    const Rolling* farthest = nullptr;
    const Rolling* nearest = nullptr;
    for (const Rolling& r : rolling) {
        if (r.sphere == target_.Get()) current = &r;
        if (!farthest || r.distance > farthest->distance) farthest = &r;
        if (!nearest || r.distance < nearest->distance) nearest = &r;
    }
    const Rolling* chosen = current;
    switch (pick_) {
        case Pick::Farthest:
            // The current target stays until another is switchMargin farther back, so that two
            // balls about as far back do not take turns.
            if (!current || (farthest && farthest->distance > current->distance + switchMargin * diameter)) chosen = farthest;
            break;
        case Pick::Nearest:
            if (!current) chosen = nearest;
            break;
        case Pick::Any:
            if (!current && !rolling.empty()) chosen = &rolling[std::uniform_int_distribution<size_t>(0, rolling.size() - 1)(random_)];
            break;
    }
    if (!chosen || chosen->sphere != target_.Get()) planned_ = false;
    target_ = engine::Handle<Sphere>(chosen ? const_cast<Sphere*>(chosen->sphere) : nullptr);
    return chosen;
}

bool AutoplayBot::PlanIsDue(Vector2 point, float diameter) const {
    if (!planned_ || planClock_ >= planSeconds) return true;
    const float stepSeconds = planStep / planTurnSpeed;
    const size_t done = static_cast<size_t>(planClock_ / stepSeconds);
    if (done >= plan_.steps.size()) return true;  // done, or it was best to stay: look again
    return done > 0 && (point - plan_.ballAt[done - 1]).Length() > planTolerance * diameter;
}

void AutoplayBot::JudgeProgress(GameManager& controller, const std::vector<Rolling>& rolling, float diameter, float dt) {
    // Progress, whichever ball is the target: a ball out, or the ball nearest the way out or
    // the one farthest back getting stallProgress nearer than they have been.
    float nearest = rolling.front().distance, farthest = nearest;
    for (const Rolling& r : rolling) {
        nearest = std::min(nearest, r.distance);
        farthest = std::max(farthest, r.distance);
    }
    const float gain = stallProgress * diameter;
    if (controller.numBallsOut() != ballsOutSeen_) {
        // A ball out: the farthest back is the target again.
        ballsOutSeen_ = controller.numBallsOut();
        pick_ = Pick::Farthest;
        bestNearest_ = nearest;
        bestFarthest_ = farthest;
        sinceProgress_ = 0;
        stalls_ = 0;
        exploreLeft_ = 0;
    } else if (nearest < bestNearest_ - gain || farthest < bestFarthest_ - gain) {
        bestNearest_ = std::min(bestNearest_, nearest);
        bestFarthest_ = std::min(bestFarthest_, farthest);
        sinceProgress_ = 0;
    } else {
        sinceProgress_ += dt;
    }
    if (sinceProgress_ >= stallSeconds && wiggleLeft_ <= 0 && exploreLeft_ <= 0) {
        // Stalled: shake the balls loose, then steer a ball picked by the next rule, since the
        // balls in the way of this one may be what holds it back.
        wiggleLeft_ = wiggleSeconds;
        wiggleTime_ = 0;
        sinceProgress_ = 0;
        pick_ = pick_ == Pick::Farthest ? Pick::Nearest : pick_ == Pick::Nearest ? Pick::Any : Pick::Farthest;
        target_.Reset();
        if (++stalls_ >= exploreAfterStalls) {
            // Plans keep failing here: turn this way and that for a while, which carries the
            // balls round the maze's corridors to places the plans may do better from.
            stalls_ = 0;
            exploreLeft_ = exploreSeconds;
        }
    }
}

float AutoplayBot::SteeringRate(GameManager& controller, SceneObject& maze, float dt) {
    const engine::Transform& mazeTransform = maze.GetTransform();
    const Vector3 right = mazeTransform.Right();
    const float mazeAngle = std::atan2(right.y, right.x) * engine::kRadToDeg;
    if (guide_ && guidedMaze_.Get() == &maze)
        mazeHeading_ += WrapHalfTurn(mazeAngle - lastMazeAngle_);
    else
        GuideActiveLevelObject(controller, maze);
    lastMazeAngle_ = mazeAngle;
    const Vector3 gravity = Engine::Instance().GetService<engine::PhysicsWorld>().Gravity();
    const SceneObject* ballTemplate = controller.ballPrefab.Get();
    if (!guide_ || !ballTemplate || Vector2{gravity.x, gravity.y} == Vector2{}) return 0;
    const float diameter = ballTemplate->GetTransform().LocalScale().z;

    std::vector<Rolling> rolling;
    const engine::Matrix4 worldToMaze = mazeTransform.WorldToLocalMatrix();  // an inverse: once, not per ball
    for (const auto& handle : controller.activeSpheres()) {
        const Sphere* sphere = handle.Get();
        if (!sphere || sphere->isAnimating || sphere->GetSceneObject().Parent() != &maze) continue;
        const Vector3 local = worldToMaze.MultiplyPoint3x4(sphere->GetTransform().Position());
        if (const std::optional<float> distance = guide_->DistanceOut({local.x, local.y}))
            rolling.push_back({sphere, {local.x, local.y}, *distance});
    }
    if (rolling.empty()) return 0;
    JudgeProgress(controller, rolling, diameter, dt);
    const Rolling* target = ChooseTarget(rolling, diameter);
    if (!target) return 0;

    const Vector3 fromAxis = target->sphere->GetTransform().Position() - mazeTransform.Position();
    const float radius = Vector2{fromAxis.x, fromAxis.y}.Length();
    float speedLimit = 2 * planTurnSpeed;  // room to catch up with the plan
    if (radius > 0) speedLimit = std::min(speedLimit, std::sqrt(maxSpin * gravity.Length() / radius) * engine::kRadToDeg);
    if (exploreLeft_ > 0) {
        // Exploring: a new heading, up to half a turn either way, every exploreTurnSeconds.
        exploreLeft_ -= dt;
        wiggleLeft_ = 0;
        planned_ = false;
        exploreClock_ -= dt;
        if (exploreClock_ <= 0) {
            exploreClock_ = exploreTurnSeconds;
            exploreHeading_ = mazeHeading_ + std::uniform_real_distribution<float>(-180, 180)(random_);
        }
        return std::clamp(turnGain * (exploreHeading_ - mazeHeading_), -speedLimit, speedLimit);
    }

    float toGo = 0;  // degrees the maze has still to turn
    if (wiggleLeft_ > 0) {
        // Swing around where the maze stands; plan afresh afterwards.
        if (wiggleTime_ == 0) planHeading_ = mazeHeading_;
        toGo = planHeading_ + wiggleAmplitude * std::sin(2.0f * engine::kPi * wiggleTime_ / wigglePeriod) - mazeHeading_;
        wiggleTime_ += dt;
        wiggleLeft_ -= dt;
        planned_ = false;
    } else {
        planClock_ += dt;
        if (PlanIsDue(target->point, diameter)) {
            const Vector3 down = mazeTransform.InverseTransformDirection(gravity);
            MazeGuide::Search search;
            search.stepDegrees = planStep;
            search.rollPerStep = planBallSpeed * planStep / planTurnSpeed;
            search.budget = planBudget;
            search.costPerStep = stepCost;
            std::optional<MazeGuide::Plan> plan = guide_->BestPlan(target->point, Vector2{down.x, down.y}.Normalized(), search);
            plan_ = plan ? *plan : MazeGuide::Plan{};
            planned_ = true;
            planHeading_ = mazeHeading_;
            planClock_ = 0;
        }
        // Where the plan has the maze now: the steps done, and the running one in part.
        const float stepsDone = planClock_ * planTurnSpeed / planStep;
        float planned = 0;
        for (size_t i = 0; i < plan_.steps.size() && static_cast<float>(i) < stepsDone; ++i)
            planned += static_cast<float>(plan_.steps[i]) * std::min(1.0f, stepsDone - static_cast<float>(i));
        toGo = planHeading_ + planStep * planned - mazeHeading_;
    }
    return std::clamp(turnGain * toGo, -speedLimit, speedLimit);
}

void AutoplayBot::Update() {
    const float dt = Engine::Instance().Time().deltaTime;
    Vector2 button;
    const bool popupWaiting = popupButton && popupButton(button);
    switch (phase_) {
        case Phase::Playing: {
            if (!popupWaiting && screenCovered && screenCovered()) {
                ReleaseFinger();
                return;
            }
            if (popupWaiting) {
                ReleaseFinger();
                phase_ = Phase::WaitingToTap;
                waited_ = 0;
                return;
            }
            GameManager* controller = game.Get();
            // The maze takes the finger only while a level runs and the stack stands still; the
            // finger holds still meanwhile, so the next drag does not turn by the way it moved.
            if (!controller || !controller->isLevelActive() || controller->isAnimating()) return;
            SceneObject* maze = controller->ActiveMainLevelObject();
            if (!maze) return;
            if (player == AutoplayPlayer::Idle) return;
            if (player == AutoplayPlayer::Casual) {
                const float degrees = casualTurning.Advance(dt);
                if (casualTurning.Pausing())
                    ReleaseFinger();
                else
                    MoveFinger(std::clamp(degrees, -90.0f, 90.0f));
                return;
            }
            const float rate = SteeringRate(*controller, *maze, dt);
            if (std::fabs(controller->rotationMultiplier) < 1e-3f) return;  // no drag turns this maze
            MoveFinger(std::clamp(rate * dt / controller->rotationMultiplier, -90.0f, 90.0f));
            return;
        }
        case Phase::WaitingToTap:
            waited_ += Engine::Instance().Time().unscaledDeltaTime;  // game time stands still under an ad
            if (!popupWaiting) {
                phase_ = Phase::Playing;
            } else if (waited_ >= buttonPause) {
                auto& input = Engine::Instance().GetService<Input>();
                input.InjectMouseMove(button);
                input.InjectMouseButton(0, true);
                fingerDown_ = true;
                phase_ = Phase::Tapping;
            }
            return;
        case Phase::Tapping:
            ReleaseFinger();  // the click lands on release
            phase_ = Phase::Playing;
            return;
    }
}

}  // namespace Tarnwick::Spindrop
