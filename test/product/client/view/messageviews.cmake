# The message browser, its list and folder tree against a scripted bus, each
# test with the English catalogue.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/messagebrowser_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_view quillon_resources quillon_test_support Qt6::Widgets)
set_property(TEST messagebrowser_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# The message browser on a real (virtual) display, filled from the stand-in.
add_executable(messagebrowser_screenshot ${CMAKE_CURRENT_LIST_DIR}/messagebrowser_screenshot.cpp)
target_link_libraries(messagebrowser_screenshot PRIVATE quillon_client_view quillon_resources quillon_standin
  quillon_test_support Qt6::Widgets)
add_test(NAME messagebrowser_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/messagebrowser_screenshot.sh $<TARGET_FILE:messagebrowser_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/messagebrowser_screenshot.png)
set_tests_properties(messagebrowser_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# Real drags of messages between two browsers on a real (virtual) X display.
quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/messagedrags_test.cpp INPLACE_BODY_TRIES LINKS quillon_client_view quillon_resources)

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(messagebrowser_screenshot)
