# The message browser, its list and folder tree against a scripted bus, each
# test with the English catalogue.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/messagebrowser_test.cpp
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
add_executable(messagedrags_test ${CMAKE_CURRENT_LIST_DIR}/messagedrags_test.cpp)
set_target_properties(messagedrags_test PROPERTIES AUTOMOC ON)
target_link_libraries(messagedrags_test PRIVATE quillon_client_view quillon_resources quillon_test_support
  Qt6::Widgets Qt6::Test)
add_test(NAME messagedrags_test
  COMMAND env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24"
    $<TARGET_FILE:messagedrags_test>)
set_tests_properties(messagedrags_test PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
