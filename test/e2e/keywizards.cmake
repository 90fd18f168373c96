# The key wizard pages end to end: logged on through the console against the
# stand-in server, hosted by the test wizard, walked with the keyboard.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/keywizards_e2e_test.cpp
  LINKS quillon_test_keywizard quillon_client_view quillon_client_component quillon_client_manager
    quillon_resources quillon_standin Qt6::Widgets)
set_property(TEST keywizards_e2e_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
