# Drags out of the rich-text panes on a real (virtual) X display, where the
# toolkit runs drags: what a target is offered and which drags are reported.
quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/textdrags_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_test_editor quillon_resources Qt6::Widgets Qt6::PrintSupport)
