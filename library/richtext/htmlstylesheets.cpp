#include "htmlstylesheets.h"

#include <algorithm>
#include <string>

#include "cssbounds.h"

namespace {

// How much of a style sheet's rules fits in `allowance` selectors (see
// RichTextBudgets::MAX_STYLE_COST), which it takes from: the length of its
// whole rules that do.
std::size_t RulesWithin(const std::string& sheet, long long& allowance)
{
    long long selectors = 0;
    int depth = 0;
    std::size_t kept = 0;
    for (std::size_t at = 0; at < sheet.size(); ++at) {
        const char c = sheet[at];
        if (c == '"' || c == '\'') {
            for (++at; at < sheet.size() && sheet[at] != c; ++at)
                at += sheet[at] == '\\' ? 1 : 0;
        } else if (c == '/' && at + 1 < sheet.size() && sheet[at + 1] == '*') {
            const std::size_t end = sheet.find("*/", at + 2);
            at = end == std::string::npos ? sheet.size() : end + 1;
        } else if (c == ',' && depth == 0) {
            ++selectors;
        } else if (c == '{' && ++depth == 1) {
            ++selectors;
        } else if (c == '}' && depth > 0 && --depth == 0) {
            if (selectors > allowance)
                return kept;
            allowance -= selectors;
            selectors = 0;
            kept = at + 1;
        }
    }
    return selectors <= allowance ? sheet.size() : kept;
}

} // namespace

namespace htmlstylesheets {

// Bounds a style element's sheet; `ruleless` when none of its rules is
// left, and it has no effect but its cost.
bool BoundStyleElement(xmlNode* element, long long& allowance, bool& ruleless)
{
    bool changed = false;
    ruleless = true;
    // Each sheet costs as a selector.
    allowance = std::max(0LL, allowance - 1);
    for (xmlNode* child = element->children; child != nullptr; child = child->next) {
        if ((child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE) || child->content == nullptr)
            continue;
        std::string bounded;
        bool replace = CssBounds::boundSheet(reinterpret_cast<const char*>(child->content), bounded);
        if (!replace)
            bounded = reinterpret_cast<const char*>(child->content);
        const std::size_t kept = RulesWithin(bounded, allowance);
        if (kept < bounded.size()) {
            bounded.resize(kept);
            replace = true;
        }
        ruleless = ruleless && bounded.find('{') == std::string::npos;
        if (replace) {
            xmlNodeSetContent(child, nullptr);
            xmlNodeAddContent(child, reinterpret_cast<const xmlChar*>(bounded.c_str()));
            changed = true;
        }
    }
    return changed;
}

} // namespace htmlstylesheets
