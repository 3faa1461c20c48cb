#pragma once
// Draws the frame: the scene through its cameras, then the UI layer's draw list. This base
// class is the headless renderer and draws nothing; the window backend overrides it.

#include <string>

#include "engine/scene/Service.h"

namespace engine {

class Renderer : public Service {
public:
    /// Whether frames reach a display (false for the headless renderer).
    virtual bool HasDisplay() const { return false; }
    /// Writes what the window shows (the last frame drawn) to `path` as a PNG file. False, with
    /// a log line, when it cannot (the headless renderer has nothing to capture).
    virtual bool SaveScreenshot(const std::string& path);
    /// Draw calls the last frame made (0 for the headless renderer).
    virtual int LastFrameDrawCalls() const { return 0; }

    int Priority() const override { return 100; }  // after every other service's Render hook
};

}  // namespace engine
