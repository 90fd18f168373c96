# The scoped overrides of the process-wide seams that tests put in the place
# of the real ones.
quillon_gtest(seams_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scopedoverride_test.cpp
  LINKS quillon_gui quillon_network quillon_data quillon_database)
