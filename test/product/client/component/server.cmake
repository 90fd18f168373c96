quillon_gtest(server_component_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/servercomponent_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logonrequest_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scriptedpeer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scriptedpeer.h
    ${PROJECT_SOURCE_DIR}/test/library/security/logonreplybuilder.cpp
    ${PROJECT_SOURCE_DIR}/test/library/security/logonreplybuilder.h
  LINKS quillon_client_component OpenSSL::Crypto Qt6::Widgets)
target_include_directories(server_component_tests PRIVATE ${PROJECT_SOURCE_DIR}/test/library/security)
target_compile_definitions(server_component_tests PRIVATE QUILLON_TEST_KEY_DIR="${PROJECT_SOURCE_DIR}/test/server/keys")
