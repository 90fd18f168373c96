# The work the window thread does over received text, counted: font family
# lists, the clusters the pre-scan lets through, the plain text of a body.
quillon_gtest(receivedtextwork_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/receivedtextwork_test.cpp
  LINKS quillon_gui)
