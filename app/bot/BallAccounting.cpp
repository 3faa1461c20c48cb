/*
 * Compares two records of the balls: the game's own counts and exit events, and the scene as it
 * stands, with each ball's parent, animation flag and position. Check lets FollowLevelObject
 * restart the exit count and the fault bits when the maze or its index has changed, then sorts the
 * balls and hands mismatches to Report. It does nothing until Watch has been called.
 */
#include "bot/BallAccounting.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/Sphere.h"
#include "geometry/LevelObjectGeometry.h"

namespace Tarnwick::Spindrop {

void BallAccounting::Watch(GameManager& game) {
    Unwatch();
    game_ = engine::Handle<GameManager>(game);
    subscription_ = game.SphereExited.Add([this](Sphere&) { ++exitsReported_; });
}

void BallAccounting::Unwatch() {
    if (GameManager* game = game_.Get()) game->SphereExited.Remove(subscription_);
    game_.Reset();
    subscription_ = 0;
}

bool BallAccounting::FollowLevelObject(GameManager& game) {
    engine::SceneObject* maze = game.ActiveMainLevelObject();
    if (!maze) return false;
    if (maze_.Get() == maze && levelObjIndex_ == game.activeLevelObjIndex()) return true;
    maze_ = engine::Handle<engine::SceneObject>(maze);
    levelObjIndex_ = game.activeLevelObjIndex();
    exitsReported_ = 0;
    reportedFaults_ = 0;
    const auto& datas = game.activeLevel()->LevelDatas;
    outsideSize_ = levelObjIndex_ < static_cast<int>(datas.size())
                       ? BuildLevelObjectGeometry(*datas[static_cast<size_t>(levelObjIndex_)], game).outsideColliderSize
                       : 0;
    return true;
}

void BallAccounting::Report(Fault fault, const char* what, int expected, int found) {
    // A fault that lasts 100 frames adds one violation, as its bit stays set until the next level
    // object. With 1 and 4 reported the bits are 5, which still lets 2 and 8 through.
    if (reportedFaults_ & fault) return;
    reportedFaults_ |= fault;
    ++violations_;
    const GameManager* game = game_.Get();
    const int level = game && game->activeLevel() ? game->activeLevel()->LevelNumber : 0;
    engine::Log::Warning("BallAccounting", "level " + std::to_string(level) + ", level object " + std::to_string(levelObjIndex_) +
                         ": " + what + ": expected " + std::to_string(expected) + ", found " + std::to_string(found));
}

void BallAccounting::Check() {
    GameManager* game = game_.Get();
    // FollowLevelObject comes last because it reads activeLevel() without testing it for null.
    if (!game || !game->isLevelActive() || !game->activeLevel() || !FollowLevelObject(*game)) return;
    const engine::SceneObject* maze = maze_.Get();
    const engine::SceneObject* container = maze->Parent();
    ++framesChecked_;
    int inside = 0, dropping = 0, escaped = 0;
    // A ball whose centre is a whole trigger's depth past the triggers' inner faces has gone
    // through them.
    const float limit = outsideSize_ + 1;
    const engine::Matrix4 worldToContainer = container ? container->GetTransform().WorldToLocalMatrix() : engine::Matrix4{};  // once, not per ball
    for (const auto& handle : game->activeSpheres()) {
        const Sphere* sphere = handle.Get();
        if (!sphere) {
            // Such a ball is counted neither as inside nor as dropping, so the sums below can fail
            // for it too, as separate faults.
            Report(kVanished, "balls of the level object destroyed", 0, 1);
            continue;
        }
        if (sphere->isAnimating || sphere->GetSceneObject().Parent() != maze) {
            ++dropping;
            continue;
        }
        ++inside;
        if (!container) continue;
        const engine::Vector3 p = worldToContainer.MultiplyPoint3x4(sphere->GetTransform().Position());
        // With an outsideSize_ of 5 the limit is 6: a ball at x = -6.2 has escaped, one at 5.8 has
        // not. An escaped ball still counts as inside, so the sum below can hold in spite of it.
        if (std::fabs(p.x) > limit || std::fabs(p.y) > limit || std::fabs(p.z) > limit) ++escaped;
    }
    // Of 10 balls, 3 out and 6 inside make 9, so one is missing; 4 out and 7 inside make 11, so
    // one is counted twice.
    if (inside + game->numBallsOut() != game->numBallsTotal())
        Report(kMissingOrTwice, "balls inside plus balls out", game->numBallsTotal(), inside + game->numBallsOut());
    if (dropping != exitsReported_) Report(kExitsMismatch, "balls out of the maze against exits reported", exitsReported_, dropping);
    if (escaped > 0) Report(kEscaped, "balls past the outside triggers without an exit", 0, escaped);
}

}  // namespace Tarnwick::Spindrop
