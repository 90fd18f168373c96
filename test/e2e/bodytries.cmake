# A received body the pre-scan cannot vouch for, tried in the helper process
# beside the client, from the browser's preview and the reader.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/bodytries_e2e_test.cpp
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources
    quillon_standin Qt6::Widgets)
add_dependencies(bodytries_e2e_test quillon-bodytry)
target_compile_definitions(bodytries_e2e_test PRIVATE
  QUILLON_BODYTRY="$<TARGET_FILE:quillon-bodytry>"
  QUILLON_PICTURE_OUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
set_property(TEST bodytries_e2e_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
