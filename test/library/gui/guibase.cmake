# The window, pane and dialog bases of the GUI foundation.

foreach(guibase_test abstractviewwindow_test guidialogs_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${guibase_test}.cpp INPLACE_BODY_TRIES
    LINKS quillon_gui quillon_resources Qt6::Widgets)
endforeach()

# A licence text of the tests' own, so that the about box has something to show.
qt_add_resources(abstractviewwindow_test guibase_licence_fixture
  PREFIX /
  BASE "${CMAKE_CURRENT_LIST_DIR}/fixtures"
  FILES "${CMAKE_CURRENT_LIST_DIR}/fixtures/resources/license.txt")

# Without any licence resource the about box shows nothing.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/aboutboxwithoutlicence_test.cpp
  LINKS quillon_gui Qt6::Widgets)

quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/panewidgets_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_gui quillon_data Qt6::Widgets)

# Message boxes that show what users wrote.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/plainmessagebox_test.cpp LINKS quillon_gui Qt6::Widgets)
