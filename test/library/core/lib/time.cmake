quillon_gtest(core_time_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/zonetable_environment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zonetablefile_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timezonedatabase_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timezone_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wallclocktime_test.cpp
  LINKS quillon_core PkgConfig::ACE Qt6::Core)
add_dependencies(core_time_tests quillon_zone_table)
# The table the build generates from the system's tzdata.
target_compile_definitions(core_time_tests PRIVATE
  QUILLON_ZONE_TABLE_FILE="${CMAKE_BINARY_DIR}/resources/resource.tmz")
