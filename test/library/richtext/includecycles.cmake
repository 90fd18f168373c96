# The library's units include one another without a cycle, read from the
# sources as they are when the test runs.
quillon_gtest(richtext_include_cycle_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/includecycles_test.cpp
  LINKS Qt6::Core)
target_compile_definitions(richtext_include_cycle_tests PRIVATE QUILLON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
