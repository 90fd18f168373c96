#ifndef QUILLON_RICHTEXT_HTMLATTRIBUTES_H
#define QUILLON_RICHTEXT_HTMLATTRIBUTES_H

#include <string>

#include <libxml/tree.h>

class FontFamilyBudget;


// The elements and attributes of the toolkit's rich text, and each
// attribute's value within its bound.
namespace htmlattributes {

enum class Verdict
{
    Keep,
    Replace,
    Remove
};

bool AttributeAllowed(const std::string& name);
bool ElementAllowed(const xmlChar* name);
Verdict BoundAttribute(const char* name, const std::string& value, std::string& bounded);
// A sizing attribute's value kept as it is by the bounds (`lowerName` in
// lower case).
bool WithinBounds(const std::string& lowerName, const std::string& value);
// Bounds the element's attributes in place, counting its anchors, links and
// font families; false when each was within its bounds.
bool BoundAttributes(xmlNode* element, int& anchors, int& links, FontFamilyBudget& families);

} // namespace htmlattributes

#endif
