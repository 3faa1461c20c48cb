# Helpers shared by the per-layer CMakeLists.

# spindrop_layer(NAME DIRS...): a static library of every .cpp below DIRS (relative to src/).
function(spindrop_layer name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)  # a layer with no code yet still links
    set(sources "${CMAKE_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${sources}" "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${SPINDROP_WARNINGS})
endfunction()
