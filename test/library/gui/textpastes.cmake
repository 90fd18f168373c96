# Content another program offers an editor, by the clipboard, the X11
# selection (a middle click) and a drop, on a real (virtual) X display.
quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/textpastes_test.cpp
  LINKS quillon_test_editor quillon_resources Qt6::Widgets Qt6::PrintSupport)
