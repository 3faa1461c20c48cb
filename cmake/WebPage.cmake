# The browser program (included by app/CMakeLists.txt when building with emscripten): JavaScript
# and WebAssembly beside a data file of the preloaded files; our own page (app/web) loads them.
# The page's tests read the scene dump and the waiting button through DescribeScene and
# WaitingButton (BrowserMain.cpp).
set_target_properties(spindrop PROPERTIES SUFFIX ".js")
target_link_options(spindrop PRIVATE -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_DescribeScene,_WaitingButton,_SpindropAdBreakEvent -sEXPORTED_RUNTIME_METHODS=FS,ccall)
