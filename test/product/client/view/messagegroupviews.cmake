# The message and user-group views: the user-group browser against the
# stand-in server on 127.0.0.1, reading the English catalogue.
foreach(view_test usergroupbrowser_test messagereadermixin_test messageeditor_test messagereader_test
    listingpanes_test
    messageeditoraddressees_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${view_test}.cpp INPLACE_BODY_TRIES
    LINKS quillon_client_view quillon_resources quillon_standin quillon_test_support Qt6::Widgets)
  set_property(TEST ${view_test} APPEND PROPERTY ENVIRONMENT
    "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
endforeach()

# The message editor on a real (virtual) display: recipients, body and the
# parent chain.
add_executable(messageeditor_screenshot ${CMAKE_CURRENT_LIST_DIR}/messageeditor_screenshot.cpp)
target_link_libraries(messageeditor_screenshot PRIVATE quillon_client_view quillon_resources
  quillon_test_support Qt6::Widgets)
add_test(NAME messageeditor_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/messageeditor_screenshot.sh $<TARGET_FILE:messageeditor_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/messageeditor_screenshot.png)
set_tests_properties(messageeditor_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# The message reader on a real (virtual) display: the addressee tool bar with
# an attachment, and the message with its chain.
add_executable(messagereader_screenshot ${CMAKE_CURRENT_LIST_DIR}/messagereader_screenshot.cpp)
target_link_libraries(messagereader_screenshot PRIVATE quillon_client_view quillon_resources
  quillon_test_support Qt6::Widgets)
add_test(NAME messagereader_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/messageeditor_screenshot.sh $<TARGET_FILE:messagereader_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/messagereader_screenshot.png)
set_tests_properties(messagereader_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# The message editor's recipient bookkeeping, without widgets.
quillon_gtest(messagerecipients_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/messagerecipients_test.cpp
  LINKS quillon_client_view)

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(messageeditor_screenshot)

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(messagereader_screenshot)

# The member list's records, counted in heap blocks: the test program
# replaces operator new and delete (testing_support::AllocationWatch).
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/usergroupmemberrecords_test.cpp
  LINKS quillon_client_view quillon_resources quillon_standin quillon_test_support Qt6::Widgets)
target_sources(usergroupmemberrecords_test PRIVATE
  ${PROJECT_SOURCE_DIR}/test/support/allocationwatch/allocationwatch.cpp
  ${PROJECT_SOURCE_DIR}/test/support/allocationwatch/allocationwatch.h)
target_include_directories(usergroupmemberrecords_test PRIVATE ${PROJECT_SOURCE_DIR}/test/support/allocationwatch)
set_property(TEST usergroupmemberrecords_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
