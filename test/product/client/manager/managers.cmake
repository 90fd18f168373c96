# The view managers on the real bus, with fake windows made through the
# managers' window factories.
add_library(quillon_manager_test_fakes STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fakewindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fakewindows.h
  ${CMAKE_CURRENT_LIST_DIR}/fakewindowfactories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fakewindowfactories.h
  ${CMAKE_CURRENT_LIST_DIR}/managerbus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/managerbus.h)
set_target_properties(quillon_manager_test_fakes PROPERTIES AUTOMOC ON)
target_include_directories(quillon_manager_test_fakes PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quillon_manager_test_fakes PUBLIC quillon_client_manager
  quillon_client_component quillon_gui quillon_data quillon_test_support Qt6::Widgets)

foreach(test_name windowmanagers_test documentmanagers_test messagemanagers_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${test_name}.cpp INPLACE_BODY_TRIES LINKS quillon_manager_test_fakes)
endforeach()
