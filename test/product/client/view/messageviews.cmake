# The message browser, its list and folder tree against a scripted bus, each
# test with the English catalogue.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/messagebrowser_test.cpp
  LINKS quillon_client_view quillon_resources quillon_test_support Qt6::Widgets)
set_property(TEST messagebrowser_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
