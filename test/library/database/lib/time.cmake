quillon_gtest(database_time_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dbvalue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dbtimestamp_test.cpp
  LINKS quillon_database PkgConfig::ACE)
