quillon_gtest(proxy_key_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/documentkeyreader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folderkeyreader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/groupkeyreader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documentkeywriter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folderkeywriter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyvalidator_test.cpp
  LINKS quillon_proxy quillon_core quillon_database quillon_data PkgConfig::ACE)
