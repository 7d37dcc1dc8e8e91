# The web build (emcmake, see scripts/web-build): the libraries scripts/web-libs built for
# WebAssembly, offered as the same targets the desktop build finds, and the options every web
# target compiles with. MITOSIS_WEB_LIBS is the folder scripts/web-libs printed.
set(MITOSIS_WEB_LIBS "" CACHE PATH "Libraries built for the web by scripts/web-libs")
if(NOT EXISTS "${MITOSIS_WEB_LIBS}/.complete")
  message(FATAL_ERROR "MITOSIS_WEB_LIBS='${MITOSIS_WEB_LIBS}' holds no finished build of scripts/web-libs")
endif()
set(web_include "${MITOSIS_WEB_LIBS}/include")
set(web_lib "${MITOSIS_WEB_LIBS}/lib")

function(mitosis_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
  if(ARGN)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()

# Archives by path: a bare -lSDL2_mixer would make emscripten fetch its own port.
mitosis_web_target(PkgConfig::SDL2 "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a;${web_lib}/libSDL2_image.a;${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2.a")
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")
mitosis_web_target(PkgConfig::FONTCONFIG)
mitosis_web_target(box2d::box2d "${web_lib}/libbox2d.a")
mitosis_web_target(SQLite::SQLite3 "${web_lib}/libsqlite3.a")
mitosis_web_target(nlohmann_json::nlohmann_json)
# spdlog and fmt from their headers alone.
mitosis_web_target(spdlog::spdlog)
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY")
mitosis_web_target(CLI11::CLI11)
mitosis_web_target(PkgConfig::TOMLPP)
set(CURL_INCLUDE_DIRS "")
set(THREADS_PREFER_PTHREAD_FLAG OFF)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The desktop's drivers that have a web counterpart in drivers/web/ (or no use in a browser).
set(MITOSIS_EXCLUDED_SOURCES "/drivers/sdl/(FontLocator|DesktopDevice)\\.cpp$|/net/CurlHttpClient\\.cpp$")

# Debian's emscripten ships libc++ 13: the compatibility header fills its gaps in every web source,
# and empty <coroutine> and <memory_resource> here let sources include the standard headers it
# stands in for.
set(web_compat "${CMAKE_BINARY_DIR}/libcxx13")
# Written only when their text changes: a new time stamp would make every source compile again.
foreach(header coroutine memory_resource)
  file(CONFIGURE OUTPUT "${web_compat}/${header}" @ONLY
    CONTENT "// Provided by platform/core/Libcxx13Compat.h, included in every web source.\n#pragma once\n")
endforeach()
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/core/Libcxx13Compat.h"
  -Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM "${web_compat}")
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
