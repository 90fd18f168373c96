# The text panes that the toolkit's own classes show (the console's log, the
# text dialog, a wizard page's text) on a real (virtual) X display, where the
# toolkit runs the X11 mouse selection.
quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/plaintextpanes_test.cpp
  LINKS quillon_client_view quillon_client_wizard quillon_resources Qt6::Widgets)
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
