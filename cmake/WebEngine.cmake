# The engine's third-party libraries in the browser build (included by src/engine/CMakeLists.txt
# when building with emscripten): Bullet and libmd compiled from Debian's source packages by
# scripts/web-deps, the header-only and single-file libraries from Debian's packages, and
# emscripten's own WebGL2, OpenAL, html5, fetch and IndexedDB libraries.
set(WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix")
if(NOT EXISTS "${WEB_DEPS}/lib/libBulletDynamics.a" OR NOT EXISTS "${WEB_DEPS}/lib/libmd.a")
  message(FATAL_ERROR "Bullet and libmd for the browser are missing: run scripts/setup web")
endif()

# Debian's nlohmann headers, without the rest of /usr/include (which would shadow emscripten's).
set(WEB_NLOHMANN "${CMAKE_BINARY_DIR}/nlohmann-include")
file(MAKE_DIRECTORY "${WEB_NLOHMANN}")
file(CREATE_LINK /usr/include/nlohmann "${WEB_NLOHMANN}/nlohmann" SYMBOLIC)

target_include_directories(spindrop_engine SYSTEM PRIVATE "${WEB_DEPS}/include" "${WEB_DEPS}/include/bullet" "${WEB_NLOHMANN}")
# The browser's file system holds the preloaded assets at /assets.
target_compile_definitions(spindrop_engine PRIVATE SPINDROP_ASSETS_DIR="/assets")
target_link_libraries(spindrop_engine PRIVATE
  "${WEB_DEPS}/lib/libBulletDynamics.a" "${WEB_DEPS}/lib/libBulletCollision.a" "${WEB_DEPS}/lib/libLinearMath.a"
  "${WEB_DEPS}/lib/libmd.a")
# Workers for threads are started with the page, so a thread made before the first frame runs at
# once (a browser starts a new worker only after the page's script returns).
target_link_options(spindrop_engine PUBLIC
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -sFETCH -lidbfs.js
  -sALLOW_MEMORY_GROWTH -sPTHREAD_POOL_SIZE=8)

# Files the program reads, preloaded into the browser's file system before it starts: the assets,
# and for each font pattern the program asks fontconfig for on desktop (the engine's default
# "sans-serif" and the game config's display font), the file fontconfig finds here, as
# /fonts/<pattern with every character but letters, digits and '-' as '_'>.ttf (FontLookupWeb.cpp).
target_link_options(spindrop_engine PUBLIC "SHELL:--preload-file ${SPINDROP_ASSETS_DIR}@/assets")
file(READ "${SPINDROP_ASSETS_DIR}/game.json" game_config)
string(JSON display_font ERROR_VARIABLE no_display_font GET "${game_config}" looks displayFont)
set(font_patterns "sans-serif")
if(NOT no_display_font)
  list(APPEND font_patterns "${display_font}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SPINDROP_ASSETS_DIR}/game.json")
foreach(pattern IN LISTS font_patterns)
  execute_process(COMMAND fc-match -f "%{file}" "${pattern}" OUTPUT_VARIABLE font_file RESULT_VARIABLE failed)
  if(failed OR NOT EXISTS "${font_file}")
    message(FATAL_ERROR "fontconfig finds no font file for \"${pattern}\"")
  endif()
  string(REGEX REPLACE "[^A-Za-z0-9-]" "_" font_name "${pattern}")
  target_link_options(spindrop_engine PUBLIC "SHELL:--preload-file ${font_file}@/fonts/${font_name}.ttf")
endforeach()
target_link_options(spindrop_engine PUBLIC "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/backends/web/storage.js")
