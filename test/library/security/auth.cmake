quillon_gtest(auth_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/authenticationcontext_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clientauthenticationcontext_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logonreplybuilder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logonreplybuilder.h
  LINKS quillon_security quillon_data OpenSSL::Crypto Qt6::Core)
target_compile_definitions(auth_tests PRIVATE QUILLON_TEST_KEY_DIR="${PROJECT_SOURCE_DIR}/test/server/keys")
