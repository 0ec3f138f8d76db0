# The browser site: index.html, .js, .wasm, the packaged assets and font (.data), the worker
# script, the web-app manifest, the service worker and the icons, all in ROADMORPH_SITE_DIR.
set(ROADMORPH_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser site is written")
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set_target_properties(roadmorph PROPERTIES OUTPUT_NAME index SUFFIX .html
                                           RUNTIME_OUTPUT_DIRECTORY ${ROADMORPH_SITE_DIR})
target_link_options(roadmorph PRIVATE
  -sINITIAL_MEMORY=256MB -sTOTAL_STACK=1MB -sPTHREAD_POOL_SIZE=4 -sFORCE_FILESYSTEM=1
  -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -lidbfs.js
  # SDL's browser audio calls these from its inline JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}")
set_property(TARGET roadmorph APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)

file(GLOB WEB_STATIC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/static/*)
add_custom_target(web_static ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ROADMORPH_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_STATIC} ${ROADMORPH_SITE_DIR}
  DEPENDS ${WEB_STATIC})

# The level-10 frame benchmark for the browser (scripts/bench-web), in a page of its own.
option(ROADMORPH_WEB_BENCH "Build the browser benchmark page" OFF)
if(ROADMORPH_WEB_BENCH)
  set(WEB_BENCH_DIR ${CMAKE_BINARY_DIR}/bench-site)
  add_executable(web_bench_game_level ${CMAKE_SOURCE_DIR}/bench/game_level.cpp)
  target_link_libraries(web_bench_game_level PRIVATE roadmorph_game)
  set_target_properties(web_bench_game_level PROPERTIES OUTPUT_NAME index SUFFIX .html
                                                        RUNTIME_OUTPUT_DIRECTORY ${WEB_BENCH_DIR})
  target_link_options(web_bench_game_level PRIVATE
    -sINITIAL_MEMORY=256MB -sTOTAL_STACK=1MB -sPTHREAD_POOL_SIZE=4 -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
    -sEXIT_RUNTIME=1 -sPROXY_TO_PTHREAD=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}")
endif()
