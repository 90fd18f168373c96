# The application object's event delivery.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/abstractapplication_test.cpp INPLACE_BODY_TRIES LINKS quillon_gui Qt6::Widgets)
