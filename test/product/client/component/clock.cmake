quillon_gtest(clock_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/clock_test.cpp
  LINKS quillon_client_component quillon_component Qt6::Core)
