# The restore wizard and its pages, against a scripted server.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/restoredocumentwizard_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_wizard quillon_resources Qt6::Widgets)

# The restore wizard's document page on a real (virtual) display, with the
# demo's deleted documents and one document's revisions.
add_executable(restorewizard_screenshot ${CMAKE_CURRENT_LIST_DIR}/restorewizard_screenshot.cpp)
target_link_libraries(restorewizard_screenshot PRIVATE quillon_client_wizard quillon_screenshot_support quillon_resources Qt6::Test)
add_test(NAME restorewizard_screenshot
  COMMAND bash ${PROJECT_SOURCE_DIR}/test/product/client/view/console_screenshot.sh
    $<TARGET_FILE:restorewizard_screenshot> ${CMAKE_CURRENT_BINARY_DIR}/restorewizard_screenshot.png)
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set_tests_properties(restorewizard_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
