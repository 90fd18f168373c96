# Received bodies tried in the helper process beside the client before their
# panes, chains and editors show them.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/bodytries_test.cpp INPLACE_BODY_TRIES SHARDS 2
  LINKS quillon_client_view quillon_resources Qt6::Widgets)
# The windows' own fixtures: the key fixtures' catalogue and a chain's window.
target_include_directories(bodytries_test PRIVATE "${PROJECT_SOURCE_DIR}/test/product/client/view")
add_dependencies(bodytries_test quillon-bodytry quillon-client)
target_compile_definitions(bodytries_test PRIVATE
  QUILLON_BODYTRY="$<TARGET_FILE:quillon-bodytry>"
  QUILLON_CLIENT_DIR="$<TARGET_FILE_DIR:quillon-client>")
set_property(TEST bodytries_test_0 bodytries_test_1 APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
