# The document editor's tools end to end: spell check with the user's stored
# words and log-off, tables, column widths and pictures through the search
# path, against the stand-in server.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/editortools_e2e_test.cpp
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources
    quillon_standin quillon_test_editor Qt6::Widgets)
set_property(TEST editortools_e2e_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
