# The browser build's SDL2: Debian's source built for emscripten by scripts/web-libs.sh.
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED GLOBAL)
  set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION ${VETLA_WEB_LIBS}/lib/libSDL2.a
    INTERFACE_INCLUDE_DIRECTORIES "${VETLA_WEB_LIBS}/include;${VETLA_WEB_LIBS}/include/SDL2")
endif()
set(SDL2_FOUND TRUE)
