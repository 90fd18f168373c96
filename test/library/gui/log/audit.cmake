# The audit events: the CEF line, each family of events, and the service
# router that emits them. One program, run as the client runs: its identity set
# and the English catalogue installed.
quillon_gtest(audit_tests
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

# The router with the events plugged in.
quillon_gtest(audit_router_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/auditmain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auditfixture.h
    ${CMAKE_CURRENT_LIST_DIR}/auditrouter_test.cpp
  LINKS quillon_client_component quillon_gui_log quillon_resources Qt6::Core PkgConfig::ACE)
