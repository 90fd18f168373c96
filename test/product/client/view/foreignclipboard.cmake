# The clipboard read by another program on a real (virtual) X display: the
# test starts itself a second time as that program.
quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/foreignclipboard_test.cpp INPLACE_BODY_TRIES LINKS quillon_client_view quillon_resources)
