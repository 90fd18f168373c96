# The key views: the keyring windows, the key listing windows and their trees,
# and the message formatting functions. The listing and formatting tests talk
# to the stand-in server on 127.0.0.1; all of them read the English catalogue.
foreach(key_test keytrees_test keyrings_test keylistings_test messagefunctions_test messageviewer_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${key_test}.cpp INPLACE_BODY_TRIES
    LINKS quillon_client_view quillon_resources quillon_standin Qt6::Widgets)
  set_property(TEST ${key_test} APPEND PROPERTY ENVIRONMENT
    "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
endforeach()

# The create-key wizards as the keyrings run them, their pages' queries
# answered by the scripted exchanger.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/keyringwizards_test.cpp
  LINKS quillon_client_view quillon_test_keywizard quillon_resources Qt6::Widgets)
set_property(TEST keyringwizards_test APPEND PROPERTY ENVIRONMENT
  "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# The document keyring on a real (virtual) display: two keys, permissions and
# days unfolded, one key modified.
add_executable(keyring_screenshot ${CMAKE_CURRENT_LIST_DIR}/keyring_screenshot.cpp)
target_link_libraries(keyring_screenshot PRIVATE quillon_client_view quillon_resources
  quillon_test_support Qt6::Widgets)
add_test(NAME keyring_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/keyring_screenshot.sh $<TARGET_FILE:keyring_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/keyring_screenshot.png)
set_tests_properties(keyring_screenshot PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
