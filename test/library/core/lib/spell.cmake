quillon_gtest(spell_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dictionaryentry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spellchecker_test.cpp
  LINKS quillon_core quillon_data PkgConfig::HUNSPELL PkgConfig::ACE Qt6::Core)
