/*
 * Builds a demo scene whose scrolling list shows a run of whole numbers through one row template.
 * ComposeListDemo lays out a canvas, a masked viewport and a content rectangle that grows with its
 * rows, then hands the numbers, template, content and scroll rectangle to a RecyclableListHandler.
 * A driver object in the same scene shares ownership of that handler and, from its Update, gives
 * the scroll rectangle one burst of speed.
 */
#include "demos/ListDemo.h"

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "screens/UiElements.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/RecyclableListHandler.h"

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::SceneObject;

const Color kBackground{0.09f, 0.10f, 0.14f};
const Color kRow{0.16f, 0.20f, 0.30f};
const Color kInk{0.95f, 0.96f, 0.98f};
constexpr float kRowHeight = 160;
constexpr float kFlingSpeed = 200000;  // canvas units per second: about a thousand rows
constexpr float kFlingAfter = 0.5f;    // seconds

/// A row that shows its number.
class NumberRow : public engine::ComponentOf<NumberRow, RecyclableListItem<int>> {
public:
    engine::Handle<engine::Text> label;
    void Setup(const int& number) override {
        // Numbers are stored from 0 and shown from 1, so item 0 reads "Row 1".
        if (label) label->SetText("Row " + std::to_string(number + 1));
    }
    void RemapReferences(const engine::CopyMap& map) override {
        RecyclableListItem<int>::RemapReferences(map);
        // A handle copied from the template still names the template's label; the map swaps it for
        // the label in the copy, otherwise a copied row would write its number into the template's
        // text.
        label = map.Remap(label);
    }
};

/// Owns the list for the scene's lifetime and flings it once.
class ListDemoDriver : public engine::ComponentOf<ListDemoDriver> {
public:
    std::shared_ptr<RecyclableListHandler<int>> list;
    engine::Handle<engine::ScrollRect> scroll;
    void Update() override {
        // Until the delay has passed the flag stays unset, so the next frame tries again.
        if (flung_ || engine::Engine::Instance().Time().time < kFlingAfter || !scroll) return;
        scroll->SetVelocity({0, kFlingSpeed});
        flung_ = true;
    }
    void OnDestroy() override { list.reset(); }

private:
    bool flung_ = false;
};

NumberRow& AddRowTemplate(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& holder = AddRect(scene, "templates", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}).GetSceneObject();
    // An inactive holder keeps the template itself off the screen while it stays in the scene for
    // the list to use.
    holder.SetActive(false);
    engine::Image& look = AddImage(scene, "number-row", holder, {1000, kRowHeight - 16}, kRow, 28);
    SceneObject& row = look.GetSceneObject();
    row.AddComponent<engine::Button>().targetGraphic = engine::Handle<engine::Graphic>(look);
    engine::Text& label = AddText(scene, "label", row, {0.5f, 0.5f}, {0, 0}, {900, kRowHeight - 16}, 64,
                                  engine::TextAnchor::MiddleLeft, kInk);
    auto& numberRow = row.AddComponent<NumberRow>();
    numberRow.label = engine::Handle<engine::Text>(label);
    look.GetRectTransform().SetSizeDelta({1000, kRowHeight});
    return numberRow;
}

}  // namespace

void ComposeListDemo(engine::Engine& engine, RunContext& context) {
    engine::Scene& scene = engine.GetScene();
    SceneObject& canvas = scene.CreateObject("list-demo");
    canvas.AddComponent<engine::Canvas>();
    engine::Image& background = AddImage(scene, "background", canvas, {0, 0}, kBackground, 0);
    background.GetRectTransform().SetAnchors({0, 0}, {1, 1});

    engine::RectTransform& view = AddRect(scene, "list-view", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view.SetAnchors({0, 0}, {1, 1});
    view.SetOffsetMin({40, 40});
    view.SetOffsetMax({-40, -40});
    view.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});  // takes the drags
    view.GetSceneObject().AddComponent<engine::RectMask>();
    auto& scroll = view.GetSceneObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& content = AddRect(scene, "list-container", view.GetSceneObject(), {0.5f, 1}, {0, 0}, {0, 0});
    // Anchored across the viewport's top edge with the pivot at the top, so added height extends
    // downwards and the first row starts in sight.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>().fitHeightToChildren = true;
    scroll.content = engine::Handle<engine::RectTransform>(content);

    NumberRow& row = AddRowTemplate(scene, canvas);
    // The cast would turn a negative count into a huge size, so the count must be 0 or more; 3
    // rows give the items 0, 1 and 2.
    std::vector<int> numbers(static_cast<size_t>(context.options.listDemoRows));
    std::iota(numbers.begin(), numbers.end(), 0);
    auto list = std::make_shared<RecyclableListHandler<int>>(std::move(numbers), row, content, scroll);
    list->Setup();
    auto& driver = scene.CreateObject("list-demo-driver").AddComponent<ListDemoDriver>();
    // The driver's share keeps the handler alive after this function returns, until OnDestroy lets
    // it go.
    driver.list = list;
    driver.scroll = engine::Handle<engine::ScrollRect>(scroll);
}

}  // namespace Tarnwick::Spindrop
