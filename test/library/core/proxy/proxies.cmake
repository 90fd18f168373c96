quillon_gtest(proxies_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/keyreader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/securitydescriptorwriter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/userreader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messagereader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messagewriter_test.cpp
  LINKS quillon_proxy PkgConfig::ACE)
