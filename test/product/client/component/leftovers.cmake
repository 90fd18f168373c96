# What a client ended by a signal leaves in its temporary folder: the test
# starts itself a second time as that client.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/leftovers_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_client_component quillon_gui quillon_core quillon_resources Qt6::Widgets Qt6::PrintSupport)
