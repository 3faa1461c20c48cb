#pragma once
// The one screen manager: shows one page (Screen) at a time by id, keeps a back stack of page
// ids, and answers the device back key: an open popup takes it first, then the key goes back
// one page, and on the home page it saves and quits the application.

#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "ui/Screen.h"

namespace Tarnwick {

class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    ScreenManager() = default;
    /// A template copy keeps the editor settings; stack and current page start empty.
    ScreenManager(const ScreenManager& other);

    // Editor settings.
    /// The home screen to of the app, ei. the first screen that shows when the app starts.
    std::string homeScreenId = "main";
    /// The list of Screen components that are used in the game.
    std::vector<engine::Handle<Screen>> screens;

    /// Raised with (from id, to id) when one page replaces another.
    engine::Event<const std::string&, const std::string&> OnSwitchingScreens;
    /// Raised with the page id after a page was shown.
    engine::Event<const std::string&> OnShowingScreen;

    const std::string& HomeScreenId() const { return homeScreenId; }
    /// The id of the page shown last, or "" when none is.
    std::string CurrentScreenId() const;
    /// Page ids to go back to, most recent last.
    const std::vector<std::string>& BackStack() const { return backStack_; }

    /// Shows the page `screenId` as forward navigation, unless it is already the current one.
    void Show(const std::string& screenId);
    /// Goes back to the page on top of the back stack (a warning when the stack is empty).
    void Back();
    /// Goes back to `screenId`, dropping every stack entry above it; home when it is not there.
    void BackTo(const std::string& screenId);
    /// Goes back to the home page and empties the back stack.
    void Home();

    /// Hides every page at once, then shows the home page at once.
    void Start() override;
    /// The back key: popup first, then back one page, then (on the home page) save and quit.
    void Update() override;
    void RemapReferences(const engine::CopyMap& map) override;
    void DescribeState(engine::StateWriter& out) const override;

private:
    void Show(const std::string& screenId, bool back, bool immediate);
    void ClearBackStack() { backStack_.clear(); }
    Screen* GetScreenById(std::string_view screenId) const;
    void OnBackKey();

    std::vector<std::string> backStack_;
    engine::Handle<Screen> currentScreen_;
};

}  // namespace Tarnwick
