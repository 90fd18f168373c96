# The rich-text panes, the editor-window base and find and replace. The small
# editor window of the tests stands in for the editor template and the
# document editor; the end-to-end and screenshot tests use it too.
add_library(quillon_test_editor STATIC
  ${CMAKE_CURRENT_LIST_DIR}/editor/testeditorview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor/testeditorview.h
  ${CMAKE_CURRENT_LIST_DIR}/editor/scriptedchoosers.h)
set_target_properties(quillon_test_editor PROPERTIES AUTOMOC ON)
target_include_directories(quillon_test_editor PUBLIC ${CMAKE_CURRENT_LIST_DIR}/editor)
target_link_libraries(quillon_test_editor PUBLIC quillon_gui quillon_data Qt6::Widgets Qt6::PrintSupport)

foreach(richtext_test textpanes_test texteditorview_test searchdialogs_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${richtext_test}.cpp
    LINKS quillon_test_editor quillon_resources Qt6::Widgets Qt6::PrintSupport)
endforeach()

# The editor window on a real (virtual) display: menus, the standard and
# formatting tool bars and some formatted text.
add_executable(richtext_screenshot ${CMAKE_CURRENT_LIST_DIR}/richtext_screenshot.cpp)
target_link_libraries(richtext_screenshot PRIVATE quillon_test_editor quillon_resources
  quillon_test_support Qt6::Widgets Qt6::Test)
add_test(NAME richtext_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/richtext_screenshot.sh $<TARGET_FILE:richtext_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/richtext_screenshot.png)
set_tests_properties(richtext_screenshot PROPERTIES
  SKIP_RETURN_CODE 77
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
