#pragma once
// The level list: one row per level with its number, its mazes' shapes as small icons and
// whether it was completed. Levels the player has reached can be played again from their start;
// later ones are locked. Tapping a reached row expands it (one at a time, scrolled to the
// middle) to show a picture of the level's first maze and a PLAY button.

#include <map>
#include <string>
#include <memory>
#include <vector>

#include "engine/scene/Handle.h"
#include "geometry/LevelCheck.h"
#include "levels/LevelData.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Screen.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
class Texture;
}  // namespace engine

namespace Tarnwick {
class ButtonSound;
class UIMonoBehaviour;
}  // namespace Tarnwick

namespace Tarnwick::Spindrop {

class GameManager;
class LevelProgress;
class LevelListScreen;

/// What one row of the level list shows.
struct LevelListEntry {
    int levelIndex = 0;                   ///< in the game controller's level list
    int levelNumber = 0;                  ///< 1-based, as the HUD shows it
    std::vector<LevelData::Type> shapes;  ///< of its mazes, top first
};

/// A row of the level list: a header (number, shapes, state) that expands on a tap into a
/// picture of the first maze and a PLAY button.
class LevelRow : public engine::ComponentOf<LevelRow, ExpandableListItem<LevelListEntry>> {
public:
    engine::Handle<engine::Text> numberText, statusText;
    std::vector<engine::Handle<engine::Image>> shapeIcons;  ///< one per maze, left to right; spare ones hidden
    engine::Handle<engine::Button> headerButton, playButton;
    engine::Handle<engine::Image> picture;
    engine::Handle<engine::SceneObject> details;  ///< shown while the row is expanded
    engine::Handle<LevelListScreen> screen;
    float extraHeight = 600;  ///< canvas units the row grows by when expanded
    engine::Handle<ButtonSound> headerSound;     ///< the header's click: openSoundId, or lockedSoundId on a locked row
    engine::Handle<UIMonoBehaviour> headerShake;  ///< on the header (anchored x 0 at rest): shaken by a tap on a locked row
    std::string openSoundId = "click", lockedSoundId = "locked";

    /// The white icon of one maze shape (a disc, a square, a triangle), made once; tinted by its image.
    static std::shared_ptr<engine::Texture> ShapeIcon(LevelData::Type shape);

    void Initialize(const LevelListEntry& entry) override;
    void Setup(const LevelListEntry& entry, bool isExpanded) override;
    void Collapsed() override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    void OnHeaderClicked();
    void ShowDetails(bool shown);

    LevelListEntry entry_;
};

class LevelListScreen : public engine::ComponentOf<LevelListScreen, Screen> {
public:
    engine::Handle<GameManager> game;
    engine::Handle<LevelProgress> progress;
    engine::Handle<LevelRow> rowTemplate;
    engine::Handle<engine::RectTransform> listContainer;
    engine::Handle<engine::ScrollRect> listScrollRect;
    BallSettings previewBalls;       ///< the balls drawn in a maze's picture
    int previewSize = 320;           ///< pixels of a maze's picture
    float expandAnimDuration = 0.3f; ///< seconds a row takes to expand or collapse
    std::string playScreenId;        ///< the page PLAY goes to (the game)

    LevelListScreen() = default;
    /// A copy has the settings and no list yet.
    LevelListScreen(const LevelListScreen& other);

    /// Builds the list: one row per level of the game controller.
    void Initialize() override;
    /// Shows the rows with the progress of now, the level being played in the middle.
    void Show(bool back, bool immediate) override;

    bool IsReached(int levelNumber) const;
    bool IsCompleted(int levelNumber) const;
    /// Starts level `levelIndex` from its first maze and goes back to the game.
    void Play(int levelIndex);
    /// The picture of the first maze of level `levelIndex` (made once); nullptr when it has none.
    std::shared_ptr<engine::Texture> Preview(int levelIndex);
    /// The list, once Initialize ran.
    ExpandableListHandler<LevelListEntry>* List() const { return list_.get(); }

    void RemapReferences(const engine::CopyMap& map) override;

private:
    /// Scrolls the list so that the row of the level being played sits in the middle (as near
    /// as the ends of the list allow).
    void ScrollToCurrentLevel();

    std::unique_ptr<ExpandableListHandler<LevelListEntry>> list_;
    std::map<int, std::shared_ptr<engine::Texture>> previews_;
};

}  // namespace Tarnwick::Spindrop
