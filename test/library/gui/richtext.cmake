# The rich-text panes, the editor-window base and find and replace. The small
# editor window of the tests stands in for the editor template and the
# document editor; the end-to-end and screenshot tests use it too.
add_library(quillon_test_editor STATIC
  ${CMAKE_CURRENT_LIST_DIR}/editor/testeditorview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor/testeditorview.h
  ${CMAKE_CURRENT_LIST_DIR}/editor/scriptedchoosers.h
  ${CMAKE_CURRENT_LIST_DIR}/editor/testdocumenteditorview.h
  ${CMAKE_CURRENT_LIST_DIR}/editor/editoraction.h
  ${CMAKE_CURRENT_LIST_DIR}/editor/textselection.h
  ${CMAKE_CURRENT_LIST_DIR}/editor/judgedtries.h)
set_target_properties(quillon_test_editor PROPERTIES AUTOMOC ON)
target_include_directories(quillon_test_editor PUBLIC ${CMAKE_CURRENT_LIST_DIR}/editor)
target_link_libraries(quillon_test_editor PUBLIC quillon_gui quillon_data Qt6::Widgets Qt6::PrintSupport)

foreach(richtext_test textpanes_test texteditorview_test searchdialogs_test)
  set(shards)
  if(richtext_test STREQUAL "textpanes_test")
    # Long under the sanitizers: printing tall bodies.
    set(shards SHARDS 3)
  endif()
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${richtext_test}.cpp INPLACE_BODY_TRIES ${shards}
    LINKS quillon_test_editor quillon_resources Qt6::Widgets Qt6::PrintSupport)
endforeach()

# The editor window on a real (virtual) display: menus, the standard and
# formatting tool bars and some formatted text.
add_executable(richtext_screenshot ${CMAKE_CURRENT_LIST_DIR}/richtext_screenshot.cpp)
target_link_libraries(richtext_screenshot PRIVATE quillon_test_editor quillon_resources
  quillon_test_support Qt6::Widgets Qt6::Test)
add_test(NAME richtext_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/richtext_screenshot.sh $<TARGET_FILE:richtext_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/richtext_screenshot.png)
set_tests_properties(richtext_screenshot PROPERTIES
  SKIP_RETURN_CODE 77
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The icon tool bar on a small icon library of the test's own.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/icontoolbar_test.cpp INPLACE_BODY_TRIES LINKS quillon_gui Qt6::Widgets Qt6::Svg)
qt_add_resources(icontoolbar_test icontoolbar_fixture
  PREFIX /
  BASE "${CMAKE_CURRENT_LIST_DIR}/fixtures/icons"
  FILES
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/24px/ic_alpha_24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/24px/ic_beta_24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/24px/ic_gamma_24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/24px/ic_delta_24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/24px/ic_epsilon_24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/24px/ic_zeta_24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/18px/ic_alpha_18px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/18px/ic_eta_18px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/18px/ic_theta_18px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/48px/ic_alpha_48px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/48px/ic_iota_48px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/action/svg/production/48px/ic_kappa_48px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/device/svg/production/24px/ic_signal_wifi_statusbar_null_26x24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/device/svg/production/24px/ic_battery_full_24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/hardware/svg/production/24px/ic_keyboard_24px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/hardware/svg/production/48px/ic_keyboard_48px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/alert/svg/production/36px/ic_error_36px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/alert/svg/production/36px/ic_warning_36px.svg
    ${CMAKE_CURRENT_LIST_DIR}/fixtures/icons/content/icons/default/alert/svg/production/24px/ic_error_24px.svg)

# The editable text widget and the editor-window template, on the shipped
# icon library and catalogue.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/texteditor_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_test_editor quillon_resources Qt6::Widgets Qt6::Svg)

# The spell-check dialog with the built-in en_US dictionary.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/spellcheckerdialog_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_test_editor quillon_resources Qt6::Widgets)
# The document editor (the template over DocumentEditor) with all three tool
# bars, a table, a picture and a library icon.
add_executable(documenteditor_screenshot ${CMAKE_CURRENT_LIST_DIR}/richtext_screenshot.cpp)
target_compile_definitions(documenteditor_screenshot PRIVATE QUILLON_DOCUMENT_EDITOR_SCREENSHOT)
target_link_libraries(documenteditor_screenshot PRIVATE quillon_test_editor quillon_resources
  quillon_test_support Qt6::Widgets Qt6::Test)
add_test(NAME documenteditor_screenshot
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/richtext_screenshot.sh $<TARGET_FILE:documenteditor_screenshot>
    ${CMAKE_CURRENT_BINARY_DIR}/documenteditor_screenshot.png)
set_tests_properties(documenteditor_screenshot PROPERTIES
  SKIP_RETURN_CODE 77
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(richtext_screenshot)

# Received bodies are laid out where they stand, not tried in the helper.
quillon_inplace_body_tries(documenteditor_screenshot)
