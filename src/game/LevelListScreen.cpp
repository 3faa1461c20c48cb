/*
 * Builds a scrolling list with one row per level and handles the taps on it. Initialize turns the
 * controller's levels into entries and hands them, with the row template, to the list handler;
 * rows then ask the screen what is reached, completed or pictured. A tap on a reached row's header
 * expands it, and its play button leads to LevelListScreen::Play, which restarts the level and
 * changes the page. Levels go by index into levelInfos for play and pictures, but by LevelNumber
 * for progress, and the two must not be mixed.
 */
#include "game/LevelListScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/ButtonSound.h"
#include "core/Utilities.h"
#include "engine/base/Log.h"

#include "engine/render/Texture.h"
#include "engine/scene/CopyMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LevelProgress.h"
#include "geometry/LevelObjectGeometry.h"
#include "geometry/LevelPreview.h"
#include "persistence/SaveManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIMonoBehaviour.h"

namespace Tarnwick::Spindrop {

std::shared_ptr<engine::Texture> LevelRow::ShapeIcon(LevelData::Type shape) {
    // Shared by all rows, so each shape is drawn once. A texture that could not be created is not
    // stored, and the next call tries again.
    static std::map<LevelData::Type, std::shared_ptr<engine::Texture>> icons;
    if (auto found = icons.find(shape); found != icons.end()) return found->second;
    constexpr int kSize = 64;
    auto texture = Utilities::CreateTexture(kSize, kSize, {1, 1, 1, 0});
    if (!texture) return nullptr;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres in -1..1, y up.
            float u = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, v = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // The disc's radius is the root of 0.9, about 0.95. Any other shape falls to the
            // triangle: its tip is at v = 0.9, and at its base, v = -0.8, it reaches |u| = 1.7 /
            // 1.785, also about 0.95.
            bool inside = shape == LevelData::Type::Circle   ? u * u + v * v <= 0.9f
                          : shape == LevelData::Type::Square ? std::fabs(u) <= 0.8f && std::fabs(v) <= 0.8f
                                                             : v >= -0.8f && v <= 0.9f - 1.7f * std::fabs(u) * 1.05f;
            if (inside) texture->SetPixel(x, y, {1, 1, 1, 1});
        }
    texture->Apply();
    return icons[shape] = texture;
}

void LevelRow::Initialize(const LevelListEntry&) {
    // The callbacks hold a handle and look the row up at each click, so a click that finds no row
    // does nothing. They read `entry_` only then, so a row given another entry by Setup acts on
    // the new level.
    engine::Handle<LevelRow> self(*this);
    if (headerButton) headerButton->OnClick().Add([self] {
        if (LevelRow* row = self.Get()) row->OnHeaderClicked();
    });
    if (playButton) playButton->OnClick().Add([self] {
        if (LevelRow* row = self.Get(); row && row->screen) row->screen->Play(row->entry_.levelIndex);
    });
}

void LevelRow::Setup(const LevelListEntry& entry, bool isExpanded) {
    // Stored before ShowDetails runs, which takes the picture's level from it.
    entry_ = entry;
    const bool reached = screen && screen->IsReached(entry.levelNumber);
    const bool completed = screen && screen->IsCompleted(entry.levelNumber);
    if (numberText) numberText->SetText(std::to_string(entry.levelNumber));
    // With four icons and two shapes, icons 0 and 1 are set and 2 and 3 hidden; shapes beyond the
    // last icon are not shown.
    for (size_t i = 0; i < shapeIcons.size(); ++i) {
        engine::Image* icon = shapeIcons[i].Get();
        if (!icon) continue;
        icon->GetSceneObject().SetActive(i < entry.shapes.size());
        if (i < entry.shapes.size()) icon->texture = ShapeIcon(entry.shapes[i]);
    }
    if (ButtonSound* sound = headerSound.Get()) sound->soundId = reached ? openSoundId : lockedSoundId;
    if (statusText) statusText->SetText(completed ? "COMPLETED" : reached ? "REACHED" : "LOCKED");
    if (statusText) statusText->SetColor(completed ? engine::Color{0.45f, 0.85f, 0.50f} : reached ? engine::Color{0.95f, 0.80f, 0.35f}
                                                                                                  : engine::Color{0.55f, 0.57f, 0.62f});
    ShowDetails(isExpanded);
}

void LevelRow::Collapsed() { ShowDetails(false); }

void LevelRow::ShowDetails(bool shown) {
    if (details) details->SetActive(shown);
    // Asked for only when the details open, so a picture is drawn when its level is first
    // expanded, not for the whole list up front.
    if (shown && picture && screen) picture->texture = screen->Preview(entry_.levelIndex);
}

void LevelRow::OnHeaderClicked() {
    if (!screen || !screen->IsReached(entry_.levelNumber)) {
        // A short shake says "not yet" (the header's sound is the locked one on this row).
        if (UIMonoBehaviour* header = headerShake.Get()) header->Shake(0, 4, 16, 0.05f);
        return;
    }
    if (IsExpanded()) {
        Collapse();
        return;
    }
    Expand(extraHeight);
    if (IsExpanded()) ShowDetails(true);  // not while another row still moves
}

void LevelRow::RemapReferences(const engine::CopyMap& map) {
    ExpandableListItem::RemapReferences(map);
    numberText = map.Remap(numberText);
    for (auto& icon : shapeIcons) icon = map.Remap(icon);
    statusText = map.Remap(statusText);
    headerButton = map.Remap(headerButton);
    playButton = map.Remap(playButton);
    picture = map.Remap(picture);
    details = map.Remap(details);
    headerSound = map.Remap(headerSound);
    headerShake = map.Remap(headerShake);
}

// Leaves out `list_` and `previews_`: the list is held by a unique_ptr, which cannot be copied,
// and the copy builds its own in Initialize. A new setting must be added here by hand, or copies
// fall back to its default.
LevelListScreen::LevelListScreen(const LevelListScreen& other)
    : engine::ComponentOf<LevelListScreen, Screen>(other),
      game(other.game),
      progress(other.progress),
      rowTemplate(other.rowTemplate),
      listContainer(other.listContainer),
      listScrollRect(other.listScrollRect),
      previewBalls(other.previewBalls),
      previewSize(other.previewSize),
      expandAnimDuration(other.expandAnimDuration),
      playScreenId(other.playScreenId) {}

void LevelListScreen::Initialize() {
    GameManager* controller = game.Get();
    // With any of these missing `list_` stays null, and Show does no more than the base class.
    if (!controller || !rowTemplate || !listContainer || !listScrollRect) return;
    std::vector<LevelListEntry> entries;
    for (size_t i = 0; i < controller->levelInfos.size(); ++i) {
        const auto& level = controller->levelInfos[i];
        LevelListEntry entry{static_cast<int>(i), level.LevelNumber, {}};
        for (const auto& data : level.LevelDatas)
            if (data && data->IsValid()) entry.shapes.push_back(data->LevelType());
        entries.push_back(std::move(entry));
    }
    // Set before the list is made from the template: a row without `screen` shows its level as
    // locked and cannot play it.
    rowTemplate->screen = engine::Handle<LevelListScreen>(*this);
    list_ = std::make_unique<ExpandableListHandler<LevelListEntry>>(std::move(entries), *rowTemplate, *listContainer, *listScrollRect,
                                                                     expandAnimDuration);
    list_->Setup();
}

void LevelListScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    if (!list_) return;
    list_->Refresh();
    ScrollToCurrentLevel();
}

void LevelListScreen::ScrollToCurrentLevel() {
    GameManager* controller = game.Get();
    if (!controller || !listContainer || !listScrollRect || list_->IsExpandingOrCollapsing()) return;
    const auto& rows = list_->Placeholders();
    const int index = controller->activeLevelIndex();
    if (index < 0 || index >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(index)]) return;
    const engine::RectTransform& row = *rows[static_cast<size_t>(index)];
    const float viewport = listScrollRect->ViewRect().Height();
    // The row's centre lies -anchored y below the content's top; put it at the viewport's middle.
    const float wanted = -row.AnchoredPosition().y - viewport / 2;
    // The largest scroll offset. With a content of 2000 and a viewport of 800 it is 1200: a row
    // centred at -1000 gives 600, one at -300 gives -100 and is clamped to 0. A list shorter than
    // the viewport stays at 0.
    const float furthest = std::max(0.0f, listContainer->Height() - viewport);
    const engine::Vector2 position = listContainer->AnchoredPosition();
    listScrollRect->StopMovement();
    // The scroll view reports the move this frame, and the list shows the rows now in sight.
    listContainer->SetAnchoredPosition({position.x, std::clamp(wanted, 0.0f, furthest)});
}

// Without a progress component only level 1 can be opened.
bool LevelListScreen::IsReached(int levelNumber) const { return progress ? progress->IsReached(levelNumber) : levelNumber == 1; }
bool LevelListScreen::IsCompleted(int levelNumber) const { return progress && progress->IsCompleted(levelNumber); }

void LevelListScreen::Play(int levelIndex) {
    GameManager* controller = game.Get();
    if (!controller || levelIndex < 0 || levelIndex >= static_cast<int>(controller->levelInfos.size())) return;
    // Checked here as well as in the row, so no caller can start a locked level.
    if (!IsReached(controller->levelInfos[static_cast<size_t>(levelIndex)].LevelNumber)) return;
    controller->ReplayLevel(levelIndex);
    if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
    engine::Log::Info("LevelList", "Playing level " + std::to_string(controller->levelInfos[static_cast<size_t>(levelIndex)].LevelNumber) +
                      " from its start");
    if (ScreenManager* screens = ScreenManager::Instance(); screens && !playScreenId.empty()) screens->Show(playScreenId);
}

std::shared_ptr<engine::Texture> LevelListScreen::Preview(int levelIndex) {
    if (auto found = previews_.find(levelIndex); found != previews_.end()) return found->second;
    GameManager* controller = game.Get();
    if (!controller || levelIndex < 0 || levelIndex >= static_cast<int>(controller->levelInfos.size())) return nullptr;
    const auto& datas = controller->levelInfos[static_cast<size_t>(levelIndex)].LevelDatas;
    // The null is stored too, so a level without a valid first maze is looked at once. Stored
    // pictures are not redrawn when the settings change.
    if (datas.empty() || !datas.front() || !datas.front()->IsValid()) return previews_[levelIndex] = nullptr;
    const GeometrySettings& settings = *controller;
    auto texture = std::make_shared<engine::Texture>(
        DrawLevelPreview(BuildLevelObjectGeometry(*datas.front(), settings), settings, previewBalls, previewSize));
    texture->Apply();
    return previews_[levelIndex] = texture;
}

void LevelListScreen::RemapReferences(const engine::CopyMap& map) {
    Screen::RemapReferences(map);
    rowTemplate = map.Remap(rowTemplate);
    listContainer = map.Remap(listContainer);
    listScrollRect = map.Remap(listScrollRect);
}

}  // namespace Tarnwick::Spindrop
