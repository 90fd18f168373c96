# The editor panes' roads end to end: the client bus against the stand-in
# server, the small editor window of the tests on it, on a real (virtual) X
# display for the drag, the mouse selection and the middle click. Skipped,
# saying why, on a machine without Xvfb.
add_executable(richtext_e2e_test ${CMAKE_CURRENT_LIST_DIR}/richtext_e2e_test.cpp
  ${PROJECT_SOURCE_DIR}/test/support/quietexit.cpp)
set_target_properties(richtext_e2e_test PROPERTIES AUTOMOC ON)
target_link_libraries(richtext_e2e_test PRIVATE quillon_client_view quillon_client_component
  quillon_client_manager quillon_resources quillon_standin quillon_test_editor quillon_test_support
  Qt6::Widgets Qt6::Test)
add_test(NAME richtext_e2e_test
  COMMAND sh -c "command -v Xvfb >/dev/null 2>&1 || { echo 'Xvfb is not installed: test skipped'; exit 77; }; ONXDISPLAY_PLATFORM=xcb exec ${PROJECT_SOURCE_DIR}/test/support/onxdisplay.sh 1280x1024x24 \"$0\" \"$@\""
          $<TARGET_FILE:richtext_e2e_test>)
set_tests_properties(richtext_e2e_test PROPERTIES
  SKIP_RETURN_CODE 77
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(richtext_e2e_test)
