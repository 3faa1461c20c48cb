/*
 * Connects clicks on the Button of the same object to the engine's link opener. The url is read at
 * the click, so a change made after Start still counts.
 */
#include "ui/OpenLinkButton.h"

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Tarnwick {

void OpenLinkButton::Start() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("OpenLinkButton", "There is no Button component on " + GetSceneObject().Name());
        return;
    }
    // The listener holds a handle instead of this, so a click that comes after the component is
    // gone does nothing.
    engine::Handle<OpenLinkButton> self(this);
    button->OnClick().Add([self] {
        // The opener refuses anything but http and https, with a warning.
        if (OpenLinkButton* link = self.Get()) engine::Engine::Instance().GetService<engine::LinkOpener>().Open(link->url);
    });
}

void OpenLinkButton::DescribeState(engine::StateWriter& out) const { out.Field("url", url); }

}  // namespace Tarnwick
