# What received rich text may load, in the document editor and the chain pane.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/richtextloading_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_view quillon_resources Qt6::Widgets)
set_property(TEST richtextloading_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
