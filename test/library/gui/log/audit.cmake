# The audit events: the CEF line, each family of events, and the service
# router that emits them. One program, run as the client runs: its identity set
# and the English catalogue installed.
quillon_gtest(audit_tests INPLACE_BODY_TRIES
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/auditmain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auditfixture.h
    ${CMAKE_CURRENT_LIST_DIR}/cefline_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clientevents_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/localactions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logonevents_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/deleteevents_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/insertevents_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selectevents_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/updateevents_test.cpp
  LINKS quillon_gui_log quillon_resources Qt6::Core PkgConfig::ACE)

# The router with the events plugged in. The program's router, its bus link
# and the events it plugs in are built in from their sources: linking the
# program's component library would bring every window of the program into
# the sanitized build, which runs none of them.
set(audit_router_sources servicerouter.cpp servicerouter.h buslink.cpp buslink.h auditevents.cpp auditevents.h)
list(TRANSFORM audit_router_sources PREPEND "${PROJECT_SOURCE_DIR}/product/client/component/")
quillon_gtest(audit_router_tests INPLACE_BODY_TRIES
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/auditmain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auditfixture.h
    ${CMAKE_CURRENT_LIST_DIR}/auditrouter_test.cpp
    ${audit_router_sources}
  LINKS quillon_component quillon_gui_log quillon_resources Qt6::Core PkgConfig::ACE)
target_include_directories(audit_router_tests PRIVATE "${PROJECT_SOURCE_DIR}/product/client/component")
