#ifndef QUILLON_RICHTEXT_HTMLTABLECOST_H
#define QUILLON_RICHTEXT_HTMLTABLECOST_H

#include <libxml/tree.h>

class QTextDocument;


// What laying out tables costs (RichTextBudgets::MAX_TABLE_COST), counted in the
// parser's tree before the toolkit reads a body, and in what it read.
namespace htmltablecost {

void TableCost(xmlNode* table, long long& cost, int& tables);
bool ToolkitKeepsTableBounds(QTextDocument& probe);

} // namespace htmltablecost

#endif
