# The document and user pickers, against the stand-in server on 127.0.0.1.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/pickers_test.cpp INPLACE_BODY_TRIES
  LINKS quillon_gui quillon_network quillon_security quillon_resources quillon_standin Qt6::Widgets)
