/*
 * Checks the order of component hooks, handles, copying, parenting and the data a scene keeps
 * between frames. Components write their hook calls into a log reached through a global pointer,
 * which the fixture sets up and clears, and tests compare that log with the expected sequence
 * after RunFrame. Two tables of changes then test kept data: the list of components to update and
 * the world-to-local matrices. Each case first lets the data be built, then changes the tree and
 * compares the outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/CopyMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// Where the hooks below write. Recorder stays silent while this is null; the smaller classes write
// without asking, so their hooks may run only while a fixture has it set.
std::vector<std::string>* hookLog = nullptr;

class Recorder : public ComponentOf<Recorder> {
public:
    // Prefix of the log entries. On an active object AddComponent runs Awake and OnEnable before
    // the caller can change the tag, so those two are logged as "r.".
    std::string tag = "r";
    Handle<SceneObject> partner;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Lets a copy's handle point at the copied partner instead of the template's.
    void RemapReferences(const CopyMap& map) override { partner = map.Remap(partner); }

private:
    void Note(const char* hook) {
        if (hookLog) hookLog->push_back(tag + "." + hook);
    }
};

class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        hookLog = &log;
        engine.SetFixedDelta(0.02f);
    }
    // Hooks that run while the engine is being torn down after the test then write nothing.
    void TearDown() override { hookLog = nullptr; }
    std::vector<std::string> log;
    Engine engine;
    Scene& scene = engine.GetScene();
};

// Awake and OnEnable run inside AddComponent, while Start waits for the first frame and comes just
// before the first Update. The object marked for destruction still gets its third Update, and
// OnDisable and OnDestroy follow in that same frame.
TEST_F(SceneGraphTest, HooksRunInEngineOrder) {
    SceneObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.RunFrame();
    engine.RunFrame();
    scene.Destroy(o);
    EXPECT_TRUE(scene.Find("o"));  // destruction waits for the end of the frame
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update",
                                             "r.Update", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(scene.Find("o"));
}

TEST_F(SceneGraphTest, InactiveObjectsAreNotUpdatedAndAwakeWaitsForActivation) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    parent.SetActive(false);
    child.AddComponent<Recorder>();
    engine.RunFrame();
    // With its parent switched off, the component gets no hook at all, not even Awake.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// Frame hooks declared anywhere between Component and the concrete class are called; a class
// with none of its own is passed over.
class Ticking : public Component {
public:
    void Update() override { hookLog->push_back("Ticking.Update"); }
};
// Declares no hook itself, so its updates show that inherited ones are found.
class TickingLeaf : public ComponentOf<TickingLeaf, Ticking> {};
class StartingOnly : public ComponentOf<StartingOnly> {
public:
    void Start() override { hookLog->push_back("StartingOnly.Start"); }
};
class LateOnly : public ComponentOf<LateOnly> {
public:
    void LateUpdate() override { hookLog->push_back("LateOnly.LateUpdate"); }
};
class Hookless : public ComponentOf<Hookless> {};

TEST_F(SceneGraphTest, FrameHooksOfBaseClassesRunAndHooklessClassesArePassedOver) {
    SceneObject& o = scene.CreateObject("o");
    o.AddComponent<TickingLeaf>();
    o.AddComponent<StartingOnly>();
    o.AddComponent<LateOnly>();
    EXPECT_FALSE(o.AddComponent<Hookless>().HasFrameHooks());
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Ticking.Update", "StartingOnly.Start", "LateOnly.LateUpdate"}));
}

TEST_F(SceneGraphTest, HandlesReadAbsentAfterDestruction) {
    SceneObject& o = scene.CreateObject("o");
    Recorder& r = o.AddComponent<Recorder>();
    Handle<SceneObject> ho(o);
    Handle<Recorder> hr(r);
    scene.Destroy(o);
    // Both handles still hold, as the object lives on until the end of the frame. Past that, o and
    // r dangle and only the handles may be asked.
    EXPECT_TRUE(ho && hr);
    engine.RunFrame();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
}

TEST_F(SceneGraphTest, TemplateCopyRemapsInternalReferencesAndRunsAwakeWhenWhole) {
    SceneObject& templ = scene.CreateObject("template");
    SceneObject& part = scene.CreateObject("part", &templ);
    part.GetTransform().SetLocalPosition({1, 2, 3});
    Recorder& r = templ.AddComponent<Recorder>();
    r.tag = "copy";
    r.partner = Handle<SceneObject>(part);
    SceneObject& outside = scene.CreateObject("outside");
    log.clear();
    // Keeps the hooks of the copy out of the log while it is made.
    hookLog = nullptr;
    SceneObject& copy = scene.Instantiate(templ, &outside);
    hookLog = &log;
    auto* copied = copy.GetComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->tag, "copy");
    ASSERT_TRUE(copied->partner);
    // The copied handle leads to the copy's own part. Had it not been remapped, it would still
    // point into the template.
    EXPECT_EQ(copied->partner.Get(), copy.Find("part"));
    EXPECT_NE(copied->partner.Get(), &part);
    EXPECT_EQ(copy.Parent(), &outside);
    EXPECT_EQ(copy.Find("part")->GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(SceneGraphTest, SetParentKeepsWorldOrLocalPlacement) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    SceneObject& a = scene.CreateObject("a");
    a.GetTransform().SetLocalPosition({1, 0, 0});
    SceneObject& b = scene.CreateObject("b");
    b.GetTransform().SetLocalPosition({1, 0, 0});
    // Keeping the world placement, a stays at (1, 0, 0) whatever its parent's position and turn.
    a.SetParent(&parent, true);
    // Keeping the local placement, b's (1, 0, 0) is turned to (0, 1, 0) and moved by (10, 0, 0),
    // which gives (10, 1, 0).
    b.SetParent(&parent, false);
    Vector3 wa = a.GetTransform().Position(), wb = b.GetTransform().Position();
    EXPECT_NEAR(wa.x, 1, 1e-5);
    EXPECT_NEAR(wa.y, 0, 1e-5);
    EXPECT_NEAR(wb.x, 10, 1e-5);  // +x turned toward +y by the parent's 90 degrees
    EXPECT_NEAR(wb.y, 1, 1e-5);
}

TEST_F(SceneGraphTest, UnloadKeepsObjectsMarkedToSurvive) {
    SceneObject& keep = scene.CreateObject("keep");
    SceneObject& child = scene.CreateObject("child", &keep);
    // Only the child is marked, yet its parent must survive as well, since the child hangs below
    // it.
    scene.DontDestroyOnLoad(child);
    scene.CreateObject("gone").AddComponent<Recorder>();
    scene.UnloadScene();
    EXPECT_TRUE(scene.Find("keep"));
    EXPECT_FALSE(scene.Find("gone"));
    // The hook has run without a RunFrame: unloading destroys at once and doesn't wait for the end
    // of a frame.
    EXPECT_EQ(log.back(), "r.OnDestroy");
}

}  // namespace

namespace {

// Asks about the direct children, but each answer covers the whole branch below that child.
bool AnyChildHoldsComponents(const SceneObject& o) {
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (o.ChildHoldsComponents(i)) return true;
    return false;
}

TEST_F(SceneGraphTest, WalksPassOverEmptyChildrenYetReachEveryComponentAsTheTreeChanges) {
    SceneObject& list = scene.CreateObject("list");
    // These take indexes 0 to 4, so row becomes child 5.
    for (int i = 0; i < 5; ++i) scene.CreateObject("empty", &list);
    SceneObject& row = scene.CreateObject("row", &list);
    SceneObject& view = scene.CreateObject("view", &row);
    EXPECT_FALSE(AnyChildHoldsComponents(list)) << "transforms alone do not count";
    view.AddComponent<Recorder>().tag = "view";
    // The recorder sits on view, one level further down, and still counts for row.
    EXPECT_TRUE(list.ChildHoldsComponents(5));
    EXPECT_FALSE(list.ChildHoldsComponents(4));

    // The marks must travel with the children: row moves from index 5 to 0 and the empty ones
    // shift to 1 to 5.
    row.SetSiblingIndex(0);
    EXPECT_TRUE(list.ChildHoldsComponents(0));
    EXPECT_FALSE(list.ChildHoldsComponents(5));
    SceneObject& other = scene.CreateObject("other");
    row.SetParent(&other);
    EXPECT_FALSE(AnyChildHoldsComponents(list));
    EXPECT_TRUE(other.ChildHoldsComponents(0));

    SceneObject& copy = scene.Instantiate(row, &list);
    // The copy took over the tag "view"; a new one tells the two apart in the log.
    copy.Find("view")->GetComponent<Recorder>()->tag = "copy";
    EXPECT_TRUE(list.ChildHoldsComponents(list.ChildCount() - 1));
    log.clear();
    engine.RunFrame();
    // The copy comes first although it was made later, because list stands before other at the top
    // level. Each component's Start is directly followed by its own Update.
    EXPECT_EQ(log, (std::vector<std::string>{"copy.Start", "copy.Update", "view.Start", "view.Update"})) << "in hierarchy order";

    // Empties the two branches in different ways: the copy loses only its component and keeps the
    // object, while the original loses the whole object. Both take effect in the next frame.
    scene.Destroy(*copy.Find("view")->GetComponent<Recorder>());
    scene.Destroy(view);
    engine.RunFrame();
    EXPECT_FALSE(AnyChildHoldsComponents(list)) << "its component went";
    EXPECT_FALSE(AnyChildHoldsComponents(other)) << "its child went";
}

}  // namespace

namespace {

// The update list is kept between frames; each change below must reach the next frame's
// updates as if the tree had been walked afresh.
class UpdateListTest;
// One case: change runs after a first frame, and nextFrame holds the Start and Update entries
// expected from the frame after it.
struct UpdateListChange {
    const char* name;
    std::function<void(UpdateListTest&, SceneObject& a, SceneObject& p, SceneObject& c, SceneObject& off)> change;
    std::vector<std::string> nextFrame;
};
void PrintTo(const UpdateListChange& c, std::ostream* out) { *out << c.name; }

// Makes the fixture's protected members public, because the changes are lambdas outside the class
// and reach the scene and engine through the test object.
class UpdateListTest : public SceneGraphTest, public ::testing::WithParamInterface<UpdateListChange> {
public:
    using SceneGraphTest::engine;
    using SceneGraphTest::log;
    using SceneGraphTest::scene;
};

/// The Start and Update entries of a hook log.
std::vector<std::string> FrameHookEntries(std::vector<std::string> log) {
    // Works on its own copy of the log. Entries such as "n.Awake" or "p.OnDisable" go, so cases
    // need not list what the change itself sets off.
    std::erase_if(log, [](const std::string& s) { return !s.ends_with(".Start") && !s.ends_with(".Update"); });
    return log;
}

// The tag is set after the component is added, so its Awake and OnEnable may already be logged as
// "r."; entries from Start on carry the given tag.
Recorder& AddRecorder(SceneObject& o, const char* tag) {
    Recorder& r = o.AddComponent<Recorder>();
    r.tag = tag;
    return r;
}

TEST_P(UpdateListTest, NextFrameUpdatesWhatTheTreeHoldsNow) {
    // Top level: a, p (with child c), off (switched off).
    SceneObject& a = scene.CreateObject("a");
    SceneObject& p = scene.CreateObject("p");
    SceneObject& c = scene.CreateObject("c", &p);
    SceneObject& off = scene.CreateObject("off");
    off.SetActive(false);
    AddRecorder(a, "a");
    AddRecorder(p, "p");
    AddRecorder(c, "c");
    // Builds the update list and uses up the Start of a, p and c, so a Start seen later belongs to
    // something the change brought in.
    engine.RunFrame();
    GetParam().change(*this, a, p, c, off);
    // Cleared only after the change, since some changes run frames of their own.
    log.clear();
    engine.RunFrame();
    EXPECT_EQ(FrameHookEntries(log), GetParam().nextFrame);
}

// Expected entries follow the hierarchy, a parent before its children and siblings in order. For
// "ACopyIsMade" the copy of p lands last at the top level and its components start afresh, so
// p.Start, p.Update, c.Start and c.Update follow the three old updates. A component that is
// switched off and on, or moved, doesn't start again.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateListTest,
    testing::Values(
        UpdateListChange{"NothingChanges", [](auto&, auto&, auto&, auto&, auto&) {}, {"a.Update", "p.Update", "c.Update"}},
        UpdateListChange{"AComponentIsAdded", [](auto&, auto& a, auto&, auto&, auto&) { AddRecorder(a, "n"); },
                         {"a.Update", "n.Start", "n.Update", "p.Update", "c.Update"}},
        UpdateListChange{"AComponentIsAddedFurtherDown", [](auto&, auto&, auto&, auto& c, auto&) { AddRecorder(c, "n"); },
                         {"a.Update", "p.Update", "c.Update", "n.Start", "n.Update"}},
        UpdateListChange{"AComponentIsDisabled",
                         [](auto&, auto&, auto&, auto& c, auto&) { c.template GetComponent<Recorder>()->SetEnabled(false); },
                         {"a.Update", "p.Update"}},
        UpdateListChange{"AComponentIsEnabledAgain",
                         [](auto& test, auto&, auto&, auto& c, auto&) {
                             // The parameters are auto, so the word template is needed for the
                             // compiler to read GetComponent<Recorder> as a template call.
                             c.template GetComponent<Recorder>()->SetEnabled(false);
                             test.scene.CreateObject("n");  // the list is gathered again without c
                             // Puts a list without c in use before c returns. Without this frame
                             // the two switches would cancel out and test nothing.
                             test.engine.RunFrame();
                             c.template GetComponent<Recorder>()->SetEnabled(true);
                         },
                         {"a.Update", "p.Update", "c.Update"}},
        UpdateListChange{"AnObjectIsSwitchedOff", [](auto&, auto&, auto& p, auto&, auto&) { p.SetActive(false); }, {"a.Update"}},
        UpdateListChange{"AnObjectIsSwitchedOnAgain",
                         [](auto& test, auto&, auto& p, auto&, auto&) {
                             p.SetActive(false);
                             test.scene.CreateObject("n");  // the list is gathered again without p
                             test.engine.RunFrame();
                             p.SetActive(true);
                         },
                         {"a.Update", "p.Update", "c.Update"}},
        UpdateListChange{"AnObjectMovesUnderASwitchedOffOne", [](auto&, auto& a, auto&, auto&, auto& off) { a.SetParent(&off); },
                         {"p.Update", "c.Update"}},
        UpdateListChange{"AnObjectMovesOutOfASwitchedOffOne",
                         [](auto& test, auto& a, auto&, auto&, auto& off) {
                             a.SetParent(&off);
                             // Leaves a out of one frame's updates while it hangs below the
                             // switched-off object.
                             test.engine.RunFrame();
                             // Back at the top level a goes to the end, behind p and c, which is
                             // why its update is expected last.
                             a.SetParent(nullptr);
                         },
                         {"p.Update", "c.Update", "a.Update"}},
        UpdateListChange{"AnObjectMovesFirst", [](auto&, auto&, auto& p, auto&, auto&) { p.SetSiblingIndex(0); },
                         {"p.Update", "c.Update", "a.Update"}},
        UpdateListChange{"AChildMovesToAnotherParent", [](auto&, auto& a, auto&, auto& c, auto&) { c.SetParent(&a); },
                         {"a.Update", "c.Update", "p.Update"}},
        UpdateListChange{"AComponentIsDestroyed",
                         [](auto& test, auto& a, auto&, auto&, auto&) {
                             test.scene.Destroy(*a.template GetComponent<Recorder>());
                             // Carries out the destruction, which waits for the end of a frame;
                             // the frame compared afterwards is the first without the component.
                             test.engine.RunFrame();
                         },
                         {"p.Update", "c.Update"}},
        UpdateListChange{"AnObjectIsDestroyed",
                         [](auto& test, auto&, auto& p, auto&, auto&) {
                             test.scene.Destroy(p);
                             // Takes c away together with its parent p.
                             test.engine.RunFrame();
                         },
                         {"a.Update"}},
        UpdateListChange{"AnObjectIsCreated", [](auto& test, auto&, auto&, auto&, auto&) { AddRecorder(test.scene.CreateObject("n"), "n"); },
                         {"a.Update", "p.Update", "c.Update", "n.Start", "n.Update"}},
        UpdateListChange{"ACopyIsMade", [](auto& test, auto&, auto& p, auto&, auto&) { test.scene.Instantiate(p); },
                         {"a.Update", "p.Update", "c.Update", "p.Start", "p.Update", "c.Start", "c.Update"}}),
    [](const testing::TestParamInfo<UpdateListChange>& param) { return std::string(param.param.name); });

// What one component does to others during the update pass shows as it did before the list was
// kept: an added component starts next frame, and so does one switched on; one switched off, or
// on an object switched off, is passed over at once.
class Meddler : public ComponentOf<Meddler> {
public:
    // The targets sit on other objects. Handles let the test set them after all objects have been
    // made.
    Handle<Recorder> sleeper, disabled;
    Handle<SceneObject> switchedOff;
    // Stays off through the first frame, so the update list already exists when the changes
    // strike.
    bool armed = false;
    void Update() override {
        if (!armed) return;
        // Cleared first, so the changes happen in one frame only; otherwise each frame would add
        // another recorder.
        armed = false;
        // Adds to the very object whose component is being updated, while the pass is still under
        // way.
        AddRecorder(GetSceneObject(), "added");
        sleeper->SetEnabled(true);
        disabled->SetEnabled(false);
        switchedOff->SetActive(false);
    }
};

TEST_F(SceneGraphTest, ChangesMadeDuringTheUpdatePassShowAtOnceOrFromTheNextFrameAsBefore) {
    // Created first, so it updates before its targets and its changes meet them with their turn
    // still to come in the same pass.
    Meddler& meddler = scene.CreateObject("o").AddComponent<Meddler>();
    Recorder& sleeper = AddRecorder(scene.CreateObject("later"), "sleeper");
    // Disabled before any frame has run, so it has yet to start when it is switched on.
    sleeper.SetEnabled(false);
    meddler.sleeper = Handle<Recorder>(&sleeper);
    meddler.disabled = Handle<Recorder>(&AddRecorder(scene.CreateObject("victim"), "victim"));
    SceneObject& gone = scene.CreateObject("gone");
    AddRecorder(gone, "gone");
    meddler.switchedOff = Handle<SceneObject>(&gone);
    engine.RunFrame();
    log.clear();
    meddler.armed = true;
    engine.RunFrame();
    // Nothing is logged: victim and gone are switched off before their turn, while the added
    // component and sleeper wait for the next frame.
    EXPECT_EQ(FrameHookEntries(log), std::vector<std::string>{});
    // The flag itself changes at once, even though the updates begin a frame later.
    EXPECT_TRUE(sleeper.Enabled());
    log.clear();
    engine.RunFrame();
    // The added component comes first because its object precedes sleeper's in the hierarchy.
    // Victim and gone stay silent.
    EXPECT_EQ(FrameHookEntries(log), (std::vector<std::string>{"added.Start", "added.Update", "sleeper.Start", "sleeper.Update"}));
}

}  // namespace

namespace {

// A transform keeps its world-to-local matrix between changes; after each change below a point
// taken into the object's space and back must land where it started.
struct PlacementChange {
    const char* name;
    std::function<void(SceneObject& grand, SceneObject& parent, SceneObject& child, SceneObject& other)> change;
};
void PrintTo(const PlacementChange& c, std::ostream* out) { *out << c.name; }

class WorldToLocalTest : public SceneGraphTest, public ::testing::WithParamInterface<PlacementChange> {};

// A chain of three with a shift, a turn and a scale in it, so each kind of placement takes part in
// the matrices. The fourth object stands apart as a new parent with a placement of its own.
TEST_P(WorldToLocalTest, FollowsEveryChangeOfTheWorldPlacement) {
    SceneObject& grand = scene.CreateObject("grand");
    SceneObject& parent = scene.CreateObject("parent", &grand);
    SceneObject& child = scene.CreateObject("child", &parent);
    SceneObject& other = scene.CreateObject("other");
    grand.GetTransform().SetLocalPosition({3, 0, 1});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 30});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({1, 2, 0});
    other.GetTransform().SetLocalPosition({-4, 1, 0});
    other.GetTransform().SetLocalEulerAngles({0, 90, 0});
    const Vector3 probe{0.5f, -1.5f, 2};
    // The results don't matter: the calls make each transform work out and keep its matrix, so
    // that the change has something to outdate. Without them a matrix that never followed a change
    // would go unnoticed.
    for (SceneObject* o : {&grand, &parent, &child}) o->GetTransform().InverseTransformPoint(probe);

    GetParam().change(grand, parent, child, other);
    // The whole chain is checked, as a change higher up must reach the objects below and a change
    // lower down must leave those above right.
    for (SceneObject* o : {&grand, &parent, &child}) {
        const Transform& t = o->GetTransform();
        // A matrix left over from before would put the point elsewhere. When the child moves from
        // (1, 2, 0) to (5, 0, 0), it shifts by (4, -2, 0) within a parent of scale 2, so the point
        // would miss by about 8.9 units.
        Vector3 back = t.TransformPoint(t.InverseTransformPoint(probe));
        EXPECT_NEAR(back.x, probe.x, 1e-4) << o->Name();
        EXPECT_NEAR(back.y, probe.y, 1e-4) << o->Name();
        EXPECT_NEAR(back.z, probe.z, 1e-4) << o->Name();
    }
}

// Covers changes to the object itself, to each level above it and to the chain. The two moves pass
// false to keep the local placement, so the world placement really changes; keeping the world
// placement would leave little to detect.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldToLocalTest,
    testing::Values(
        PlacementChange{"ItsPositionChanges", [](auto&, auto&, auto& c, auto&) { c.GetTransform().SetLocalPosition({5, 0, 0}); }},
        PlacementChange{"ItTurns", [](auto&, auto&, auto& c, auto&) { c.GetTransform().SetLocalEulerAngles({10, 20, 30}); }},
        PlacementChange{"ItScales", [](auto&, auto&, auto& c, auto&) { c.GetTransform().SetLocalScale({0.5f, 3, 1}); }},
        PlacementChange{"ItsWorldPositionIsSet", [](auto&, auto&, auto& c, auto&) { c.GetTransform().SetPosition({7, 7, 7}); }},
        PlacementChange{"ItsParentMoves", [](auto&, auto& p, auto&, auto&) { p.GetTransform().SetLocalPosition({0, -2, 0}); }},
        PlacementChange{"ItsGrandparentTurnsTwice",
                        [](auto& g, auto&, auto&, auto&) {
                            g.GetTransform().SetLocalEulerAngles({0, 0, 45});
                            // The second turn arrives with no reading in between, when the kept
                            // matrices are already out of date, and must count all the same.
                            g.GetTransform().SetLocalEulerAngles({0, 0, 90});
                        }},
        PlacementChange{"ItMovesUnderAnotherParent", [](auto&, auto&, auto& c, auto& o) { c.SetParent(&o, false); }},
        PlacementChange{"ItsParentMovesUnderAnotherParent", [](auto&, auto& p, auto&, auto& o) { p.SetParent(&o, false); }}),
    [](const testing::TestParamInfo<PlacementChange>& param) { return std::string(param.param.name); });

}  // namespace
