#pragma once
// The game controller: the list of levels, the level being played, the balls, the HUD and the
// pointer input; a saveable with the section "game". Its operations are spread over one source
// file per concern: GameManager.cpp (start-up, drag rotation, stack transition),
// GameManagerBalls.cpp (ball set, spawn, notches), GameManagerScoring.cpp (ball exits, score,
// next level object), GameManagerSave.cpp (save section and restore),
// GameManagerCompletion.cpp (end of a level), GameManagerAssembly.cpp (the stack of level
// objects) and GameManagerWalls.cpp (their walls as scene objects, from the plain shape geometry
// of src/geometry).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/SingletonComponent.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/BallOutRun.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelObjectGeometry.h"
#include "levels/LevelData.h"
#include "persistence/ISaveable.h"
#include "ui/PopupClosed.h"

namespace engine {
struct Material;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick::Spindrop {

class Sphere;
class LevelNotch;

/// The designer values of the game controller, with the defaults a new controller holds.
struct GameManagerSettings : GeometrySettings {
    float rotationMultiplier = 1;            ///< degrees the maze turns per degree of drag around the centre
    /// Radius round the screen centre, as a fraction of the shorter screen side, within which
    /// the pointer's direction counts as zero (as on the exact centre): a drag across the centre
    /// then turns nothing instead of flipping the maze half a turn in a few frames. 0: only
    /// the exact centre.
    float dragDeadZone = 0;
    std::int32_t numLevelsBetweenAds = 3;    ///< interstitial cadence in levels (at least 1)
    std::int32_t startingBalls = 15;         ///< balls per level object in a new game
    std::int32_t numLevelsTillBallIncrease = 10;
    std::int32_t numBallsToIncrease = 15;    ///< balls added per increase; also the spawn's colour group (at least 1)
    std::int32_t maxNumBalls = 150;
};

/// Everything an editor would set on the controller: its settings, the level list, templates,
/// materials and HUD references. Copies of a controller take these and none of its run-time state.
struct GameManagerDesign : GameManagerSettings {
    /// One level: its level files in stack order, numbered at creation.
    struct LevelInfo {
        std::vector<std::string> levelFiles;  ///< text resource names, level object 0 first
        std::int32_t LevelNumber = 0;
        std::vector<std::shared_ptr<LevelData>> LevelDatas;
    };

    std::vector<LevelInfo> levelInfos;
    engine::Handle<engine::SceneObject> ballPrefab;          ///< template ball (has a Sphere); z scale = diameter
    engine::Handle<engine::SceneObject> cylinderPrefab;
    std::shared_ptr<engine::Material> wallMaterial;
    std::shared_ptr<engine::Material> exitMaterial;  ///< of the marks outside the exits; none: exits are not marked
    std::vector<std::shared_ptr<engine::Material>> ballMaterials;
    engine::Handle<engine::Text> levelNumberText, scoreText, ballsLeftText;
    engine::Handle<engine::SceneObject> ballScoreTextPrefab;  ///< template UI text
    engine::Handle<engine::RectTransform> ballScoreTextContainer;
    engine::Handle<engine::SceneObject> levelNotchPrefab;     ///< template with a LevelNotch
    engine::Handle<engine::SceneObject> levelNotchContainer;
};

class GameManager : public SingletonComponent<GameManager>, public GameManagerDesign, public ISaveable {
public:
    /// The container and the rotating maze of one level object of the current level.
    struct LevelObjects {
        engine::Handle<engine::SceneObject> levelContainer;
        engine::Handle<engine::SceneObject> mainLevelObject;
    };

    GameManager() = default;
    GameManager(const GameManager& other) : SingletonComponent(other), GameManagerDesign(other) {}

    // Engine calls.
    void Awake() override;
    void Start() override;
    void Update() override;
    void DescribeState(engine::StateWriter& out) const override;

    // Start of a level and play (GameManager.cpp).
    void StartLevel(int levelIndex, int objectIndex, int numSpheresToSpawn);
    void StartLevel(int levelIndex) { StartLevel(levelIndex, 0, numBallsTotal_); }
    engine::SceneObject* ActiveMainLevelObject() const;
    /// Diameter of a ball (the ball template's z scale, units); 0 without a template.
    float BallDiameter() const;
    /// Unit direction from the screen centre to the pointer; zero on the exact centre.
    engine::Vector2 GetMouseVector() const;

    // Balls and notches (GameManagerBalls.cpp).
    void SetUpBallSet();
    void SpawnSpheres(int numBallsToSpawn);
    void SetBallsLeftText();
    void SetLevelNotches();

    // Ball exits and scoring (GameManagerScoring.cpp).
    void OnSphereExitedLevel(Sphere& sphere);
    void IncScore(int scoreInc);
    /// Shows one floating "+N" at the screen point of a world position, in `color` (the ball's;
    /// none: the template's), beside the texts still shown and below the HUD's rows.
    void ShowFloatingScoreIncText(const engine::Vector3& ballWorldPosition, std::optional<engine::Color> color = std::nullopt);
    void NextLevelObject();
    /// The reward of a rewarded ad: the level just completed scores again (HUD and save). Once
    /// per completed level, while its popup is up; false when it cannot be given (again).
    bool AddLevelScoreAgain();

    // End of a level (GameManagerCompletion.cpp).
    void ActiveLevelCompleted();
    /// The level-complete popup's closing callback: tears the level down and starts the next.
    void OnLevelCompletePopupClosed(bool cancelled, const std::optional<PopupData>& outData);
    void Clear();

    // Playing a level again (GameManagerReplay.cpp).
    /// Starts the level being played again from its first level object with the balls it began
    /// with, the points of this attempt taken back; false (nothing done) while no level is
    /// under way, during the stack's rise and in the daily.
    bool RestartLevel();
    /// Plays level `levelIndex` again from its start. An older level than the one being played
    /// is a replay: the main game is set aside (kept and saved as it is, the replay's points
    /// added to its score) and goes on where it was when the replayed level ends. The level
    /// being played itself starts again, as RestartLevel.
    void ReplayLevel(int levelIndex);
    bool IsReplaying() const { return replayReturn_.has_value(); }

    // The daily stack, played aside from the main game (GameManagerDaily.cpp).
    /// Sets the main game aside (its stack torn down, its progress, score and ball counts kept
    /// as they were and saved as they were) and plays `daily` from its first level object with
    /// `balls` balls per level object and a score of its own.
    void StartDaily(LevelInfo daily, int balls);
    bool IsPlayingDaily() const { return mainGameAside_.has_value(); }
    /// Ends the daily, finished or not, and goes on with the main game where it was left.
    void EndDaily();
    /// Points the next ball out scores: the level's number, or in the daily 10, one less for
    /// every 10 seconds since the balls were placed in their maze, at least 1.
    int BallPoints() const;

    // Saved progress (GameManagerSave.cpp).
    std::string SaveId() const override { return "game"; }
    SaveMap Save() const override;
    bool LoadSave();

    // Level objects (src/geometry).
    void CreateLevelObjects(int activeObjectIndex);
    void CreateLevelOutsideColliders(const LevelObjects& levelObjects, float size, int index);
    void CreateOutsideCollider(int index, engine::SceneObject& parent, const engine::Vector3& position,
                               const engine::Vector3& size);
    void CreateCircleLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize);
    void CreateSquareLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize);
    void CreateTriangleLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize);
    engine::SceneObject& CreateWallPieceMesh(engine::SceneObject& parentObj);
    void SetupWallPieceMesh(engine::SceneObject& wallPieceObj, const std::array<engine::Vector3, 8>& corners);

    // Run-time state, read-only from outside: the controller's own operations change it.
    bool isLevelActive() const { return isLevelActive_; }
    std::int32_t activeLevelIndex() const { return activeLevelIndex_; }
    /// The level being played; none after Clear.
    const LevelInfo* activeLevel() const { return activeLevel_; }
    const engine::Handle<engine::SceneObject>& activeLevelContainer() const { return activeLevelContainer_; }
    const std::vector<LevelObjects>& activeLevelObjs() const { return activeLevelObjs_; }
    std::int32_t activeLevelObjIndex() const { return activeLevelObjIndex_; }
    engine::Vector3 activeLevelOffset() const { return activeLevelOffset_; }
    std::int32_t numBallsTotal() const { return numBallsTotal_; }
    std::int32_t numBallsOut() const { return numBallsOut_; }
    std::int32_t score() const { return score_; }
    /// What the level being played (or just completed) has scored.
    std::int32_t levelScore() const { return levelScore_; }
    bool isAnimating() const { return isAnimating_; }
    std::int32_t fromObjIndex() const { return fromObjIndex_; }
    std::int32_t toObjIndex() const { return toObjIndex_; }
    /// Seconds since the stack transition began, held at most 1.
    float timer() const { return timer_; }
    engine::Vector2 lastMouseDir() const { return lastMouseDir_; }
    std::int32_t numLevelsLeftTillBallIncrease() const { return numLevelsLeftTillBallIncrease_; }
    /// The balls of the active level object, still inside it or dropping from it.
    const std::vector<engine::Handle<Sphere>>& activeSpheres() const { return activeSpheres_; }

    // Notifications for observers (the autoplay report, tests): a ball left its level object,
    // a level object was emptied, a level was completed.
    engine::Event<Sphere&> SphereExited;
    engine::Event<> LevelObjectCompleted;
    engine::Event<> LevelCompleted;
    /// The last ball of the daily's last level object has dropped (the main game stays aside).
    engine::Event<> DailyCompleted;

private:
    bool isLevelActive_ = false;
    std::int32_t activeLevelIndex_ = 0;
    LevelInfo* activeLevel_ = nullptr;
    engine::Handle<engine::SceneObject> activeLevelContainer_;
    std::vector<LevelObjects> activeLevelObjs_;
    std::int32_t activeLevelObjIndex_ = 0;
    engine::Vector3 activeLevelOffset_;
    std::int32_t numBallsTotal_ = 0;
    std::int32_t numBallsOut_ = 0;
    std::int32_t score_ = 0;
    std::int32_t levelScore_ = 0;
    bool isAnimating_ = false;
    std::int32_t fromObjIndex_ = 0, toObjIndex_ = 0;
    float timer_ = 0;
    engine::Vector2 lastMouseDir_;
    std::int32_t numLevelsLeftTillBallIncrease_ = 0;
    std::vector<engine::Handle<Sphere>> activeSpheres_;
    std::unique_ptr<ObjectPool> spherePool_, ballTextPool_, levelNotchPool_;

    /// The values of the main game that the daily and a replay set aside.
    struct MainGameState {
        std::int32_t activeLevelIndex = 0, activeLevelObjIndex = 0, numBallsTotal = 0, numBallsOut = 0, score = 0,
                     numLevelsLeftTillBallIncrease = 0;
    };
    /// The keys of the save section "game", in their order in the file, and the values they hold.
    struct SaveKey {
        const char* key;
        std::int32_t MainGameState::*value;
    };
    static const SaveKey kSaveKeys[6];
    MainGameState CurrentState() const;
    void SetState(const MainGameState& state);
    /// Builds `level` with `objectIndex` active and `numSpheresToSpawn` balls in it.
    void PlayStack(LevelInfo& level, int objectIndex, int numSpheresToSpawn);
    void CompleteDaily();
    /// Tears the stack down (Clear puts the main game back) and goes on with the main game where
    /// it was left: after a replayed level's popup, or at the end of the daily.
    void ResumeMainGame();

    void NumberLevels();
    /// Moves `levelIndex` forward (wrapping) to the first level with a valid level object.
    bool FindPlayableLevel(int& levelIndex);
    void StartNewGame();
    void MakeSettingsSafe();
    void MakeRestoredStateConsistent();
    void AdvanceStackTransition(float deltaTime);
    void ReadDrag();
    /// Makes the wall pieces of `geometry` under the level object's maze; `roundWalls` shades
    /// the faces that look to or from its centre as one round surface (the circle's rings).
    void CreateWalls(const LevelObjectGeometry& geometry, const LevelObjects& levelObjects, float& outsideColliderSize,
                     bool roundWalls = false);

    /// The scale of a level object whose walls sweep a circle of `turningRadius` (units) as it
    /// turns: `aspectScale` where the maze then fits between the HUD and the screen's bottom
    /// and sides when played, else the scale at which it just fits.
    float LevelObjectScale(float aspectScale, float turningRadius) const;

    /// Where floating score texts may start in `container` (which spans the screen), as centres
    /// of a text of `size`: inside the safe area and below the HUD's rows all through a rise of
    /// `rise`. False when the container has no room for one.
    bool FloatingScoreRoom(const engine::RectTransform& container, engine::Vector2 size, float rise, engine::UiRect& room) const;
    /// The lowest lower edge of the HUD's labels and notch row on the screen (pixels, y up); the
    /// screen's top when none has a size.
    float HudBottomOnScreen() const;

    /// A floating score text still shown: later texts keep clear of it, and exits nearby soon
    /// after add to it.
    struct FloatingScore {
        engine::Handle<engine::Text> text;
        double shownAt = 0;     ///< game seconds
        int amount = 0;         ///< the score it shows
        engine::Vector2 start;  ///< where it started, in the container's units
        engine::Vector2 size;   ///< its rectangle's size, container units
        engine::Vector2 origin; ///< the point of the exit it was shown for, container units
    };
    static constexpr float kFloatingScoreRise = 100;    ///< UI units a floating score text rises
    static constexpr double kFloatingScoreSeconds = 1;  ///< how long one is shown
    std::vector<FloatingScore> floatingScores_;
    BallOutRun ballOutRun_;  ///< the pitch of each exit's sound
    bool resumeAfterLastDrop_ = false;
    bool levelScoreAddedAgain_ = false;
    float builtTurningRadius_ = 0;  ///< of the walls CreateWalls made last (units)
    std::optional<MainGameState> mainGameAside_;  ///< while the daily is played
    std::optional<MainGameState> replayReturn_;   ///< while an older level is replayed: where the main game stands
    LevelInfo dailyLevel_;
    double ballsPlacedAt_ = 0;  ///< game seconds when the active maze's balls were placed
};

}  // namespace Tarnwick::Spindrop
