quillon_gtest(network_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/message_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messagedispatcher_test.cpp
  LINKS quillon_network OpenSSL::Crypto PkgConfig::ACE)
