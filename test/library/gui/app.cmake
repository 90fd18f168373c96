# The application object's event delivery.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/abstractapplication_test.cpp LINKS quillon_gui Qt6::Widgets)
