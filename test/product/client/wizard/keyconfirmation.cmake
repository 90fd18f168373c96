# The document-key confirmation page on a real (virtual) display: a red
# warning and two users.
add_executable(keyconfirmation_screenshot ${CMAKE_CURRENT_LIST_DIR}/keyconfirmation_screenshot.cpp)
target_link_libraries(keyconfirmation_screenshot PRIVATE quillon_test_keywizard quillon_resources Qt6::Widgets)
add_test(NAME keyconfirmation_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/keyconfirmation_screenshot.sh $<TARGET_FILE:keyconfirmation_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/keyconfirmation_screenshot.png)
set_tests_properties(keyconfirmation_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
