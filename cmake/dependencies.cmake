# The third-party stack, all from Debian 12.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg StateMachine LinguistTools Test)
find_package(Protobuf REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS date_time regex)
find_package(SQLite3 REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ACE REQUIRED IMPORTED_TARGET ACE)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
# The X11 drag protocol's answers, which the toolkit does not pass on.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
# The fonts the toolkit may fall back to, and the characters they draw.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
if(EXISTS /usr/bin/python3 AND NOT Python3_EXECUTABLE)
  set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
include(GoogleTest)

set(CMAKE_AUTOMOC_PATH_PREFIX OFF)

# quillon_library(<target> [UNITY] [LINKS ...]): a static library of every
# source in the calling folder (not its sub-folders). UNITY compiles the
# sources ten to a unit: most of a source's compile time goes to the Qt, ACE
# and protobuf headers they all read, so a large folder builds several times
# as fast. Its sources then share one unit, so their file-local names (in an
# anonymous namespace or static) must differ from file to file.
# quillon_inplace_body_tries(<target>): the test program's panes lay received
# bodies out where they stand (test/support/inplacetries/inplacebodytries.cpp) instead of
# trying them in the helper process first. A program asks for it by name (or
# with INPLACE_BODY_TRIES below); any other runs the product's road, which
# looks for the helper beside its executable (quillon_body_try_helper).
function(quillon_inplace_body_tries target)
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/test/support/inplacetries/inplacebodytries.cpp")
  target_link_libraries(${target} PRIVATE quillon_gui)
endfunction()

# quillon_body_try_helper(<target>): the helper process beside the test
# program, where the product's road looks for it (a link, so that it is
# never stale). One link a folder, made by a target of its own, so that
# programs of one folder linked in parallel do not race to make it.
function(quillon_body_try_helper target)
  if(TARGET quillon-bodytry)
    get_target_property(folder ${target} BINARY_DIR)
    string(MAKE_C_IDENTIFIER "${folder}" id)
    set(link_target quillon_bodytry_link_${id})
    if(NOT TARGET ${link_target})
      add_custom_command(OUTPUT "${folder}/quillon-bodytry"
        COMMAND ${CMAKE_COMMAND} -E rm -f "${folder}/quillon-bodytry"
        COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:quillon-bodytry> "${folder}/quillon-bodytry"
        DEPENDS quillon-bodytry
        VERBATIM)
      add_custom_target(${link_target} DEPENDS "${folder}/quillon-bodytry")
    endif()
    add_dependencies(${target} ${link_target})
  endif()
endfunction()

# quillon_test_start(<target> <inplace>): what every test program gets: the
# locale and the scale pinned before main (test/support/pinnedstart), and
# received bodies tried in place when the program asked for it.
function(quillon_test_start target inplace)
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/test/support/pinnedstart/pinnedlocalestart.cpp")
  if(inplace)
    quillon_inplace_body_tries(${target})
  endif()
endfunction()

function(quillon_library target)
  cmake_parse_arguments(ARG "UNITY" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    # A folder whose classes are still to come.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
    return()
  endif()
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  if(ARG_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 10)
  endif()
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# quillon_gtest(<target> [INPLACE_BODY_TRIES] [SOURCES ...] LINKS ...): one
# GoogleTest program of the given sources (default: every *_test.cpp in the
# calling folder); each test case is registered with CTest.
# INPLACE_BODY_TRIES: see quillon_inplace_body_tries.
function(quillon_gtest target)
  cmake_parse_arguments(ARG "INPLACE_BODY_TRIES" "" "LINKS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} quillon_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  quillon_test_start(${target} "${ARG_INPLACE_BODY_TRIES}")
  if(QUILLON_SANITIZE)
    # Under the sanitizers a process costs far more to start and to end
    # (shadow memory, the leak check at exit) than most cases take to run, so
    # each program runs all its cases in one process; its output names the
    # case that failed.
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  # NO_PRETTY_VALUES: a case's name is its own, not the printed bytes of its
  # parameter, which hold addresses that change from run to run.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# quillon_qtest(<source.cpp> [INPLACE_BODY_TRIES] [SHARDS <n>]
#               [ENVIRONMENT <name=value>...] LINKS ...): one Qt Test program
# for a widget test.
# SHARDS: its test functions are shared out among n tests, <name>_0 to
# <name>_<n-1>, that run side by side: a long program stays well within its
# time-out on a slow or loaded machine, the sanitized build included.
# ENVIRONMENT: set for the program, besides the offscreen platform.
function(quillon_qtest source)
  cmake_parse_arguments(ARG "INPLACE_BODY_TRIES" "SHARDS" "LINKS;ENVIRONMENT" ${ARGN})
  get_filename_component(name "${source}" NAME_WE)
  # quietexit.cpp: at exit, the toolkit's threads are gone before the
  # sanitizers' leak check stops the world.
  add_executable(${name} "${source}" "${PROJECT_SOURCE_DIR}/test/support/quietexit.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} quillon_test_support Qt6::Test)
  quillon_test_start(${name} "${ARG_INPLACE_BODY_TRIES}")
  if(ARG_SHARDS)
    math(EXPR last_shard "${ARG_SHARDS} - 1")
    set(tests)
    foreach(shard RANGE ${last_shard})
      add_test(NAME ${name}_${shard}
        COMMAND sh ${PROJECT_SOURCE_DIR}/test/support/qtestshard.sh ${shard} ${ARG_SHARDS} $<TARGET_FILE:${name}>)
      list(APPEND tests ${name}_${shard})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
  endif()
  # QTEST_FUNCTION_TIMEOUT: the toolkit's own guard of one test function
  # (five minutes) would end a slow function on a loaded machine under the
  # sanitizers; CTest's time-out is the one hang guard.
  set_tests_properties(${tests} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=3600000;${ARG_ENVIRONMENT}")
endfunction()

# quillon_display_qtest(<source.cpp> [INPLACE_BODY_TRIES] LINKS ...): one Qt Test program that needs
# a real (virtual) X display, as drags do: it runs on a virtual display of its own, on the xcb
# platform, with its runtime folder beside its binary.
function(quillon_display_qtest source)
  cmake_parse_arguments(ARG "INPLACE_BODY_TRIES" "" "LINKS" ${ARGN})
  get_filename_component(name "${source}" NAME_WE)
  add_executable(${name} "${source}" "${PROJECT_SOURCE_DIR}/test/support/quietexit.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} quillon_test_support Qt6::Widgets Qt6::Test)
  quillon_test_start(${name} "${ARG_INPLACE_BODY_TRIES}")
  add_test(NAME ${name}
    COMMAND env ONXDISPLAY_PLATFORM=xcb ${PROJECT_SOURCE_DIR}/test/support/onxdisplay.sh 1920x1080x24
      $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime;QTEST_FUNCTION_TIMEOUT=3600000")
endfunction()

# quillon_test_folder(): a test folder shared by several groups of tests keeps one
# <group>.cmake file per group; this includes them all.
macro(quillon_test_folder)
  file(GLOB _quillon_parts CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cmake")
  foreach(_part IN LISTS _quillon_parts)
    include(${_part})
  endforeach()
endmacro()
