# The key and account wizards end to end: logged on through the console
# against the stand-in server, keys created from a document keyring, the
# password reset from the console.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/accountwizards_e2e_test.cpp
  LINKS quillon_client_view quillon_client_wizard quillon_client_component quillon_client_manager quillon_resources
    quillon_standin
    Qt6::Widgets)
set_property(TEST accountwizards_e2e_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
