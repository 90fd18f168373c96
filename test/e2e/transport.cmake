# The client's transport against the stand-in server, end to end on 127.0.0.1.
quillon_gtest(e2e_transport_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/transportfixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/transportfixture.h
    ${CMAKE_CURRENT_LIST_DIR}/transportsession_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/transportfaults_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auditfaults_test.cpp
  LINKS quillon_client_component quillon_standin quillon_network quillon_security Qt6::Widgets)
target_include_directories(e2e_transport_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
