# The console end to end: the whole client bus against the stand-in server,
# with the dialogs driven as a user drives them.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/console_e2e_test.cpp
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources
    quillon_standin Qt6::Widgets)
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set_property(TEST console_e2e_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
