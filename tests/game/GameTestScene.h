/*
 * Assembles a complete playable scene in code so that tests can drive the real controller frame by
 * frame and read back what the player would see. A test constructs the scene, writes level files
 * and perhaps a save, calls Build once, then alternates pointer input with Frames and checks the
 * public pointers or the query helpers. Build wires the objects together through handles and keeps
 * the controller inactive until its fields are filled. The helpers that read game or notchRow need
 * Build to have run, because those pointers start as null.
 */
#pragma once
// A headless game: a 540 x 960 screen, a save store in a temporary folder, a level list of
// small level files written for the test, the ball and text templates, the HUD labels and the
// game controller with its default designer values.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/DailyCompletePopup.h"
#include "game/GameManager.h"
#include "game/LevelCompletePopup.h"
#include "game/LevelNotch.h"
#include "game/Sphere.h"
#include "persistence/SaveManager.h"
#include "support/TempDirectory.h"
#include "ui/PopupManager.h"

namespace gametest {

using namespace Tarnwick;
using namespace Tarnwick::Spindrop;

/// A circle level file with every wall section of the outer rim open: balls leave at once.
inline const char* kOpenCircle = R"({"levelType": 0, "numInnerRings": 0, "numStraightWalls": 4,
    "removedCircleSections": "0_0_0_1_0_2_0_3_1_0_1_1_1_2_1_3", "removedStraightSections": "0_0_0_1_0_2_0_3"})";

// Keep one instance alive at a time. The save and asset folders are set through static calls, so a
// second scene would redirect the first one's files, and destroying either would reset the folders
// for both.
class GameTestScene {
public:
    // The engine member already exists when this body runs, but no scene objects do: both folders
    // are in place before Build adds the first component. Pass another fixedDelta to test a
    // different physics step.
    explicit GameTestScene(float fixedDelta = 1.0f / 60.0f) {
        engine::PersistentData::SetDirectory(data.Path());
        engine::Resources::SetAssetsDirectory(assets.Path());
        engine.SetFixedDelta(fixedDelta);
        engine.GetService<engine::Screen>().SetSize(540, 960);
    }
    // Runs before the members are destroyed, so the static folder settings stop naming the
    // temporary directories while those still exist.
    ~GameTestScene() {
        engine::PersistentData::SetDirectory("");
        engine::Resources::SetAssetsDirectory("");
    }

    /// Writes a level file into the test's assets folder as text resource `name`.
    void WriteLevel(const std::string& name, const std::string& json) {
        // The name may contain slashes: "levels/a" becomes levels/a.json, and the missing levels
        // folder is created first, since a stream cannot create it.
        std::filesystem::path path = assets / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk when the
        // method returns. An existing file of that name is replaced.
        std::ofstream(path) << json;
    }
    void WriteSave(const std::string& json) { std::ofstream(data / "save.json") << json; }

    /// Builds the scene; `configure` may change the controller's designer values before it wakes.
    template <class Configure> GameManager& Build(const std::vector<std::vector<std::string>>& levels, Configure configure) {
        engine::Scene& scene = engine.GetScene();
        engine::SceneObject& cameraObject = scene.CreateObject("camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -20});
        cameraObject.AddComponent<engine::Camera>().taggedMain = true;
        scene.CreateObject("save").AddComponent<SaveManager>();
        engine::SceneObject& canvas = scene.CreateObject("hud");
        canvas.AddComponent<engine::Canvas>();
        levelText = &Label(canvas, "level");
        scoreText = &Label(canvas, "score");
        ballsText = &Label(canvas, "balls");
        notchRow = &scene.CreateObject("notches", &canvas);
        notchRow->ReplaceTransform<engine::RectTransform>();
        auto& scoreTexts = scene.CreateObject("score-texts", &canvas).ReplaceTransform<engine::RectTransform>();
        scoreTexts.SetAnchors({0, 0}, {1, 1});

        engine::SceneObject& templates = scene.CreateObject("templates");
        // Switched off before its children are added, so the prefabs below it stay out of the
        // running scene and serve only as sources for the controller.
        templates.SetActive(false);
        engine::SceneObject& ball = scene.CreateObject("ball", &templates);
        // Mesh and collider both use a local radius of 0.5; with this scale the ball is drawn with
        // a radius of 0.5 * 0.2 = 0.1 units.
        ball.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
        ball.AddComponent<engine::MeshHolder>().mesh = engine::Mesh::CreateSphere(0.5f, 8, 6);
        ball.AddComponent<engine::MeshRenderer>();
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        ball.AddComponent<engine::Rigidbody>().SetMass(0.05f);
        ball.AddComponent<Sphere>();
        engine::SceneObject& cylinder = scene.CreateObject("cylinder", &templates);
        engine::SceneObject& text = scene.CreateObject("score-text", &canvas);
        text.ReplaceTransform<engine::RectTransform>();
        text.AddComponent<engine::Text>();
        // Moved out of the canvas once built, so this text is a template and not another visible
        // HUD label.
        text.SetParent(&templates, false);
        engine::SceneObject& notch = scene.CreateObject("notch", &templates);
        auto& marker = notch.AddComponent<LevelNotch>();
        marker.active = engine::Handle<engine::SceneObject>(scene.CreateObject("active", &notch));
        marker.completed = engine::Handle<engine::SceneObject>(scene.CreateObject("completed", &notch));

        engine::SceneObject& panel = scene.CreateObject("level-complete", &canvas);
        panel.ReplaceTransform<engine::RectTransform>();
        panel.SetActive(false);
        popup = &panel.AddComponent<LevelCompletePopup>();
        engine::SceneObject& dailyPanel = scene.CreateObject("daily-complete", &canvas);
        dailyPanel.ReplaceTransform<engine::RectTransform>();
        dailyPanel.SetActive(false);
        dailyPopup = &dailyPanel.AddComponent<DailyCompletePopup>();
        dailyPopup->levelNumberText = engine::Handle<engine::Text>(Label(dailyPanel, "date"));
        dailyPopup->scoreText = engine::Handle<engine::Text>(Label(dailyPanel, "score"));
        dailyPopup->ballIncreaseText = engine::Handle<engine::Text>(Label(dailyPanel, "streak"));
        engine::SceneObject& popups = scene.CreateObject("popups");
        // Held inactive while the list is filled, so the manager becomes active with both popups
        // already registered.
        popups.SetActive(false);
        popups.AddComponent<PopupManager>().popupInfos = {{"level_complete", engine::Handle<Popup>(popup)},
                                                          {DailyCompletePopup::Id, engine::Handle<Popup>(dailyPopup)}};
        popups.SetActive(true);

        engine::SceneObject& o = scene.CreateObject("game");
        o.SetActive(false);
        GameManager& g = o.AddComponent<GameManager>();
        // Each inner list becomes one level entry, in order: {{"a", "b"}, {"c"}} adds two entries,
        // the first with two files.
        for (const auto& files : levels) g.levelInfos.push_back({files, 0, {}});
        g.ballPrefab = engine::Handle<engine::SceneObject>(ball);
        g.cylinderPrefab = engine::Handle<engine::SceneObject>(cylinder);
        g.ballMaterials = {std::make_shared<engine::Material>(), std::make_shared<engine::Material>()};
        g.levelNumberText = engine::Handle<engine::Text>(levelText);
        g.scoreText = engine::Handle<engine::Text>(scoreText);
        g.ballsLeftText = engine::Handle<engine::Text>(ballsText);
        g.ballScoreTextPrefab = engine::Handle<engine::SceneObject>(text);
        g.ballScoreTextContainer = engine::Handle<engine::RectTransform>(scoreTexts);
        g.levelNotchPrefab = engine::Handle<engine::SceneObject>(notch);
        g.levelNotchContainer = engine::Handle<engine::SceneObject>(notchRow);
        // Runs after the default wiring, so a test can override any field set above, and before
        // activation, so the controller wakes with the changed values.
        configure(g);
        o.SetActive(true);
        // Assigned only after activation, so code that runs during the first wake still sees a
        // null game; configure should use its argument instead.
        game = &g;
        return g;
    }
    GameManager& Build(const std::vector<std::vector<std::string>>& levels) {
        return Build(levels, [](GameManager&) {});
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    engine::Input& Pointer() { return engine.GetService<engine::Input>(); }
    /// Pixels of a point at `degrees` around the screen centre, `radius` pixels out.
    static engine::Vector2 AroundCentre(float degrees, float radius = 200) {
        // The centre (270, 480) is half of the 540 x 960 screen set in the constructor, so the two
        // must change together. With the default radius, 0 degrees gives (470, 480) and 90 degrees
        // gives about (270, 680).
        float r = degrees * engine::kDegToRad;
        return {270 + radius * std::cos(r), 480 + radius * std::sin(r)};
    }
    /// Active (not yet returned) balls that are still inside their level object.
    int BallsRolling() const {
        // The handle is tested first because a listed ball may already be gone; the later checks
        // dereference it.
        int n = 0;
        for (auto& h : game->activeSpheres())
            if (h && !h->isAnimating && h->GetSceneObject().Parent()) ++n;
        return n;
    }
    std::vector<std::string> NotchStates() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < notchRow->ChildCount(); ++i) {
            const engine::SceneObject& n = notchRow->Child(i);
            // Hidden notches are skipped, so result positions can differ from child positions: if
            // the first of three children is inactive, two entries come back. Each active child
            // must carry a LevelNotch with both handles set.
            if (!n.ActiveSelf()) continue;
            auto* marker = n.GetComponent<LevelNotch>();
            // The active marker wins if both are on; "ahead" means neither is.
            out.push_back(marker->active->ActiveSelf() ? "active" : marker->completed->ActiveSelf() ? "completed" : "ahead");
        }
        return out;
    }

    // Declared before the engine so that they are destroyed after it: the folders outlast every
    // scene object.
    testsupport::TempDirectory data, assets;
    engine::Engine engine;
    // This and the pointers below do not own their targets, which belong to the engine's scene and
    // must not be used after it is gone.
    GameManager* game = nullptr;
    LevelCompletePopup* popup = nullptr;
    DailyCompletePopup* dailyPopup = nullptr;
    engine::Text *levelText = nullptr, *scoreText = nullptr, *ballsText = nullptr;
    engine::SceneObject* notchRow = nullptr;

private:
    // Names need not be unique: "score" is used both on the HUD and in the daily popup, so reach
    // labels through the stored pointers or handles, not by name.
    engine::Text& Label(engine::SceneObject& canvas, const std::string& name) {
        engine::SceneObject& o = engine.GetScene().CreateObject(name, &canvas);
        o.ReplaceTransform<engine::RectTransform>();
        return o.AddComponent<engine::Text>();
    }
};

}  // namespace gametest
