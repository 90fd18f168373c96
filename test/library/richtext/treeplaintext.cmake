# A body's text as paragraphs, where its markup cannot be shown.
quillon_gtest(treeplaintext_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/treeplaintext_test.cpp
  LINKS quillon_richtext)
