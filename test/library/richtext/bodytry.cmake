# How the client judges what the process that tried a body said and how it
# ended.
quillon_gtest(processbodytry_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/processbodytry_test.cpp
  LINKS quillon_gui Qt6::Core)
