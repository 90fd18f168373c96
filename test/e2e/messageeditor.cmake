# The message editor end to end: written with the pickers, keys given by the
# key check, read, opened and answered by its recipients, against the stand-in.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/messageeditor_e2e_test.cpp
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_client_wizard
    quillon_resources quillon_standin Qt6::Widgets)
set_property(TEST messageeditor_e2e_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
