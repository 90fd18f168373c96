# Received and pasted HTML bounded before layout, judged by the toolkit's own parse.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/htmlbounds_test.cpp INPLACE_BODY_TRIES SHARDS 5 LINKS quillon_test_editor Qt6::Widgets)
quillon_gtest(htmlrebuild_property_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/htmlrebuild_property_test.cpp
  LINKS quillon_test_editor Qt6::Widgets)
