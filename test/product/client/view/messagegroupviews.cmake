# The message and user-group views: the user-group browser against the
# stand-in server on 127.0.0.1, reading the English catalogue.
foreach(view_test usergroupbrowser_test messagereadermixin_test messageeditor_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${view_test}.cpp
    LINKS quillon_client_view quillon_resources quillon_standin quillon_test_support Qt6::Widgets)
  set_property(TEST ${view_test} APPEND PROPERTY ENVIRONMENT
    "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
endforeach()
