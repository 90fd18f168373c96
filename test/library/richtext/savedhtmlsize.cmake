# The size of a document as the editors save it, against the bound of what
# they may write.
quillon_qtest(${CMAKE_CURRENT_LIST_DIR}/savedhtmlsize_test.cpp LINKS quillon_richtext Qt6::Widgets)
