# The growth test of the window thread's steps over received and pasted
# markup: instructions counted by callgrind, so valgrind runs it, and the
# program reads valgrind's header. Valgrind cannot run a sanitized program:
# that build leaves the test out. The constructs are shared out among
# several tests that run side by side.
if(NOT QUILLON_SANITIZE)
  find_program(QUILLON_VALGRIND valgrind)
  find_path(QUILLON_CALLGRIND_INCLUDE valgrind/callgrind.h)
  set(growth_shards 12)
  math(EXPR last_shard "${growth_shards} - 1")
  if(QUILLON_VALGRIND AND QUILLON_CALLGRIND_INCLUDE)
    add_executable(richtextgrowth_tests ${CMAKE_CURRENT_LIST_DIR}/richtextgrowth_test.cpp)
    target_include_directories(richtextgrowth_tests PRIVATE "${QUILLON_CALLGRIND_INCLUDE}")
    target_link_libraries(richtextgrowth_tests PRIVATE
      quillon_client_view quillon_gui quillon_richtext quillon_test_support Qt6::Gui GTest::gtest)
    quillon_test_start(richtextgrowth_tests OFF)
  endif()
  foreach(shard RANGE ${last_shard})
    set(name richtextgrowth_test_${shard})
    set(dumps "${CMAKE_CURRENT_BINARY_DIR}/growth/${shard}")
    if(TARGET richtextgrowth_tests)
      add_test(NAME ${name}
        COMMAND sh -c "rm -rf \"$0\" && mkdir -p \"$0\" && exec \"$@\"" "${dumps}"
          ${QUILLON_VALGRIND} --tool=callgrind --instr-atstart=no --callgrind-out-file=${dumps}/growth.out
          $<TARGET_FILE:richtextgrowth_tests>)
    else()
      add_test(NAME ${name} COMMAND sh -c "echo 'valgrind is not installed: growth test skipped'; exit 77")
    endif()
    set_tests_properties(${name} PROPERTIES
      LABELS growth
      SKIP_RETURN_CODE 77
      # A hang guard: each takes one and a half to four minutes.
      TIMEOUT 900
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_HASH_SEED=0;GTEST_TOTAL_SHARDS=${growth_shards};GTEST_SHARD_INDEX=${shard};QUILLON_GROWTH_DUMPS=${dumps}/growth.out;FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/test/support/fonts.conf")
  endforeach()
endif()
