# The key wizard pages, hosted alone and all together by a small test wizard.
# The test wizard and the scripted exchanger are a library, so that the end
# to end test, the screenshot and the benchmarks host the pages the same way.
add_library(quillon_test_keywizard STATIC
  ${CMAKE_CURRENT_LIST_DIR}/testkeywizard.cpp ${CMAKE_CURRENT_LIST_DIR}/testkeywizard.h
  ${CMAKE_CURRENT_LIST_DIR}/scriptedexchanger.cpp ${CMAKE_CURRENT_LIST_DIR}/scriptedexchanger.h
  ${CMAKE_CURRENT_LIST_DIR}/oneregion.cpp ${CMAKE_CURRENT_LIST_DIR}/oneregion.h)
set_target_properties(quillon_test_keywizard PROPERTIES AUTOMOC ON)
target_include_directories(quillon_test_keywizard PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(quillon_test_keywizard PUBLIC quillon_client_wizard quillon_test_support Qt6::Widgets)

foreach(wizard_test keypages_test activehourspage_test passcodepage_test userrevisionpages_test
    resetpassword_test createkeywizards_test propertywizards_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${wizard_test}.cpp INPLACE_BODY_TRIES
    LINKS quillon_test_keywizard quillon_resources quillon_standin Qt6::Widgets)
  set_property(TEST ${wizard_test} APPEND PROPERTY ENVIRONMENT
    "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime")
endforeach()
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/runtime")
file(CHMOD "${CMAKE_CURRENT_BINARY_DIR}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
