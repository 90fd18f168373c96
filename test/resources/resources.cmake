# The built-in resources as the program gets them, and the tool that draws the
# pictures among them.

# Every resource the sources name opens; the maps, the icon library's layout
# and the licence text hold.
quillon_gtest(resource_check_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/resourcecheck_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/iconlibrary_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/licence_test.cpp
  LINKS quillon_resources quillon_render Qt6::Gui Qt6::Svg)
target_compile_definitions(resource_check_tests PRIVATE
  QUILLON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The map readers, the SVG resizer and the drawing tool itself.
quillon_gtest(render_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/picturemaps_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/svgresizer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/renderresources_test.cpp
  LINKS quillon_render Qt6::Gui Qt6::Svg)
add_dependencies(render_tests quillon-render-resources)
target_compile_definitions(render_tests PRIVATE
  QUILLON_RENDER_TOOL="$<TARGET_FILE:quillon-render-resources>")
