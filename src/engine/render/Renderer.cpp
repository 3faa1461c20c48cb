/*
 * Headless fallback for screenshots: logs an error with the path and returns false.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

namespace engine {

bool Renderer::SaveScreenshot(const std::string& path) {
    Log::Error("Screenshot " + path + " not written: headless runs draw nothing");
    return false;
}

}  // namespace engine
