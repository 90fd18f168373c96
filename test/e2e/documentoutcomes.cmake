# What the document browser shows when a change or a listing fails against the
# stand-in server: refused, unanswered, unreadable.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/documentoutcomes_e2e_test.cpp SHARDS 3
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime"
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources
    quillon_standin Qt6::Widgets)
target_include_directories(documentoutcomes_e2e_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
