quillon_gtest(network_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/message_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messagedispatcher_test.cpp
    ${PROJECT_SOURCE_DIR}/test/support/allocationwatch/allocationwatch.cpp
    ${PROJECT_SOURCE_DIR}/test/support/allocationwatch/allocationwatch.h
  LINKS quillon_network OpenSSL::Crypto PkgConfig::ACE)
# The watch replaces operator new and delete: only the programs that count
# take it, never the shared test library.
target_include_directories(network_tests PRIVATE ${PROJECT_SOURCE_DIR}/test/support/allocationwatch)
