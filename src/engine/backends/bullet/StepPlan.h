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

/// Constraint solver iterations per substep. Bullet's default is 10 per step; many short
/// substeps converge as well with fewer each, and the solver is a third of a substep's cost.
inline int SolverIterations(int substepsPerStep) { return std::clamp(10 / std::max(substepsPerStep, 1), 2, 10); }

}  // namespace engine::backends
