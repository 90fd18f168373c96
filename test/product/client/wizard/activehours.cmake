# The active hours page on a real (virtual) display, with the shipped zone
# table filtered by continent.
add_executable(activehours_screenshot ${CMAKE_CURRENT_LIST_DIR}/activehours_screenshot.cpp)
target_link_libraries(activehours_screenshot PRIVATE quillon_test_keywizard quillon_client_component
  quillon_resources Qt6::Widgets)
add_test(NAME activehours_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/activehours_screenshot.sh $<TARGET_FILE:activehours_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/activehours_screenshot.png)
set_tests_properties(activehours_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
