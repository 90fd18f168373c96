# The document views: the drop rules as a table, the panes, key items,
# countdown and web links as widgets, each test with the English catalogue.
quillon_gtest(droprules_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/droprules_test.cpp LINKS quillon_client_view)
foreach(documentviews_test panes_test keyitems_test sessionduration_test weblinks_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${documentviews_test}.cpp INPLACE_BODY_TRIES
    LINKS quillon_client_view quillon_resources Qt6::Widgets)
  set_property(TEST ${documentviews_test} APPEND PROPERTY ENVIRONMENT
    "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
endforeach()

# Real drags need a real (virtual) X display: the offscreen platform runs none.
quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/panedrags_test.cpp INPLACE_BODY_TRIES LINKS quillon_client_view quillon_resources)

# The countdown once more, with the address sanitizer: its close must never
# delete a window under a dialog that still runs on the window's stack.
add_executable(sessionduration_asan_test ${CMAKE_CURRENT_LIST_DIR}/sessionduration_test.cpp
  ${PROJECT_SOURCE_DIR}/product/client/view/sessionduration.cpp
  ${PROJECT_SOURCE_DIR}/library/gui/dialogopener.cpp
  ${PROJECT_SOURCE_DIR}/library/database/lib/clock.cpp
  ${PROJECT_SOURCE_DIR}/test/support/scopedclock.cpp
  ${PROJECT_SOURCE_DIR}/test/support/modaldriver.cpp
  ${PROJECT_SOURCE_DIR}/test/support/modaldriver.h)
set_target_properties(sessionduration_asan_test PROPERTIES AUTOMOC ON)
target_include_directories(sessionduration_asan_test PRIVATE ${PROJECT_SOURCE_DIR}/product/client/view
  ${PROJECT_SOURCE_DIR}/library/gui
  ${PROJECT_SOURCE_DIR}/library/database/lib ${PROJECT_SOURCE_DIR}/test/support)
target_compile_options(sessionduration_asan_test PRIVATE -fsanitize=address -fno-omit-frame-pointer -g)
target_link_options(sessionduration_asan_test PRIVATE -fsanitize=address)
target_link_libraries(sessionduration_asan_test PRIVATE Qt6::Widgets Qt6::Test Boost::boost)
add_test(NAME sessionduration_asan_test COMMAND sessionduration_asan_test)
set_tests_properties(sessionduration_asan_test PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")

# The document browser window over a scripted bus.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/documentbrowser_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_view quillon_resources Qt6::Widgets)
set_property(TEST documentbrowser_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# The session of the document editor window running out with each of its
# dialogs open.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/editorexpiry_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_view quillon_resources Qt6::Widgets)
set_property(TEST editorexpiry_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# The document editor window over a recording bus and a scripted exchanger.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/documenteditor_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_view quillon_resources Qt6::Widgets Qt6::PrintSupport)
set_property(TEST documenteditor_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# What of a record leaves through the clipboard or a drag, field by field.
quillon_gtest(copyrules_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/copyrules_test.cpp LINKS quillon_client_view)
