# The message browser end to end, against the stand-in server, on a real
# (virtual) X display, which the drags need.
add_executable(messageviews_e2e_test ${CMAKE_CURRENT_LIST_DIR}/messageviews_e2e_test.cpp)
set_target_properties(messageviews_e2e_test PROPERTIES AUTOMOC ON)
target_link_libraries(messageviews_e2e_test PRIVATE quillon_client_view quillon_client_component
  quillon_client_manager quillon_resources quillon_standin quillon_test_support Qt6::Widgets Qt6::Test)
add_test(NAME messageviews_e2e_test
  COMMAND env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24"
    $<TARGET_FILE:messageviews_e2e_test>)
set_tests_properties(messageviews_e2e_test PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
