quillon_gtest(services_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/services_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mode_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/networksettings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/waitcursor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp
  LINKS quillon_core Qt6::Widgets PkgConfig::ACE)
