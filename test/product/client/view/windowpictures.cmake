# Windows opened and closed over and over put no new pictures in the
# toolkit's pixmap cache.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/windowpictures_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_manager quillon_client_component quillon_client_view quillon_resources Qt6::Widgets)
set_property(TEST windowpictures_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
