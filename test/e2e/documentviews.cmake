# The document views end to end on a real (virtual) X display, which the drags
# need: browsers on the browser template against the stand-in server.
add_library(quillon_documentviews_e2e STATIC ${CMAKE_CURRENT_LIST_DIR}/testdocumentbrowser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/testdocumentbrowser.h)
set_target_properties(quillon_documentviews_e2e PROPERTIES AUTOMOC ON)
target_include_directories(quillon_documentviews_e2e PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quillon_documentviews_e2e PUBLIC quillon_client_view)

quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/documentviews_e2e_test.cpp
  LINKS quillon_documentviews_e2e quillon_client_view quillon_client_component quillon_client_manager
    quillon_resources quillon_standin)

# The picture of a document browser with both panes full and the link dock.
add_executable(documentbrowser_screenshot ${CMAKE_CURRENT_LIST_DIR}/documentbrowser_screenshot.cpp)
target_link_libraries(documentbrowser_screenshot PRIVATE quillon_documentviews_e2e quillon_client_view
  quillon_client_component quillon_resources quillon_standin quillon_test_support Qt6::Widgets Qt6::Test)
add_test(NAME documentbrowser_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/documentbrowser_screenshot.sh $<TARGET_FILE:documentbrowser_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/documentbrowser_screenshot.png)
set_tests_properties(documentbrowser_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# The program's own document browser and editor against the stand-in, as a
# new user works with them.
quillon_display_qtest(${CMAKE_CURRENT_LIST_DIR}/documentwindows_e2e_test.cpp
  LINKS quillon_client_view quillon_client_component quillon_client_manager quillon_resources quillon_standin)
target_include_directories(documentwindows_e2e_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# The picture of the program's browser with a folder open beside an editor
# with its link dock.
add_executable(documentwindows_screenshot ${CMAKE_CURRENT_LIST_DIR}/documentwindows_screenshot.cpp)
target_link_libraries(documentwindows_screenshot PRIVATE quillon_client_view quillon_client_component
  quillon_resources quillon_standin quillon_test_support Qt6::Widgets Qt6::Test)
add_test(NAME documentwindows_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/documentwindows_screenshot.sh $<TARGET_FILE:documentwindows_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/documentwindows_screenshot.png)
set_tests_properties(documentwindows_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(documentbrowser_screenshot)

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(documentwindows_screenshot)
