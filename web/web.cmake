# The browser build's libraries: the emscripten builds made by scripts/web-deps (ROADMORPH_WEB_DEPS
# is their prefix), header-only libraries copied from the build machine, and web stand-ins for the
# desktop-only GL loader, EGL and libcurl (the browser's GET is a fetch). Defines the same target
# names as the desktop finds. Single-threaded: the site needs no SharedArrayBuffer.
if(NOT ROADMORPH_WEB_DEPS)
  message(FATAL_ERROR "Set ROADMORPH_WEB_DEPS to the prefix scripts/web-deps printed")
endif()
set(WEB_DEPS ${ROADMORPH_WEB_DEPS})

# Header-only libraries: only their own directories, never the host's whole /usr/include.
set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir nlohmann glm stb)
  if(NOT EXISTS ${WEB_HOST_HEADERS}/${dir})
    file(COPY /usr/include/${dir} DESTINATION ${WEB_HOST_HEADERS})
  endif()
endforeach()

set(WEB_COMMON_FLAGS -fexceptions)
# The toolchain's <coroutine> is the experimental one (engine/core/coroutine_compat.h bridges it).
add_compile_options(${WEB_COMMON_FLAGS} -Wno-deprecated-experimental-coroutine)
add_link_options(${WEB_COMMON_FLAGS})

function(web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  # SDL2's directory comes before the toolchain's bundled SDL 1 headers.
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${W_LIBS}")
endfunction()

web_library(SDL2::SDL2 INCLUDES ${WEB_DEPS}/include/SDL2 ${WEB_DEPS}/include LIBS ${WEB_DEPS}/lib/libSDL2.a)
web_library(SDL2_ttf::SDL2_ttf INCLUDES ${WEB_DEPS}/include/SDL2
            LIBS ${WEB_DEPS}/lib/libSDL2_ttf.a ${WEB_DEPS}/lib/libfreetype.a)
web_library(SDL2_mixer::SDL2_mixer INCLUDES ${WEB_DEPS}/include/SDL2 LIBS ${WEB_DEPS}/lib/libSDL2_mixer.a)
web_library(SQLite::SQLite3 INCLUDES ${WEB_DEPS}/include LIBS ${WEB_DEPS}/lib/libsqlite3.a)
web_library(PkgConfig::BULLET INCLUDES ${WEB_DEPS}/include/bullet
            LIBS ${WEB_DEPS}/lib/libBulletDynamics.a ${WEB_DEPS}/lib/libBulletCollision.a
                 ${WEB_DEPS}/lib/libLinearMath.a)
web_library(nlohmann_json::nlohmann_json INCLUDES ${WEB_HOST_HEADERS})
web_library(PkgConfig::STB INCLUDES ${WEB_HOST_HEADERS}/stb)
web_library(PkgConfig::EPOXY INCLUDES ${CMAKE_SOURCE_DIR}/web/include)
web_library(PkgConfig::EGL)
web_library(CURL::libcurl)
web_library(Threads::Threads)
# The remote client's GET (engine/remote/http_get_web.cpp) uses emscripten's fetch.
set_property(TARGET CURL::libcurl PROPERTY INTERFACE_LINK_OPTIONS -sFETCH=1)
# GL is WebGL 2 (GL ES 3.0) for every program that links the engine.
set_property(TARGET PkgConfig::EPOXY PROPERTY INTERFACE_LINK_OPTIONS
  -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
