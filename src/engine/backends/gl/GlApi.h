#pragma once
// The OpenGL ES 3.0 functions: through libepoxy on desktop, through emscripten's WebGL 2
// bindings in the browser.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
