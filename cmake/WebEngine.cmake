# The engine's third-party libraries in the browser build (included by src/engine/CMakeLists.txt
# when building with emscripten): Bullet and libmd compiled from Debian's source packages by
# scripts/web-deps, the header-only and single-file libraries from Debian's packages, and
# emscripten's own WebGL2, OpenAL, html5 and fetch libraries, and our IndexedDB storage (storage.js).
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
target_link_options(spindrop_engine PUBLIC
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -sFETCH -sALLOW_MEMORY_GROWTH)

# Files the program reads, preloaded into the browser's file system before it starts: the assets,
# and one font: the file fontconfig finds here for the game config's display font (or, without
# one, for "sans-serif"), as /fonts/<pattern with every character but letters, digits and '-'
# as '_'>.ttf. Every text of the game is set in it; the engine's default font falls back to it
# in the browser (FontLookupWeb.cpp) rather than download a second font nobody sees.
# The designers' documents beside them (READMEs, the level table, the difficulty plot) stay out.
target_link_options(spindrop_engine PUBLIC "SHELL:--preload-file ${SPINDROP_ASSETS_DIR}@/assets"
  "SHELL:--exclude-file *.md" "SHELL:--exclude-file *.txt" "SHELL:--exclude-file *.png")
file(READ "${SPINDROP_ASSETS_DIR}/game.json" game_config)
string(JSON font_pattern ERROR_VARIABLE no_display_font GET "${game_config}" looks displayFont)
if(no_display_font)
  set(font_pattern "sans-serif")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SPINDROP_ASSETS_DIR}/game.json")
execute_process(COMMAND fc-match -f "%{file}" "${font_pattern}" OUTPUT_VARIABLE font_file RESULT_VARIABLE failed)
if(failed OR NOT EXISTS "${font_file}")
  message(FATAL_ERROR "fontconfig finds no font file for \"${font_pattern}\"")
endif()
string(REGEX REPLACE "[^A-Za-z0-9-]" "_" font_name "${font_pattern}")
target_link_options(spindrop_engine PUBLIC "SHELL:--preload-file ${font_file}@/fonts/${font_name}.ttf")
target_link_options(spindrop_engine PUBLIC "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/backends/web/storage.js")
