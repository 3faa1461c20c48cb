// GameManager: the stack of level objects of a level, with edge plates and outside triggers.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/MazeFit.h"
#include "game/OutsideCollider.h"

namespace Tarnwick::Spindrop {

using engine::SceneObject;
using engine::Vector3;

void GameManager::CreateLevelObjects(int activeObjectIndex) {
    activeLevelObjs_.clear();
    auto& engine = engine::Engine::Instance();
    engine::Scene& scene = engine.GetScene();
    auto& screen = engine.GetService<engine::Screen>();
    float aspectScale = (static_cast<float>(screen.Width()) / static_cast<float>(screen.Height())) /
                        (designAspectRatio.x / designAspectRatio.y);

    SceneObject& stack = scene.CreateObject("level-container");
    activeLevelContainer_ = engine::Handle<SceneObject>(stack);
    stack.GetTransform().SetPosition({0, spaceBetweenLevelObjects * static_cast<float>(activeObjectIndex), 0});

    size_t count = activeLevel_ ? activeLevel_->LevelDatas.size() : 0;
    if (SceneObject* cylinder = cylinderPrefab.Get()) {
        SceneObject& copy = scene.Instantiate(*cylinder, &stack);
        copy.GetTransform().SetLocalPosition({0, -spaceBetweenLevelObjects * static_cast<float>(count), 0});
        // Below the active maze the camera sees the bottom of tall screens, where the banner
        // stands: the stack's lower parts stay hidden, and each maze shows as it rises into play.
        copy.SetActive(false);
    }

    for (size_t i = 0; i < count; ++i) {
        LevelData& levelData = *activeLevel_->LevelDatas[i];
        LevelObjects objects;
        SceneObject& container = scene.CreateObject("level-object-container");
        SceneObject& maze = scene.CreateObject("main-level-obj");
        objects.levelContainer = engine::Handle<SceneObject>(container);
        objects.mainLevelObject = engine::Handle<SceneObject>(maze);
        container.SetParent(&stack, false);
        maze.SetParent(&container, false);
        container.GetTransform().SetLocalScale({aspectScale, aspectScale, aspectScale});
        container.GetTransform().SetLocalPosition({0, -spaceBetweenLevelObjects * static_cast<float>(i), 0});
        maze.GetTransform().SetLocalEulerAngles(static_cast<int>(i) == activeObjectIndex ? Vector3{0, 0, 0} : Vector3{90, 0, 0});
        container.SetActive(static_cast<int>(i) == activeObjectIndex);

        activeLevelOffset_ = {};
        builtTurningRadius_ = 0;
        float outsideColliderSize = 0;
        switch (levelData.LevelType()) {
            case LevelData::Type::Circle: CreateCircleLevelMesh(levelData, objects, outsideColliderSize); break;
            case LevelData::Type::Square: CreateSquareLevelMesh(levelData, objects, outsideColliderSize); break;
            case LevelData::Type::Triangle: CreateTriangleLevelMesh(levelData, objects, outsideColliderSize); break;
        }
        // The walls hang in the container's local space, so they take a scale set after them;
        // the outside triggers below must see the final one.
        float scale = LevelObjectScale(aspectScale, builtTurningRadius_);
        container.GetTransform().SetLocalScale({scale, scale, scale});
        float levelSize = GeometrySettings::LevelSize(levelData.LevelType());
        auto addEdgePlate = [&](const char* name, float z) {
            SceneObject& plate = scene.CreateObject(name);
            plate.SetParent(&maze, false);
            plate.GetTransform().SetLocalPosition(Vector3{0, 0, z} + activeLevelOffset_);
            plate.AddComponent<engine::BoxCollider>().SetSize({2.5f * levelSize, 2.5f * levelSize, 1});
        };
        addEdgePlate("edge-collider-1", wallLength + 0.5f);
        addEdgePlate("edge-collider-2", -0.5f - wallLength);
        CreateLevelOutsideColliders(objects, outsideColliderSize, static_cast<int>(i));
        activeLevelObjs_.push_back(objects);
    }
}

float GameManager::LevelObjectScale(float aspectScale, float turningRadius) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || turningRadius <= 0) return aspectScale;
    // The screen without its notches and rounded corners, and without the HUD above the maze.
    engine::PixelRect area = engine::Engine::Instance().GetService<engine::Screen>().SafeArea();
    float top = area.y + area.height;
    auto below = [&](const engine::SceneObject* hudPart) {
        const auto* rect = hudPart ? dynamic_cast<const engine::RectTransform*>(&hudPart->GetTransform()) : nullptr;
        if (!rect || !hudPart->ActiveInHierarchy()) return;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Screen y grows upwards, so the lowest corner of the visible HUD parts becomes the
        // ceiling for the maze.
        for (const engine::Vector3& c : corners) top = std::min(top, engine::RectTransform::WorldToScreenPoint(nullptr, c).y);
    };
    for (const auto* text : {levelNumberText.Get(), scoreText.Get(), ballsLeftText.Get()})
        below(text ? &text->GetSceneObject() : nullptr);
    below(levelNotchContainer.Get());
    float margin = 0.03f * std::min(area.width, area.height);
    engine::PixelRect screen{area.x + margin, area.y + margin, area.width - 2 * margin, area.height - 2 * margin};
    // One margin stays free at the bottom and one under the HUD: a 500 by 1000 area starting at y
    // 0 has a margin of 15, so a HUD reaching down to 800 leaves y 15 to 785.
    engine::PixelRect belowHud{screen.x, screen.y, screen.width, top - area.y - 2 * margin};
    // Played, a level object stands at the world origin (the stack rises to bring it there),
    // which the camera shows at the screen's centre. A HUD that reaches below the centre
    // leaves no room around it: the maze then fits the screen alone.
    float fit = ScaleToFitCircle(*camera, {0, 0, 0}, turningRadius, belowHud);
    if (fit <= 0) fit = ScaleToFitCircle(*camera, {0, 0, 0}, turningRadius, screen);
    // Fitting can only shrink the maze, and if both attempts fail the aspect scale stands.
    return fit > 0 ? std::min(aspectScale, fit) : aspectScale;
}

// The six slabs, each 1 thick, form a box around the level object. At a container scale of 1 and s
// = 10, the left slab spans x -11 to -10; being 3 * s wide, the slabs overlap beyond the corners
// and leave no gap at the edges.
void GameManager::CreateLevelOutsideColliders(const LevelObjects& levelObjects, float s, int index) {
    SceneObject* container = levelObjects.levelContainer.Get();
    if (!container) return;
    const struct {
        Vector3 position, size;
    } rows[6] = {
        {{-0.5f - s, 0, 0}, {1, 3 * s, 3 * s}}, {{s + 0.5f, 0, 0}, {1, 3 * s, 3 * s}},
        {{0, -0.5f - s, 0}, {3 * s, 1, 3 * s}}, {{0, s + 0.5f, 0}, {3 * s, 1, 3 * s}},
        {{0, 0, -0.5f - s}, {3 * s, 3 * s, 1}}, {{0, 0, s + 0.5f}, {3 * s, 3 * s, 1}},
    };
    for (const auto& row : rows) CreateOutsideCollider(index, *container, row.position, row.size);
}

void GameManager::CreateOutsideCollider(int index, SceneObject& parent, const Vector3& position, const Vector3& size) {
    SceneObject& trigger = engine::Engine::Instance().GetScene().CreateObject("outside-collider-back");
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    trigger.SetParent(&parent, true);
    trigger.GetTransform().SetLocalPosition(position);
    box.SetSize(size);
    box.SetTrigger(true);
    auto& outside = trigger.AddComponent<OutsideCollider>();
    // The callback keeps a plain pointer to this controller, which must therefore outlive the
    // trigger.
    outside.OnSphereCollided = [this](Sphere& sphere) { OnSphereExitedLevel(sphere); };
    outside.LevelObjIndex = index;
}

}  // namespace Tarnwick::Spindrop
