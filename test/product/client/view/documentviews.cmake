# The document views: the drop rules as a table, the panes, key items,
# countdown and web links as widgets, each test with the English catalogue.
quillon_gtest(droprules_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/droprules_test.cpp LINKS quillon_client_view)
foreach(documentviews_test panes_test keyitems_test sessionduration_test weblinks_test)
  if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/${documentviews_test}.cpp")
    quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${documentviews_test}.cpp
      LINKS quillon_client_view quillon_resources Qt6::Widgets)
    set_property(TEST ${documentviews_test} APPEND PROPERTY ENVIRONMENT
      "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
  endif()
endforeach()

# Real drags need a real (virtual) X display: the offscreen platform runs none.
add_executable(panedrags_test ${CMAKE_CURRENT_LIST_DIR}/panedrags_test.cpp)
set_target_properties(panedrags_test PROPERTIES AUTOMOC ON)
target_link_libraries(panedrags_test PRIVATE quillon_client_view quillon_resources quillon_test_support
  Qt6::Widgets Qt6::Test)
add_test(NAME panedrags_test
  COMMAND env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24"
    $<TARGET_FILE:panedrags_test>)
set_tests_properties(panedrags_test PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
