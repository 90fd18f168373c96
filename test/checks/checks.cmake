# Checks over the whole program: every text key the sources look up has its
# English text, the program starts cleanly against the stand-in server, and
# screenshots of the log-on dialog and the about box on an X display.

# The catalogue against the sources as they are when the test runs.
quillon_gtest(catalogue_check_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/textkeyscanner.cpp
          ${CMAKE_CURRENT_LIST_DIR}/textkeyscanner.h
          ${CMAKE_CURRENT_LIST_DIR}/textkeyscanner_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cataloguecheck_test.cpp
  LINKS quillon_resources Qt6::Core)
target_include_directories(catalogue_check_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
target_compile_definitions(catalogue_check_tests PRIVATE QUILLON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Every test program runs in the pinned locale and scale: this one, made as
# the others are, under a tester's German settings.
quillon_gtest(pinned_start_check_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pinnedstart_test.cpp
  LINKS Qt6::Core)

# The program and the stand-in server, each started as a process.
if(TARGET quillon-client AND TARGET quillon-standin-server)
  quillon_gtest(program_start_check_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/programstart_test.cpp
    LINKS Qt6::Core)
  target_compile_definitions(program_start_check_tests PRIVATE
    QUILLON_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUILLON_CLIENT_PROGRAM="$<TARGET_FILE:quillon-client>"
    STANDIN_PROGRAM="$<TARGET_FILE:quillon-standin-server>")
  add_dependencies(program_start_check_tests quillon-client quillon-standin-server)
endif()

# The screenshots need a real X display: the test runs on a virtual display of its own and is
# skipped, saying why, on a machine without it.
add_executable(dialogscreenshots_test ${CMAKE_CURRENT_LIST_DIR}/dialogscreenshots_test.cpp)
set_target_properties(dialogscreenshots_test PROPERTIES AUTOMOC ON)
target_link_libraries(dialogscreenshots_test PRIVATE
  quillon_gui quillon_core quillon_resources quillon_test_support Qt6::Widgets Qt6::Test)
target_compile_definitions(dialogscreenshots_test PRIVATE
  QUILLON_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}/screenshots")
add_test(NAME dialogscreenshots_test
  COMMAND sh -c "command -v Xvfb >/dev/null 2>&1 || { echo 'Xvfb is not installed: screenshot test skipped'; exit 77; }; ONXDISPLAY_PLATFORM=xcb exec ${PROJECT_SOURCE_DIR}/test/support/onxdisplay.sh 1280x1024x24 \"$0\" \"$@\""
          $<TARGET_FILE:dialogscreenshots_test>)
set_tests_properties(dialogscreenshots_test PROPERTIES
  SKIP_RETURN_CODE 77
  ENVIRONMENT "QT_QPA_PLATFORM=xcb")

# The picture check itself: each kind of fault fails it, a whole window
# passes, and the reference is written only on purpose.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/picturecheck_test.cpp LINKS Qt6::Widgets)
set_property(TEST picturecheck_test APPEND PROPERTY ENVIRONMENT
  "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/test/support/fonts.conf")

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(dialogscreenshots_test)
