# One static library per layer of the code. Every source includes headers by their path under src/
# ("gameplay/Ball.h"), but no target sees src/ itself: each layer gets an include root of its own in
# the build tree that holds links to that layer's headers only, public to the layer and to whatever
# links it. A layer therefore reaches its own headers and those of the layers it links, and an
# include of any other layer fails with "No such file".
set(MITOSIS_LAYER_ROOTS "${CMAKE_BINARY_DIR}/layers")

# mitosis_layer(<target> <folder under src/> [LINKS <layers and libraries it sits on>...]
#               [LEAVE_OUT <sources of the folder built elsewhere>...] [BASE <tree other than src/>]
#               [KIND <library kind, STATIC unless told>])
function(mitosis_layer target dir)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "BASE;KIND" "LINKS;LEAVE_OUT")
  if(NOT layer_BASE)
    set(layer_BASE "${CMAKE_SOURCE_DIR}/src")
  endif()
  if(NOT layer_KIND)
    set(layer_KIND STATIC)
  endif()
  set(root "${MITOSIS_LAYER_ROOTS}/${target}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${dir}")
  # Only the folder's own headers: a sub-folder is another layer (platform/ holds the engine's
  # files and the platform's parts).
  file(GLOB headers CONFIGURE_DEPENDS "${layer_BASE}/${dir}/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    file(CREATE_LINK "${header}" "${root}/${dir}/${name}" SYMBOLIC)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS "${layer_BASE}/${dir}/*.cpp")
  foreach(name IN LISTS layer_LEAVE_OUT)
    list(REMOVE_ITEM sources "${layer_BASE}/${dir}/${name}")
  endforeach()
  if(MITOSIS_EXCLUDED_SOURCES)
    list(FILTER sources EXCLUDE REGEX "${MITOSIS_EXCLUDED_SOURCES}")
  endif()
  add_library(${target} ${layer_KIND} ${sources})
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PUBLIC ${layer_LINKS})
endfunction()
