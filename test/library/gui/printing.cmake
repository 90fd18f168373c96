# The gate that keeps prints from going to a file an export would not write.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/printfilegate_test.cpp
  LINKS quillon_gui Qt6::Widgets Qt6::PrintSupport)
