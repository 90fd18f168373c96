# The message browser under a silent, a garbling and a refusing server, end
# to end against the stand-in: what it says, shows and keeps.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/messageoutcomes_e2e_test.cpp SHARDS 4
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime"
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources
    quillon_standin Qt6::Widgets)
