# The browser's page: <build>/site holds index.html, the wasm, the packed content, the web app
# manifest and its icons, ready for any static web server.
set(VETLA_SITE ${CMAKE_BINARY_DIR}/site)
set(VETLA_WEB_DIR ${PROJECT_SOURCE_DIR}/src/app/web)
set(VETLA_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${VETLA_FONT})
  message(FATAL_ERROR "${VETLA_FONT} is missing (fonts-dejavu-core)")
endif()

# The scenario runner and command line stay out: the page starts in the menu.
add_executable(vetla app/web_main.cpp)
target_link_libraries(vetla PRIVATE vetla_warnings vetla_engine vetla_game)
set_target_properties(vetla PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${VETLA_SITE})
target_link_options(vetla PRIVATE
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMINIFY_HTML=0  # emscripten 3.1.6's HTML minifier call is broken
  -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8
  --shell-file ${VETLA_WEB_DIR}/shell.html
  "SHELL:--preload-file ${VETLA_CONTENT_DIR}@/content"
  "SHELL:--preload-file ${VETLA_FONT}@${VETLA_FONT}")
set_property(TARGET vetla APPEND PROPERTY LINK_DEPENDS ${VETLA_WEB_DIR}/shell.html)
# The packed content changes whenever a file under content/ does.
file(GLOB_RECURSE VETLA_CONTENT_FILES CONFIGURE_DEPENDS ${VETLA_CONTENT_DIR}/*)
set_property(TARGET vetla APPEND PROPERTY LINK_DEPENDS ${VETLA_CONTENT_FILES})

add_custom_command(OUTPUT ${VETLA_SITE}/manifest.webmanifest ${VETLA_SITE}/icon-192.png ${VETLA_SITE}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VETLA_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy ${VETLA_WEB_DIR}/manifest.webmanifest ${VETLA_SITE}/
  COMMAND python3 ${VETLA_WEB_DIR}/make_icon.py ${VETLA_SITE} 192 512
  DEPENDS ${VETLA_WEB_DIR}/manifest.webmanifest ${VETLA_WEB_DIR}/make_icon.py
  COMMENT "The web app manifest and its icons")
add_custom_target(site ALL DEPENDS ${VETLA_SITE}/manifest.webmanifest ${VETLA_SITE}/icon-512.png)
