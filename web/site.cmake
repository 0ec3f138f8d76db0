# The browser site in ROADMORPH_SITE_DIR: index.html, the game's .js, .wasm and .data (the assets
# and the font) under names that carry their content hash, the web-app manifest, the service
# worker (its cache named by the build's hash) and the icons, each text file also brotli- and
# gzip-compressed beside it. emcc writes its files to site-raw; web/stamp_site.js names them and
# writes the site.
set(ROADMORPH_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser site is written")
set(WEB_RAW_DIR ${CMAKE_BINARY_DIR}/site-raw)
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# The site's font holds only the glyphs its texts can use: Latin-1, the common punctuation, the
# euro and trade marks, arrows and the replacement character, a twentieth of the whole font's
# bytes. SDL_ttf reads the kern table and neither the layout tables nor MATH, so those go. The
# game opens it under the system font's path, as on the desktop, which keeps the whole font.
set(WEB_FONT_GLYPHS "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+FFFD")
set(WEB_FONT_SUBSET ${CMAKE_BINARY_DIR}/site-font/DejaVuSans.ttf)
add_custom_command(OUTPUT ${WEB_FONT_SUBSET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/site-font
  COMMAND pyftsubset ${WEB_FONT} --unicodes=${WEB_FONT_GLYPHS} --legacy-kern
          --drop-tables+=GSUB,GPOS,GDEF,MATH,FFTM --output-file=${WEB_FONT_SUBSET}
  DEPENDS ${WEB_FONT}
  COMMENT "Cutting the site's font to the glyphs its texts use")
add_custom_target(web_font DEPENDS ${WEB_FONT_SUBSET})
add_dependencies(roadmorph web_font)
set_target_properties(roadmorph PROPERTIES OUTPUT_NAME index SUFFIX .html
                                           RUNTIME_OUTPUT_DIRECTORY ${WEB_RAW_DIR})
target_link_options(roadmorph PRIVATE
  -sINITIAL_MEMORY=96MB -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1MB -sFORCE_FILESYSTEM=1
  -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -lidbfs.js
  # SDL's browser audio calls these from its inline JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONT_SUBSET}@${WEB_FONT}")
set_property(TARGET roadmorph APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${WEB_FONT_SUBSET})

file(GLOB WEB_STATIC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/static/*)
set(WEB_STAMP ${CMAKE_SOURCE_DIR}/web/stamp_site.js)
add_custom_command(OUTPUT ${ROADMORPH_SITE_DIR}/service-worker.js
  COMMAND node ${WEB_STAMP} ${WEB_RAW_DIR} ${CMAKE_SOURCE_DIR}/web/static ${ROADMORPH_SITE_DIR}
  DEPENDS roadmorph ${WEB_STATIC} ${WEB_STAMP} ${CMAKE_SOURCE_DIR}/web/service-worker.js
  COMMENT "Writing the browser site to ${ROADMORPH_SITE_DIR}")
add_custom_target(web_site ALL DEPENDS ${ROADMORPH_SITE_DIR}/service-worker.js)

# The level-10 frame benchmark for the browser (scripts/bench-web), in a page of its own.
option(ROADMORPH_WEB_BENCH "Build the browser benchmark page" OFF)
if(ROADMORPH_WEB_BENCH)
  set(WEB_BENCH_DIR ${CMAKE_BINARY_DIR}/bench-site)
  add_executable(web_bench_game_level ${CMAKE_SOURCE_DIR}/bench/game_level.cpp)
  target_link_libraries(web_bench_game_level PRIVATE roadmorph_game)
  set_target_properties(web_bench_game_level PROPERTIES OUTPUT_NAME index SUFFIX .html
                                                        RUNTIME_OUTPUT_DIRECTORY ${WEB_BENCH_DIR})
  target_link_options(web_bench_game_level PRIVATE
    -sINITIAL_MEMORY=256MB -sTOTAL_STACK=1MB -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0 -sEXIT_RUNTIME=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}")
endif()
