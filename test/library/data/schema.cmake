# The wire schema: golden bytes, parsing, the schema rules and the meta-types.
quillon_gtest(schema_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/wireformat_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/parsing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/schemarules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metatypes_test.cpp
  LINKS quillon_data)
target_compile_definitions(schema_tests PRIVATE
  QUILLON_SCHEMA_DIR="${PROJECT_SOURCE_DIR}/library/data")
