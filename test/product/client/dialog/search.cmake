# The search dialogs and their criteria, against a scripted server.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/documentmessagesearch_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_dialog quillon_resources Qt6::Widgets)

# The folder document search dialog on a real (virtual) display: three
# criteria rows and the documents found.
add_executable(searchdialog_screenshot ${CMAKE_CURRENT_LIST_DIR}/searchdialog_screenshot.cpp)
target_link_libraries(searchdialog_screenshot PRIVATE quillon_client_dialog quillon_screenshot_support quillon_resources)
add_test(NAME searchdialog_screenshot
  COMMAND bash ${PROJECT_SOURCE_DIR}/test/product/client/view/console_screenshot.sh
    $<TARGET_FILE:searchdialog_screenshot> ${CMAKE_CURRENT_BINARY_DIR}/searchdialog_screenshot.png)
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set_tests_properties(searchdialog_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
