# The web build's libraries, under emcmake: the ones built to WebAssembly by
# scripts/build-web-deps.sh (SDL2, SDL2_mixer, Bullet, SQLite) and the
# header-only ones from Debian, each seen through a folder of links so that
# /usr/include itself, full of native headers, is never on the path.
# The targets carry the names the native build finds, so the libraries'
# own CMake files stay as they are.

set(OVORUN_WEB_PREFIX "$ENV{HOME}/.cache/ovorun-web/prefix" CACHE PATH "libraries built by scripts/build-web-deps.sh")
if(DEFINED ENV{OVORUN_WEB_CACHE})
  set(OVORUN_WEB_PREFIX "$ENV{OVORUN_WEB_CACHE}/prefix" CACHE PATH "" FORCE)
endif()
if(NOT EXISTS "${OVORUN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${OVORUN_WEB_PREFIX}: run scripts/build-web-deps.sh (make web does)")
endif()

set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir fmt nlohmann glm CLI stb)
  if(NOT EXISTS "${web_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()

# An imported target: INCLUDES, LIBS and DEFINES each take a list.
function(ovorun_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBS;DEFINES")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

set(lib "${OVORUN_WEB_PREFIX}/lib")
set(sdl_headers "${OVORUN_WEB_PREFIX}/include" "${OVORUN_WEB_PREFIX}/include/SDL2")
ovorun_web_library(fmt::fmt INCLUDES "${web_headers}" DEFINES FMT_HEADER_ONLY)
ovorun_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_headers}")
ovorun_web_library(glm::glm INCLUDES "${web_headers}")
ovorun_web_library(CLI11::CLI11 INCLUDES "${web_headers}")
ovorun_web_library(SQLite::SQLite3 INCLUDES "${OVORUN_WEB_PREFIX}/include" LIBS "${lib}/libsqlite3.a")
ovorun_web_library(PkgConfig::BULLET INCLUDES "${OVORUN_WEB_PREFIX}/include/bullet"
  LIBS "${lib}/libBulletDynamics.a" "${lib}/libBulletCollision.a" "${lib}/libLinearMath.a")
ovorun_web_library(PkgConfig::SDL2 INCLUDES ${sdl_headers} LIBS "${lib}/libSDL2.a")
ovorun_web_library(PkgConfig::APP_SDL2 INCLUDES ${sdl_headers} LIBS "${lib}/libSDL2.a")
ovorun_web_library(PkgConfig::SDL2_MIXER INCLUDES ${sdl_headers} LIBS "${lib}/libSDL2_mixer.a" "${lib}/libSDL2.a")
# WebGL 2 comes from the browser: no loader. No desktop notifications in a page.
ovorun_web_library(PkgConfig::EPOXY)
ovorun_web_library(PkgConfig::LIBNOTIFY)

# Emscripten's libc++ 13 keeps coroutines under <experimental/coroutine>; the
# compiler itself already speaks C++20 coroutines, so names are all it needs.
file(WRITE "${web_headers}/coroutine" [=[
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
]=])
include_directories(SYSTEM "${web_headers}")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Symmetric transfer between routines compiles to tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call -sUSE_SDL=0)
