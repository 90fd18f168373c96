quillon_gtest(bus_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bustypes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/abstractviewmanager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/requestmark_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/busrecorder.h
  LINKS quillon_component Qt6::Core)
