#pragma once
// The OpenGL ES 3.0 functions: through libepoxy on desktop, through emscripten's WebGL 2
// bindings in the browser.

#include <cstdint>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

/// Frames between two looks at glGetError. In WebGL each look waits until the browser's GPU
/// process has caught up with every command sent (in Chromium on software GL, most of a frame),
/// so the browser looks only now and then; on desktop it is cheap and done every frame.
#ifdef __EMSCRIPTEN__
inline constexpr std::uint64_t kGlErrorCheckInterval = 600;
#else
inline constexpr std::uint64_t kGlErrorCheckInterval = 1;
#endif

}  // namespace engine
