# The game's web page, in ${CMAKE_BINARY_DIR}/web: our index.html, the code (kestrane.js and
# kestrane.wasm) and the data (kestrane.data: the assets at /assets and the two DejaVu faces at
# their Debian paths, where the game looks for them).
set(KESTRANE_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/web)
set(dejavu /usr/share/fonts/truetype/dejavu)
set_target_properties(kestrane PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KESTRANE_WEB_PAGE_DIR})
target_link_options(kestrane PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--pre-js ${KESTRANE_ROOT}/app/web/storage.js"
  "SHELL:--preload-file ${KESTRANE_ROOT}/assets@/assets"
  "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
# A changed asset or page script links the page anew.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${KESTRANE_ROOT}/assets/*)
set_property(TARGET kestrane APPEND PROPERTY LINK_DEPENDS ${KESTRANE_ROOT}/app/web/storage.js ${web_assets})
add_custom_command(OUTPUT ${KESTRANE_WEB_PAGE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTRANE_ROOT}/app/web/index.html ${KESTRANE_WEB_PAGE_DIR}/index.html
  DEPENDS ${KESTRANE_ROOT}/app/web/index.html)
add_custom_target(kestrane_web_page ALL DEPENDS ${KESTRANE_WEB_PAGE_DIR}/index.html)
