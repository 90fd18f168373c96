# Cryptographic helpers: AES, digests, encoded passwords, the session key.
quillon_gtest(crypto_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/aescipher_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cryptographer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/encodedpassword_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hashing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/randombytes_test.cpp
  LINKS quillon_security)
