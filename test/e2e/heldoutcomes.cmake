# A change of unknown outcome held by the record it changes, in one store for
# every window of the client: the next change of that record, whatever it is
# and from whichever window, looks it up first. End to end against the
# stand-in.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/heldoutcomes_e2e_test.cpp SHARDS 2
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime"
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources
    quillon_standin Qt6::Widgets)
