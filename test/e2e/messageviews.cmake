# The message browser end to end, against the stand-in server, on a real
# (virtual) X display, which the drags need.
quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/messageviews_e2e_test.cpp
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources quillon_standin)
