# The web build's programs: the headless runner for Node (build-web/mitosis.js, with the desktop's
# command line and files) and the page (build-web/page/: index.html, mitosis.js, mitosis.wasm and
# mitosis.data with the assets and the game's font, the service worker, the manifest and icons).
# The runtime's JavaScript functions that SDL's audio calls, from a file (make would take their
# leading "$" for its own), and the web drivers' own JavaScript.
set(web_js_functions_file "${CMAKE_BINARY_DIR}/js-functions.json")
file(CONFIGURE OUTPUT ${web_js_functions_file} CONTENT "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n" @ONLY)
set(web_js_library "${CMAKE_SOURCE_DIR}/src/platform/drivers/web/WebDrivers.js")
set(web_js_functions "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_js_functions_file}" -sFETCH=1
  "SHELL:--js-library ${web_js_library}")
set_property(TARGET mitosis APPEND PROPERTY LINK_DEPENDS ${web_js_library})

target_link_options(mitosis PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
  ${web_js_functions})

# The font: WenQuanYi Micro Hei cut to the characters in the game's assets and sources.
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(FC_MATCH fc-match REQUIRED)
execute_process(COMMAND ${FC_MATCH} -f "%{file}" "WenQuanYi Micro Hei:lang=zh" OUTPUT_VARIABLE web_full_font)
if(NOT web_full_font MATCHES "wqy-microhei")
  message(FATAL_ERROR "the web build needs WenQuanYi Micro Hei (fonts-wqy-microhei); fontconfig offers '${web_full_font}'")
endif()
file(GLOB_RECURSE web_text_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/src/*.cpp
  ${CMAKE_SOURCE_DIR}/src/*.h)
set(web_font_dir "${CMAKE_BINARY_DIR}/page-files/fonts")
set(web_font "${web_font_dir}/game-font.ttf")
add_custom_command(OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_font_dir}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/font_text.py ${CMAKE_BINARY_DIR}/font-text.txt ${web_text_files}
  COMMAND ${PYFTSUBSET} ${web_full_font} --font-number=0 --no-hinting --text-file=${CMAKE_BINARY_DIR}/font-text.txt
    --output-file=${web_font}
  DEPENDS ${web_text_files} ${CMAKE_SOURCE_DIR}/tools/font_text.py
  COMMENT "Cutting the game's font to its characters")
add_custom_target(web_font DEPENDS ${web_font})

set(web_page_dir "${CMAKE_BINARY_DIR}/page")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_executable(mitosis_page src/app/web/PageMain.cpp)
target_link_libraries(mitosis_page PRIVATE mitosis_app)
add_dependencies(mitosis_page web_font)
set_target_properties(mitosis_page PROPERTIES OUTPUT_NAME mitosis RUNTIME_OUTPUT_DIRECTORY ${web_page_dir}
  LINK_DEPENDS "${web_assets};${web_font};${web_js_library}")
target_link_options(mitosis_page PRIVATE -sENVIRONMENT=web ${web_js_functions} -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${web_font}@/fonts/game-font.ttf")
# The page's own files next to the game's: index.html, the manifest, the icons, the service worker
# (versioned by the build's files) and a gzip copy of each file a server may send compressed.
set(web_page_sources ${CMAKE_SOURCE_DIR}/src/app/web/index.html ${CMAKE_SOURCE_DIR}/src/app/web/sw.js
  ${CMAKE_SOURCE_DIR}/src/app/web/manifest.webmanifest)
set(web_logo ${CMAKE_SOURCE_DIR}/assets/Sprites/UI/logo.png)
add_custom_command(OUTPUT ${web_page_dir}/sw.js ${web_page_dir}/index.html
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/page_files.py ${CMAKE_SOURCE_DIR}/src/app/web ${web_page_dir}
    ${web_logo}
  DEPENDS mitosis_page ${web_page_sources} ${web_logo} ${CMAKE_SOURCE_DIR}/tools/page_files.py
  COMMENT "The page's own files: manifest, icons, service worker, gzip copies")
add_custom_target(web_page_files ALL DEPENDS ${web_page_dir}/sw.js)

# The HTTP clients on their own (tests/web/http.test.mjs): under Node, and as a page in the browser.
foreach(check http_check http_check_page)
  add_executable(${check} tests/web/HttpCheck.cpp)
  target_link_libraries(${check} PRIVATE mitosis_driver_web)
  set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/checks
    OUTPUT_NAME ${check} LINK_DEPENDS ${web_js_library})
endforeach()
target_link_options(http_check PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
  ${web_js_functions})
set_target_properties(http_check_page PROPERTIES SUFFIX ".html")
target_link_options(http_check_page PRIVATE -sENVIRONMENT=web ${web_js_functions} -sMINIFY_HTML=0)
