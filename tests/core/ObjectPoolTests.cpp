/*
 * Checks a pool that copies a template object, hands the copies out and takes them back for reuse.
 * Each copy carries a PoolObject marker that records its pool and whether it is free; returning
 * goes through that marker, so the caller need not know the pool. Free copies wait under the
 * pool's parent, hidden either by deactivation or by a transparent CanvasGroup. The scene owns the
 * copies, so they can be destroyed before the pool or outlive it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

// An empty component that lets tests see that a copy carries the template's components and that
// the typed GetObject finds them.
class Ball : public engine::ComponentOf<Ball> {};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        engine.SetFixedDelta(0.02f);
        prefab.AddComponent<Ball>();
        // A position other than zero makes it visible whether copies keep the template's local
        // placement.
        prefab.GetTransform().SetLocalPosition({1, 2, 3});
    }
    engine::Engine engine;
    // These references are initialised in declaration order, so the engine must come first, then
    // the scene, then the objects made in it.
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject& prefab = scene.CreateObject("ball");
    engine::SceneObject& holder = scene.CreateObject("holder");
};

TEST_F(ObjectPoolTest, InitialCopiesAreFreeHiddenAndWaitUnderTheParent) {
    ObjectPool pool(prefab, 2, &holder, PoolBehaviour::SceneObject);
    ASSERT_EQ(pool.PoolObjects().size(), 2u);
    for (auto& entry : pool.PoolObjects()) {
        engine::SceneObject& copy = entry->GetSceneObject();
        EXPECT_TRUE(entry->isInPool);
        EXPECT_EQ(entry->pool, &pool);
        EXPECT_FALSE(copy.ActiveSelf());
        EXPECT_EQ(copy.Parent(), &holder);
        EXPECT_EQ(copy.GetTransform().LocalPosition(), (engine::Vector3{1, 2, 3}));
        EXPECT_NE(copy.GetComponent<Ball>(), nullptr);
    }
    // The marker is added to the copies only; the template stays unmarked and visible.
    EXPECT_EQ(prefab.GetComponent<PoolObject>(), nullptr);
    EXPECT_TRUE(prefab.ActiveSelf());
}

TEST_F(ObjectPoolTest, EmptyPoolCreatesOnDemandThenReuses) {
    ObjectPool pool(prefab, 0, nullptr, PoolBehaviour::SceneObject);
    EXPECT_TRUE(pool.PoolObjects().empty());
    bool instantiated = false;
    // The flag tells a newly made copy from a reused one: true here because the pool was empty,
    // false on the second call below.
    engine::SceneObject* first = pool.GetObject(&instantiated);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(instantiated);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(first->GetComponent<PoolObject>()->isInPool);
    ObjectPool::ReturnObjectToPool(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool.GetObject(&instantiated), first);
    EXPECT_FALSE(instantiated);
    EXPECT_EQ(pool.PoolObjects().size(), 1u);
}

TEST_F(ObjectPoolTest, HandsOutTheFirstFreeCopyInCreationOrder) {
    ObjectPool pool(prefab, 3, nullptr, PoolBehaviour::SceneObject);
    std::vector<engine::SceneObject*> copies{pool.GetObject(), pool.GetObject(), pool.GetObject()};
    ObjectPool::ReturnObjectToPool(*copies[2]);
    ObjectPool::ReturnObjectToPool(*copies[0]);
    // The list is searched from its start, so copy 0 comes before copy 2 although it was returned
    // last. With all three in use again, the next request makes a fourth.
    EXPECT_EQ(pool.GetObject(), copies[0]);
    EXPECT_EQ(pool.GetObject(), copies[2]);
    bool instantiated = false;
    EXPECT_NE(pool.GetObject(&instantiated), nullptr);
    EXPECT_TRUE(instantiated);
    EXPECT_EQ(pool.PoolObjects().size(), 4u);
}

TEST_F(ObjectPoolTest, ReturnedCopyGoesBackUnderTheParentKeepingItsLocalNumbers) {
    ObjectPool pool(prefab, 1, &holder, PoolBehaviour::SceneObject);
    engine::SceneObject& level = scene.CreateObject("level");
    level.GetTransform().SetLocalPosition({0, 10, 0});
    // The copy keeps its local numbers under the new parent, so its place in the world shifts:
    // local {1, 2, 3} below a level at {0, 10, 0} is {1, 12, 3}.
    engine::SceneObject* ball = pool.GetObject(level);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Parent(), &level);
    EXPECT_EQ(ball->GetTransform().LocalPosition(), (engine::Vector3{1, 2, 3}));
    ball->GetTransform().SetLocalPosition({4, 5, 6});
    ObjectPool::ReturnObjectToPool(*ball);
    EXPECT_EQ(ball->Parent(), &holder);
    // Returning does not restore the template's position. Code that reuses a copy has to place it
    // again if the old position matters.
    EXPECT_EQ(ball->GetTransform().LocalPosition(), (engine::Vector3{4, 5, 6}));
}

TEST_F(ObjectPoolTest, PoolWithoutParentKeepsFreeCopiesAtTheTopLevel) {
    ObjectPool pool(prefab, 1, nullptr, PoolBehaviour::SceneObject);
    // The copy is handed out under a parent first, so the null parent below shows that returning
    // really moved it to the top level.
    engine::SceneObject* ball = pool.GetObject(holder);
    ASSERT_NE(ball, nullptr);
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(ball->Parent(), nullptr);
    EXPECT_FALSE(ball->ActiveSelf());
}

TEST_F(ObjectPoolTest, StaticReturnUsesThePoolThatMadeTheCopy) {
    engine::SceneObject& otherHolder = scene.CreateObject("other");
    ObjectPool mine(prefab, 0, &holder, PoolBehaviour::SceneObject);
    ObjectPool theirs(prefab, 0, &otherHolder, PoolBehaviour::SceneObject);
    engine::SceneObject* copy = theirs.GetObject(holder);
    ASSERT_NE(copy, nullptr);
    // If the calling pool were used, the copy would end up under mine's holder. Its marker names
    // theirs, so it goes back to the other one.
    mine.ReturnObjectToPool(*copy);  // the static form, whichever pool it is called through
    EXPECT_EQ(copy->Parent(), &otherHolder);
    EXPECT_TRUE(copy->GetComponent<PoolObject>()->isInPool);
    EXPECT_EQ(theirs.GetObject(), copy);
}

TEST_F(ObjectPoolTest, ReturningAnObjectNoPoolMadeWarnsAndChangesNothing) {
    testsupport::LogCapture log;
    engine::SceneObject& stranger = scene.CreateObject("stranger", &holder);
    ObjectPool::ReturnObjectToPool(stranger);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
        "[ObjectPool] ReturnToPool: The gameObject stranger does not belong to any pool."}));
    EXPECT_TRUE(stranger.ActiveSelf());
    // The refusal comes before any change, so the object is neither hidden nor moved.
    EXPECT_EQ(stranger.Parent(), &holder);
}

TEST_F(ObjectPoolTest, CopiesOutlivingTheirPoolNoLongerBelongToOne) {
    engine::SceneObject* copy = nullptr;
    {
        // The pool ends with this inner block. Its copy stays in the scene but loses its link to
        // the pool, so a later return is refused like that of a stranger.
        ObjectPool pool(prefab, 0, nullptr, PoolBehaviour::SceneObject);
        copy = pool.GetObject();
    }
    testsupport::LogCapture log;
    ASSERT_NE(copy, nullptr);
    ObjectPool::ReturnObjectToPool(*copy);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
        "[ObjectPool] ReturnToPool: The gameObject ball does not belong to any pool."}));
    EXPECT_TRUE(copy->ActiveSelf());
}

TEST_F(ObjectPoolTest, DestroyedCopyStaysListedButIsNeverHandedOut) {
    ObjectPool pool(prefab, 2, nullptr, PoolBehaviour::SceneObject);
    engine::SceneObject& doomed = pool.PoolObjects()[0]->GetSceneObject();
    engine::SceneObject& survivor = pool.PoolObjects()[1]->GetSceneObject();
    // Destroy only marks the object until the frame runs, and the request that follows must
    // already skip it.
    scene.Destroy(doomed);
    EXPECT_EQ(pool.GetObject(), &survivor);  // marked for destruction already counts as gone
    engine.RunFrame();
    bool instantiated = false;
    EXPECT_NE(pool.GetObject(&instantiated), nullptr);
    EXPECT_TRUE(instantiated);
    ASSERT_EQ(pool.PoolObjects().size(), 3u);
    // The entry of the destroyed copy becomes an empty handle but keeps its slot, so the survivor
    // stays at index 1 and the new copy is at index 2. Code that walks this list must test each
    // entry, as ReturnAllObjectsToPool has to do below.
    EXPECT_FALSE(pool.PoolObjects()[0]);
    pool.ReturnAllObjectsToPool();
    EXPECT_TRUE(pool.PoolObjects()[1]->isInPool);
    EXPECT_TRUE(pool.PoolObjects()[2]->isInPool);
}

TEST_F(ObjectPoolTest, ReturnAllFreesEveryCopyAndReturningTwiceChangesNothing) {
    ObjectPool pool(prefab, 0, &holder, PoolBehaviour::SceneObject);
    engine::SceneObject* a = pool.GetObject();
    engine::SceneObject* b = pool.GetObject();
    ASSERT_TRUE(a && b);
    pool.ReturnAllObjectsToPool();
    // This copy is already free; returning it again must neither add a list entry nor alter its
    // state.
    ObjectPool::ReturnObjectToPool(*a);
    EXPECT_EQ(pool.PoolObjects().size(), 2u);
    for (auto* copy : {a, b}) {
        EXPECT_TRUE(copy->GetComponent<PoolObject>()->isInPool);
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), &holder);
    }
}

TEST_F(ObjectPoolTest, TypedFormsReturnTheCopysComponent) {
    ObjectPool pool(prefab, 0, nullptr, PoolBehaviour::SceneObject);
    bool instantiated = false;
    Ball* ball = pool.GetObject<Ball>(holder, &instantiated);
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(instantiated);
    EXPECT_EQ(ball->GetSceneObject().Parent(), &holder);
    // A null result here does not mean that the request failed: a copy was taken from the pool and
    // stays in use, but lacks the requested component.
    EXPECT_EQ(pool.GetObject<engine::CanvasGroup>(), nullptr);  // handed out, but it has none
}

TEST_F(ObjectPoolTest, GroupOpacityPoolHidesByTransparencyAndAddsAGroupOnlyWhenMissing) {
    engine::SceneObject& panel = scene.CreateObject("panel");
    auto& own = panel.AddComponent<engine::CanvasGroup>();
    own.alpha = 0.5f;
    // The first template has no CanvasGroup, so the pool must add one to the copy. The panel
    // brings its own, which must be used instead of adding a second.
    for (engine::SceneObject* templ : {&prefab, &panel}) {
        ObjectPool pool(*templ, 1, nullptr, PoolBehaviour::GroupOpacity);
        PoolObject& entry = *pool.PoolObjects()[0];
        engine::SceneObject& copy = entry.GetSceneObject();
        EXPECT_EQ(copy.GetComponents<engine::CanvasGroup>().size(), 1u) << templ->Name();
        ASSERT_EQ(entry.canvasGroup.Get(), copy.GetComponent<engine::CanvasGroup>());
        // This behaviour leaves the copy active while it is free. It is hidden by zero opacity and
        // kept from taking input by the two switches below.
        EXPECT_TRUE(copy.ActiveSelf());
        EXPECT_EQ(entry.canvasGroup->alpha, 0.0f);
        EXPECT_FALSE(entry.canvasGroup->interactable);
        EXPECT_FALSE(entry.canvasGroup->blocksRaycasts);
        EXPECT_EQ(pool.GetObject(), &copy);
        // Handing out sets full opacity and not the template's value: the panel's own 0.5 becomes
        // 1 in its copy.
        EXPECT_EQ(entry.canvasGroup->alpha, 1.0f);
        EXPECT_TRUE(entry.canvasGroup->interactable);
        EXPECT_TRUE(entry.canvasGroup->blocksRaycasts);
    }
    // The added group belongs to the copy; the template is left as it was.
    EXPECT_EQ(prefab.GetComponent<engine::CanvasGroup>(), nullptr);
}

TEST_F(ObjectPoolTest, UnknownBehaviourOnlyMovesAndMarks) {
    // A value that matches neither hiding method still gets the common handling: the copy is
    // marked free and placed under the parent, but stays visible and gets no group.
    ObjectPool pool(prefab, 1, &holder, static_cast<PoolBehaviour>(7));
    PoolObject& entry = *pool.PoolObjects()[0];
    EXPECT_TRUE(entry.isInPool);
    EXPECT_TRUE(entry.GetSceneObject().ActiveSelf());
    EXPECT_EQ(entry.GetSceneObject().Parent(), &holder);
    EXPECT_FALSE(entry.canvasGroup);
}

TEST_F(ObjectPoolTest, PoolOfAPooledCopyKeepsOneMarkerPerCopy) {
    ObjectPool first(prefab, 0, nullptr, PoolBehaviour::SceneObject);
    engine::SceneObject* pooledTemplate = first.GetObject();
    ASSERT_NE(pooledTemplate, nullptr);
    ObjectPool second(*pooledTemplate, 1, nullptr, PoolBehaviour::SceneObject);
    engine::SceneObject& copy = second.PoolObjects()[0]->GetSceneObject();
    EXPECT_EQ(copy.GetComponents<PoolObject>().size(), 1u);
    // The template is itself a pooled copy, so its marker is copied along with it. The second pool
    // takes that marker over, because a leftover link to the first would send the copy back to the
    // wrong pool.
    EXPECT_EQ(copy.GetComponent<PoolObject>()->pool, &second);
    EXPECT_EQ(first.PoolObjects().size(), 1u);
}

TEST_F(ObjectPoolTest, DestroyedTemplateMakesNoCopyAndSaysSo) {
    ObjectPool pool(prefab, 0, nullptr, PoolBehaviour::SceneObject);
    // The pool does not own its template, which can disappear while the pool is alive. A request
    // that needs a new copy then returns null.
    scene.DestroyImmediate(prefab);
    testsupport::LogCapture log;
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[ObjectPool] The template object no longer exists; no copy was made."}));
}

TEST_F(ObjectPoolTest, PoolContainerIsAnInactiveHolderKeepingItsWorldPlacement) {
    holder.GetTransform().SetLocalPosition({5, 0, 0});
    engine::SceneObject& container = ObjectPool::CreatePoolContainer(&holder, "pool_container");
    EXPECT_EQ(container.Name(), "pool_container");
    EXPECT_FALSE(container.ActiveSelf());
    EXPECT_EQ(container.Parent(), &holder);
    EXPECT_EQ(container.GetTransform().Position(), (engine::Vector3{0, 0, 0}));
    // The container is created at the world origin and keeps that place when put under the holder
    // at x = 5, which makes its local x -5.
    EXPECT_EQ(container.GetTransform().LocalPosition(), (engine::Vector3{-5, 0, 0}));

    ObjectPool pool(prefab, 0, &container, PoolBehaviour::GroupOpacity);
    engine::SceneObject* row = pool.GetObject();
    ASSERT_NE(row, nullptr);
    // The group behaviour does not switch objects on or off, so a copy handed out without a new
    // parent stays hidden below the inactive container. It has to be moved out to be seen.
    EXPECT_FALSE(row->ActiveInHierarchy());  // shown by its group, hidden by the holder
}

}  // namespace
}  // namespace Tarnwick
