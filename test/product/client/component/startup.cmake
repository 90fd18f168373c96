# The bus wiring, the service router, the start-up steps and the built-in
# resources, in one process.
quillon_gtest(client_bus_tests INPLACE_BODY_TRIES
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/startup_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/busprobe.h
    ${CMAKE_CURRENT_LIST_DIR}/messagecapture.h
    ${CMAKE_CURRENT_LIST_DIR}/applicationcomponent_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/servicerouter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startupsteps_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/catalogue_test.cpp
  LINKS quillon_client_component quillon_client_manager quillon_core quillon_resources
    Qt6::Widgets PkgConfig::ACE PkgConfig::HUNSPELL)

# The client program itself, started as a process.
if(TARGET quillon-client)
  add_library(quillon_openlog_probe MODULE ${CMAKE_CURRENT_LIST_DIR}/openlogprobe.cpp)
  target_link_libraries(quillon_openlog_probe PRIVATE ${CMAKE_DL_LIBS})
  add_library(quillon_clock_probe MODULE ${CMAKE_CURRENT_LIST_DIR}/clockprobe.cpp)
  target_link_libraries(quillon_clock_probe PRIVATE Qt6::Widgets ${CMAKE_DL_LIBS})

  quillon_gtest(client_startup_tests INPLACE_BODY_TRIES
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/startup_main.cpp
      ${CMAKE_CURRENT_LIST_DIR}/startupprocess_test.cpp
    LINKS quillon_client_component quillon_richtext Qt6::Widgets)
  target_compile_definitions(client_startup_tests PRIVATE
    QUILLON_CLIENT_PROGRAM="$<TARGET_FILE:quillon-client>"
    QUILLON_OPENLOG_PROBE="$<TARGET_FILE:quillon_openlog_probe>"
    QUILLON_CLOCK_PROBE="$<TARGET_FILE:quillon_clock_probe>")
  add_dependencies(client_startup_tests quillon-client quillon-bodytry quillon_openlog_probe quillon_clock_probe)
endif()
