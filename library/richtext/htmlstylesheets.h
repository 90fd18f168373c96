#ifndef QUILLON_RICHTEXT_HTMLSTYLESHEETS_H
#define QUILLON_RICHTEXT_HTMLSTYLESHEETS_H

#include <libxml/tree.h>


// A body's style sheets within the budget of selectors times elements
// (RichTextBudgets::MAX_STYLE_COST).
namespace htmlstylesheets {

bool BoundStyleElement(xmlNode* element, long long& allowance, bool& ruleless);

} // namespace htmlstylesheets

#endif
