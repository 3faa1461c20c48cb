/*
 * Switches between pages by id and keeps the trail of ids that Back follows. Public calls end in
 * the private Show, which hides the current page, records it on the back stack when moving
 * forward, shows the new page and then raises OnShowingScreen. Update feeds the device back key
 * into the same path. Start has to run first, because it prepares and hides the pages before the
 * home page appears.
 */
#include "ui/ScreenManager.h"

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/platform/Input.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "persistence/SaveManager.h"
#include "ui/PopupManager.h"

namespace Tarnwick {

ScreenManager::ScreenManager(const ScreenManager& other)
    : SingletonComponent(other), homeScreenId(other.homeScreenId), screens(other.screens) {}

std::string ScreenManager::CurrentScreenId() const { return currentScreen_ ? currentScreen_->Id() : std::string(); }

void ScreenManager::Start() {
    backStack_.clear();
    for (const auto& handle : screens) {
        Screen* page = handle.Get();
        if (!page) continue;
        // Added before Initialize and Hide run, so each page has a canvas group by then.
        if (!page->GetComponent<engine::CanvasGroup>()) page->GetSceneObject().AddComponent<engine::CanvasGroup>();
        page->Initialize();
        page->GetSceneObject().SetActive(true);
        page->Hide(false, true);
    }
    // With no current page yet, this pushes nothing and raises no OnSwitchingScreens.
    Show(homeScreenId, false, true);
}

void ScreenManager::Update() {
    if (engine::Engine::Instance().GetService<engine::Input>().GetKeyDown(engine::Key::Escape)) OnBackKey();
}

void ScreenManager::OnBackKey() {
    if (PopupManager::Exists() && PopupManager::Instance()->CloseActivePopup()) return;
    if (CurrentScreenId() != homeScreenId) {
        Back();
        return;
    }
    engine::Log::Info("ScreenController", "Back on the home screen: quitting");
    // Quitting on a phone may end the process before any teardown: the save goes first.
    if (SaveManager::Exists()) SaveManager::Instance()->Save();
    engine::Engine::Instance().Quit(0);
}

void ScreenManager::Show(const std::string& screenId) {
    if (CurrentScreenId() == screenId) return;
    Show(screenId, false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    engine::Log::Info("ScreenController", "Showing screen " + screenId);
    Screen* page = GetScreenById(screenId);
    if (!page) {
        engine::Log::Error("ScreenController", "Could not find screen with the given screenId: " + screenId);
        return;
    }
    // Listeners of OnSwitchingScreens run while currentScreen_ is still the old page;
    // OnShowingScreen comes after the change.
    if (Screen* current = currentScreen_.Get()) {
        std::string currentId = current->Id();
        current->Hide(back, immediate);
        if (!back) backStack_.push_back(currentId);
        OnSwitchingScreens.Invoke(currentId, screenId);
    }
    page->Show(back, immediate);
    currentScreen_ = engine::Handle<Screen>(page);
    OnShowingScreen.Invoke(screenId);
}

void ScreenManager::Back() {
    if (backStack_.empty()) {
        engine::Log::Warning("ScreenController", "There is no screen on the back stack to go back to.");
        return;
    }
    // A copy, because pop_back destroys the string that back() refers to.
    std::string screenId = backStack_.back();
    backStack_.pop_back();
    Show(screenId, true, false);
}

// The current page is not on the stack. With [main, a, b], BackTo("a") drops b, then Back pops a
// and shows it, leaving [main].
void ScreenManager::BackTo(const std::string& screenId) {
    while (!backStack_.empty()) {
        if (backStack_.back() == screenId) {
            Back();
            return;
        }
        backStack_.pop_back();
    }
    Home();
}

void ScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId) return;
    // Passing back = true keeps the page being left off the stack.
    Show(homeScreenId, true, false);
    ClearBackStack();
}

// Empty handles are skipped, and the first match wins if two pages share an id.
Screen* ScreenManager::GetScreenById(std::string_view screenId) const {
    for (const auto& handle : screens)
        if (Screen* page = handle.Get(); page && page->Id() == screenId) return page;
    engine::Log::Error("ScreenTransitionController", "No Screen exists with the id " + std::string(screenId));
    return nullptr;
}

void ScreenManager::RemapReferences(const engine::CopyMap& map) {
    for (auto& handle : screens) handle = map.Remap(handle);
}

void ScreenManager::DescribeState(engine::StateWriter& out) const {
    out.Field("currentScreen", CurrentScreenId());
    out.Key("backStack");
    out.BeginArray();
    for (const std::string& screenId : backStack_) out.Value(screenId);
    out.EndArray();
}

}  // namespace Tarnwick
