# The dialogs that create documents and folders and add web links.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/createdialogs_test.cpp
  LINKS quillon_client_dialog quillon_resources Qt6::Widgets)
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set_property(TEST createdialogs_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# The dialog that gives a new message its subject and permissions.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/createmessagedialog_test.cpp
  LINKS quillon_client_dialog quillon_resources Qt6::Widgets)
set_property(TEST createmessagedialog_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
