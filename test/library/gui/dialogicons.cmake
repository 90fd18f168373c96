# Toolkit dialogs that come and go share the style's standard icons.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/sharediconstyle_test.cpp
  LINKS quillon_gui Qt6::Widgets Qt6::PrintSupport)
