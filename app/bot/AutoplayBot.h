#pragma once
// The autoplay bot: a finger on the screen that plays the game through the same injected input
// path a real finger takes. It drags around the screen centre, which turns the active maze by
// the angle the finger travels around the centre (times rotationMultiplier, counter-clockwise
// positive), and taps the buttons that stand between it and the maze (PLAY on the home page,
// the level-complete popup's NEXT). While a full-screen ad covers the game
// it keeps its finger up; it waits out the ad's countdown and taps its close control, and it
// answers the ads consent question (non-personalised), as popupButton points it there.
//
// How it steers: once per level object it makes a MazeGuide, the map of how far the way out is
// from every place in the maze and of where a ball rolls as the maze turns. It takes the balls
// still rolling in the active maze and steers the one farthest from the way out (the target:
// the balls ahead of it are on their way already, and it keeps the bunch together). For that
// ball it asks the guide for a plan, a way of turning the maze step by step that brings the
// ball nearest the outside, and turns the maze along it at the pace the plan reckons with. It
// plans afresh when the plan is done, when the ball is no longer where the plan expects it, or
// when another ball becomes the target. The maze never turns so fast that the spin pins the
// ball to the outer walls (at a turn speed w, a ball r from the axis is pulled outward by
// w * w * r).
//
// When it stalls (no ball out, and neither the ball nearest the way out nor the one farthest
// back getting nearer the outside for a while), the bot wiggles the maze back and forth to
// shake the balls loose and turns to another ball: the one nearest the way out, then one at
// random, then the farthest back again, until a ball gets out. When that keeps failing, it
// explores for a while: it turns the maze to random headings, which sends the balls, with some
// speed, round the corridors to where plans may do better.
//
// As the casual player (`player`), the bot plays as a person who does not plan: it turns the
// maze back and forth without looking at it (CasualTurning.h), and still taps the buttons as
// above. That player, not the planner, is the measure of a level's difficulty. As the idle
// player it only taps the buttons, which shows what a level does when nobody turns it.

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "bot/AutoplayPlayer.h"
#include "bot/CasualTurning.h"
#include "bot/MazeGuide.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace Tarnwick::Spindrop {

class GameManager;
class Sphere;

class AutoplayBot : public engine::ComponentOf<AutoplayBot> {
public:
    engine::Handle<GameManager> game;  ///< the controller whose maze the bot turns

    float planStep = 5;             ///< degrees the maze turns per step of a plan
    float planTurnSpeed = 45;       ///< degrees per second the maze turns along a plan
    float planBallSpeed = 3;        ///< units per second a ball rolls, as a plan reckons
    int planBudget = 3000;          ///< poses of the maze a plan looks at, at most
    float stepCost = 0.01f;         ///< units of way out that one step of a plan is worth
    float planTolerance = 5;        ///< ball diameters the target may stray from the plan before a new plan
    float planSeconds = 1.5f;       ///< seconds a plan is followed at most before a new plan
    float maxSpin = 0.5f;           ///< most centrifugal pull on the target, as a fraction of gravity
    float turnGain = 20;            ///< per second: turn speed per degree the maze lags behind the plan
    float switchMargin = 3;         ///< ball diameters another ball must be farther back to become the target
    float stallSeconds = 5;         ///< seconds without progress before a wiggle (no ball out, none nearer the outside)
    float stallProgress = 1;        ///< ball diameters the ball nearest the way out, or the one farthest back, must gain to count as progress
    float wiggleSeconds = 1.5f;     ///< how long one wiggle lasts
    float wiggleAmplitude = 40;     ///< degrees the maze swings each way during a wiggle
    float wigglePeriod = 1;         ///< seconds of one swing back and forth
    int exploreAfterStalls = 3;     ///< stalls in a row, with no ball out, before a spell of exploring
    float exploreSeconds = 12;      ///< how long a spell of exploring lasts
    float exploreTurnSeconds = 1.5f;  ///< seconds between two random headings while exploring
    float radiusFraction = 0.3f;    ///< finger distance from the centre, as a fraction of the shorter screen side
    float buttonPause = 0.6f;       ///< seconds to wait before pressing a popup's button
    AutoplayPlayer player = AutoplayPlayer::Planner;  ///< who the bot plays as
    CasualTurning casualTurning;    ///< the casual player's strokes

    /// Where to tap when a button waits (a popup's, or PLAY on the home page; pixels, y up); false when none waits.
    std::function<bool(engine::Vector2& buttonPixels)> popupButton;
    /// Whether something covers the game (a full-screen ad): the finger stays up meanwhile.
    std::function<bool()> screenCovered;

    void Update() override;

private:
    enum class Phase { Playing, WaitingToTap, Tapping };
    /// Which rolling ball becomes the target.
    enum class Pick { Farthest, Nearest, Any };
    /// A rolling ball of the active maze, where it is in the maze's plane and how far from the way out.
    struct Rolling {
        const Sphere* sphere;
        engine::Vector2 point;
        float distance;
    };

    /// Degrees per second to turn the active maze this frame (counter-clockwise positive).
    float SteeringRate(GameManager& game, engine::SceneObject& maze, float dt);
    /// Makes the guide of the active level object, whose maze is `maze`, and forgets the old plan.
    void GuideActiveLevelObject(GameManager& game, engine::SceneObject& maze);
    /// The ball to steer among `rolling`; null when there is none.
    const Rolling* ChooseTarget(const std::vector<Rolling>& rolling, float diameter);
    /// Whether a new plan is due for a target at `point` (maze plane).
    bool PlanIsDue(engine::Vector2 point, float diameter) const;
    /// Tracks the progress of the balls `rolling` (not empty) and starts a wiggle, and now and
    /// then a spell of exploring, when it stalls.
    void JudgeProgress(GameManager& game, const std::vector<Rolling>& rolling, float diameter, float dt);
    /// Presses the finger if it is up and moves it `fingerDegrees` further around the centre.
    void MoveFinger(float fingerDegrees);
    void ReleaseFinger();

    Phase phase_ = Phase::Playing;
    bool fingerDown_ = false;
    float fingerAngle_ = 0;  // degrees, finger position around the centre
    float waited_ = 0;

    std::shared_ptr<const MazeGuide> guide_;          // shared by copies: it never changes
    engine::Handle<engine::SceneObject> guidedMaze_;  // the maze guide_ maps
    engine::Handle<Sphere> target_;                   // the ball the bot steers
    Pick pick_ = Pick::Farthest;                      // how the next target is picked
    std::minstd_rand random_;                         // for Pick::Any and exploring; fixed seed, so runs repeat
    float mazeHeading_ = 0;     // degrees the maze has turned since it was guided, counter-clockwise positive
    float lastMazeAngle_ = 0;   // degrees, the maze's angle in the world last frame, in (-180, 180]
    MazeGuide::Plan plan_;      // the plan being followed
    bool planned_ = false;      // whether plan_ is for the current target
    float planHeading_ = 0;     // mazeHeading_ when plan_ was made
    float planClock_ = 0;       // seconds since plan_ was made
    int ballsOutSeen_ = -1;     // the controller's count of balls out when progress was last judged
    float bestNearest_ = 0;     // nearest the ball nearest the way out has been since then (units)
    float bestFarthest_ = 0;    // nearest the ball farthest back has been since then (units)
    float sinceProgress_ = 0;   // seconds since either last got stallProgress nearer
    float wiggleLeft_ = 0;      // seconds of the running wiggle still to go
    float wiggleTime_ = 0;      // seconds into the running wiggle
    int stalls_ = 0;            // stalls since the last ball out
    float exploreLeft_ = 0;     // seconds of exploring still to go
    float exploreClock_ = 0;    // seconds until the next random heading
    float exploreHeading_ = 0;  // the heading being turned to while exploring (as mazeHeading_)
};

}  // namespace Tarnwick::Spindrop
