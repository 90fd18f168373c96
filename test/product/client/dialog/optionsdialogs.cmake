# The options dialogs of the document editor and the message browser.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/optionsdialogs_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_dialog quillon_resources Qt6::Widgets)
set_property(TEST optionsdialogs_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
