# Tests of the stand-in server itself, with client-side code of their own.
file(GLOB standin_test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/tests/*.cpp"
     "${CMAKE_CURRENT_LIST_DIR}/tests/*.h")
quillon_gtest(standin_tests SOURCES ${standin_test_sources}
  LINKS quillon_standin quillon_security quillon_data OpenSSL::Crypto)
target_include_directories(standin_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}/tests")
target_compile_definitions(standin_tests PRIVATE
  STANDIN_PROGRAM="$<TARGET_FILE:quillon-standin-server>")
add_dependencies(standin_tests quillon-standin-server)
