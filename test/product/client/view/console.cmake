# The console window, its log-on and log-off. The log-on tests talk to the
# stand-in server on 127.0.0.1; all of them read the English catalogue.
foreach(console_test consoleview_test consolelogon_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${console_test}.cpp INPLACE_BODY_TRIES
    LINKS quillon_client_view quillon_resources quillon_standin Qt6::Widgets)
  set_property(TEST ${console_test} APPEND PROPERTY ENVIRONMENT
    "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
endforeach()
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The console on a real (virtual) display: a picture of it logged on, with
# View Log on and a success and a failure line.
# What every screenshot program shares: the command line, the picture check and
# a console logged on to the seeded stand-in.
add_library(quillon_screenshot_support STATIC ${CMAKE_CURRENT_LIST_DIR}/screenshotprogram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screenshotprogram.h)
target_include_directories(quillon_screenshot_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quillon_screenshot_support PUBLIC quillon_client_view
  quillon_standin quillon_test_support Qt6::Widgets)
add_executable(console_screenshot ${CMAKE_CURRENT_LIST_DIR}/console_screenshot.cpp)
# The resources are object files: each program links them itself.
target_link_libraries(console_screenshot PRIVATE quillon_screenshot_support quillon_resources)
add_test(NAME console_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/console_screenshot.sh $<TARGET_FILE:console_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/console_screenshot.png)
set_tests_properties(console_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# Every dialog and every wizard page at its smallest size, in one process,
# through the picture check.
add_executable(dialogpictures_screenshot ${CMAKE_CURRENT_LIST_DIR}/dialogpictures_screenshot.cpp)
target_link_libraries(dialogpictures_screenshot PRIVATE quillon_screenshot_support quillon_resources Qt6::Test)
add_test(NAME dialogpictures_screenshot
  COMMAND bash ${PROJECT_SOURCE_DIR}/test/support/onxdisplay.sh 1280x1024x24
    $<TARGET_FILE:dialogpictures_screenshot> ${CMAKE_CURRENT_BINARY_DIR}/dialogpictures)
set_tests_properties(dialogpictures_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(dialogpictures_screenshot)
