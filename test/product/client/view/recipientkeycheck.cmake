# Send's key check of attached documents under each way a look-up can fail.
quillon_gtest(recipientkeycheck_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/recipientkeycheck_test.cpp
  LINKS quillon_client_view)
