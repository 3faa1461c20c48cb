#pragma once
// How many fixed steps a frame runs, and how finely each is cut so that moving colliders push
// dynamic spheres instead of passing through them.

#include <algorithm>
#include <cmath>

namespace engine::backends {

/// Takes the whole fixed steps of `step` seconds out of `accumulator` (seconds) and returns
/// their number; a shortfall of float rounding (under 0.1 microseconds) still counts as a step.
inline int TakeFixedSteps(double& accumulator, double step) {
    int steps = static_cast<int>(std::floor((accumulator + 1e-7) / step));
    if (steps <= 0) return 0;
    accumulator = std::max(0.0, accumulator - steps * step);
    return steps;
}

/// Upper bound of substeps per fixed step: beyond it a motion is simply fast (at 64 substeps
/// of 1/120 s a point may move 2 ball radii per 1/120 s and still be caught).
inline constexpr int kMaxSubstepsPerStep = 64;

/// Substeps for one fixed step in which some collider point moves `travel` world units, so that
/// it moves at most `fraction` x `minSphereRadius` per substep. One when nothing moves or no
/// dynamic sphere exists (`minSphereRadius` <= 0).
inline int SubstepsPerStep(float travel, float minSphereRadius, float fraction) {
    if (travel <= 0 || minSphereRadius <= 0 || fraction <= 0) return 1;
    float pieces = std::ceil(travel / (fraction * minSphereRadius));
    return static_cast<int>(std::clamp(pieces, 1.0f, static_cast<float>(kMaxSubstepsPerStep)));
}

/// Distance, in radii of the smallest dynamic sphere, that a sphere may move per substep relative
/// to the frame it is simulated in: its speculative contacts stop it at the nearest wall within
/// that, and a wall piece is about two radii thick.
inline constexpr float kSpeedRadiiPerSubstep = 2.0f;

/// Distance, in radii of the smallest dynamic sphere, by which a change of the velocity of a body
/// near the balls since the last frame (a maze started, stopped or reversed by a jerky finger)
/// may move them relative to it in one substep.
inline constexpr float kJerkRadiiPerSubstep = 1.0f;

/// Substeps per fixed step so that something moving at `speed` (world units per second) for a
/// fixed step of `step` seconds covers at most `radii` x `minSphereRadius` per substep.
inline int SubstepsForSpeed(float speed, double step, float minSphereRadius, float radii) {
    return SubstepsPerStep(speed * static_cast<float>(step), minSphereRadius, radii);
}

/// Substeps per fixed step of `step` seconds: the largest of three rules, each in radii of the
/// smallest dynamic sphere per substep: moving colliders travel at most `fraction` radii
/// (`travelPerStep` world units per fixed step), the spheres move at most
/// kSpeedRadiiPerSubstep relative to the frame they are simulated in (`speed`, world units per
/// second), and a change of a near body's velocity moves them at most kJerkRadiiPerSubstep
/// (`jerk`, world units per second).
inline int PlanSubsteps(float travelPerStep, float speed, float jerk, float minSphereRadius, float fraction, double step) {
    return std::max({SubstepsPerStep(travelPerStep, minSphereRadius, fraction), SubstepsForSpeed(speed, step, minSphereRadius, kSpeedRadiiPerSubstep),
                     SubstepsForSpeed(jerk, step, minSphereRadius, kJerkRadiiPerSubstep)});
}

/// Constraint solver iterations per substep. Bullet's default is 10 per step; many short
/// substeps converge as well with fewer each, and the solver is a third of a substep's cost.
/// Below 4 a ball pressed against a fast-turning wall is not held.
inline int SolverIterations(int substepsPerStep) { return std::clamp(10 / std::max(substepsPerStep, 1), 4, 10); }

}  // namespace engine::backends
