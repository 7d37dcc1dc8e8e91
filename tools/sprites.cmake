# Sprite generator. `cmake --build <dir> --target sprites` redraws assets/Sprites/**/*.png.
add_executable(make_sprites ${CMAKE_CURRENT_LIST_DIR}/make_sprites.cpp)
target_link_libraries(make_sprites PRIVATE PkgConfig::SDL2)

add_custom_target(sprites
  COMMAND make_sprites ${CMAKE_CURRENT_LIST_DIR}/../assets/Sprites
  DEPENDS make_sprites
  COMMENT "Drawing assets/Sprites")
