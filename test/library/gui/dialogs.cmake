# The log-on, network settings and picture directories dialogs, and the search
# criteria table. They check the English texts of the built catalogue.
foreach(source networkdialogs_test picturedirectoriesdialog_test searchcriteria_test)
  quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/${source}.cpp INPLACE_BODY_TRIES LINKS quillon_gui quillon_resources Qt6::Widgets)
endforeach()
