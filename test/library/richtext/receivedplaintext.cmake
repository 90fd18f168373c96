# The plain text a pane shows of a received body whose try failed.
quillon_gtest(receivedplaintext_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/receivedplaintext_test.cpp
  LINKS quillon_gui)
