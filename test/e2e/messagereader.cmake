# The message reader end to end: the demo user and Ada answer one another
# along a chain through the real browser, reader and editor.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/messagereader_e2e_test.cpp
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources
    quillon_standin Qt6::Widgets)
set_property(TEST messagereader_e2e_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
