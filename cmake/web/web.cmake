# The browser build (emscripten). The libraries come from scripts/web-libs.sh's cache, named by
# VETLA_WEB_LIBS; the Find modules beside this file stand in for Debian's packages.
if(NOT VETLA_WEB_LIBS OR NOT EXISTS ${VETLA_WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "VETLA_WEB_LIBS must name the browser's libraries (make web builds them)")
endif()
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(VETLA_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(VETLA_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Recast/Detour, found by the navigation folder's own find calls.
set(RECAST_INCLUDE_DIR ${VETLA_WEB_LIBS}/include/recastnavigation CACHE PATH "" FORCE)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  set(VETLA_${lib}_LIBRARY ${VETLA_WEB_LIBS}/lib/lib${lib}.a CACHE FILEPATH "" FORCE)
endforeach()

# WebGL2 is emscripten's own; no library to link.
add_library(GLESv2 INTERFACE)

# stb is header-only here: the headers are Debian's (a folder holding only stb/, so the rest of
# the host's /usr/include stays out of sight), the implementations one file of ours.
set(VETLA_STB_ROOT ${CMAKE_BINARY_DIR}/stb-include)
file(MAKE_DIRECTORY ${VETLA_STB_ROOT})
file(CREATE_LINK /usr/include/stb ${VETLA_STB_ROOT}/stb SYMBOLIC)
enable_language(C)
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/src/engine/web/stb_impl.c)
target_include_directories(stb SYSTEM PUBLIC ${VETLA_STB_ROOT})
target_compile_options(stb PRIVATE -w)

# Exceptions are part of the engine's contract (a throwing behaviour is logged, a bad scene file
# reports its line); emscripten leaves them off unless asked. libc++ 13 keeps the coroutine
# types under std::experimental, which clang 14 reports as deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
