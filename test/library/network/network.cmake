quillon_gtest(network_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/message_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messagedispatcher_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/largestallocation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/largestallocation.h
  LINKS quillon_network OpenSSL::Crypto PkgConfig::ACE)
