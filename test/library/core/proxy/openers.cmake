# The passcode keypad and the document and folder key openers.

# The keypad's English texts, compiled on their own so that the tests see them
# whether or not the program's catalogue already merges this file.
set(openers_ts "${CMAKE_SOURCE_DIR}/resources/translations/openers.ts")
set(openers_qm "${CMAKE_CURRENT_BINARY_DIR}/openers_en.qm")
add_custom_command(
  OUTPUT "${openers_qm}"
  COMMAND Qt6::lrelease -silent "${openers_ts}" -qm "${openers_qm}"
  DEPENDS "${openers_ts}"
  VERBATIM)
add_custom_target(openers_test_catalogue DEPENDS "${openers_qm}")

foreach(openers_test passcodedialog_test keyopeners_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${openers_test}.cpp INPLACE_BODY_TRIES
    LINKS quillon_proxy quillon_gui quillon_security quillon_core quillon_resources Qt6::Widgets PkgConfig::ACE)
  add_dependencies(${openers_test} openers_test_catalogue)
  target_compile_definitions(${openers_test} PRIVATE
    QUILLON_OPENERS_CATALOGUE="${openers_qm}")
  # The stand-ins of the windows that open keys.
  target_include_directories(${openers_test} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/openerviews")
endforeach()
