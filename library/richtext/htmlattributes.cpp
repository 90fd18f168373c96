/*
 * Decides which elements and attributes of the toolkit's rich text survive, and bounds each sizing
 * value. BoundAttributes walks one element's attributes in order: it drops anchors and links past
 * their budgets, sends `style` to CssBounds, charges `face` and font declarations to the caller's
 * FontFamilyBudget, and passes every other allowed attribute through BoundAttribute, which keeps,
 * clamps or removes it. The anchor and link counters and the family budget are the caller's, so
 * they can run across many elements. WithinBounds asks BoundAttribute the same question without
 * changing anything.
 */
#include "htmlattributes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "cssbounds.h"
#include "fontfamilybudget.h"
#include "richtextbudgets.h"
#include "htmltree.h"

using htmltree::IsElement;
using htmltree::IsSpace;

namespace {

// The attribute's bound, or 0 for attributes that are not bounded.
double AttributeBound(const char* name, bool percent)
{
    if (std::strcmp(name, "width") == 0 || std::strcmp(name, "height") == 0)
        return percent ? RichTextBudgets::MAX_PERCENT : RichTextBudgets::MAX_PIXELS;
    if (std::strcmp(name, "cellpadding") == 0 || std::strcmp(name, "cellspacing") == 0
        || std::strcmp(name, "border") == 0 || std::strcmp(name, "hspace") == 0
        || std::strcmp(name, "vspace") == 0 || std::strcmp(name, "size") == 0)
        return RichTextBudgets::MAX_SPACING;
    if (std::strcmp(name, "colspan") == 0 || std::strcmp(name, "rowspan") == 0)
        return RichTextBudgets::MAX_SPAN;
    return 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

double NumberValue(const char* begin, const char* end)
{
    double value = 0;
    // from_chars takes no leading '+', which BoundAttribute skips first; on overflow it leaves
    // `value` untouched, so HUGE_VAL is returned to exceed any bound (e.g. "1e999" gets clamped).
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range)
        return HUGE_VAL;
    return value;
}

std::string BoundText(double bound)
{
    // Truncates toward zero.
    return std::to_string(static_cast<long long>(bound));
}

bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Tab, newline and the other IsSpace characters count as spaces here, not as controls.
    return (u < 0x20 && !IsSpace(c)) || u == 0x7f;
}

} // namespace

namespace htmlattributes {

// The attributes of the toolkit's rich text; it ignores any other.
bool AttributeAllowed(const std::string& name)
{
    static const char* const Names[] = {
        "align", "alt", "background", "bgcolor", "border", "cellpadding", "cellspacing", "charset", "class",
        "color", "colspan", "content", "dir", "face", "height", "href", "id", "name", "nowrap", "rowspan", "size",
        "src", "start", "style", "title", "type", "valign", "value", "width",
    };
    return std::any_of(std::begin(Names), std::end(Names), [&name](const char* each) { return name == each; });
}

// The elements of the toolkit's rich text; any other is replaced by what it
// holds, as the toolkit shows it.
bool ElementAllowed(const xmlChar* name)
{
    static const char* const Names[] = {
        "a", "address", "b", "big", "blockquote", "body", "br", "center", "cite", "code", "dd", "dfn", "div",
        "dl", "dt", "em", "font", "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "html", "i", "img", "kbd",
        "li", "meta", "nobr", "ol", "p", "pre", "qt", "s", "samp", "small", "span", "strong", "style", "sub",
        "sup", "table", "tbody", "td", "tfoot", "th", "thead", "title", "tr", "tt", "u", "ul", "var",
    };
    return name != nullptr && std::any_of(std::begin(Names), std::end(Names), [name](const char* each) {
        return xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(each)) == 0;
    });
}

// A sizing attribute's value: kept, clamped to its bound, or removed when it
// holds a number in a form that parsers may read differently.
Verdict BoundAttribute(const char* name, const std::string& value, std::string& bounded)
{
    // Asked with `percent` false only to learn whether the attribute is bounded at all; the real
    // bound follows once the unit is known.
    if (AttributeBound(name, false) == 0)
        return Verdict::Keep;
    const char* p = value.data();
    const char* end = p + value.size();
    // Scanned over the whole value, before the sign and spaces are skipped, so a digit or control
    // anywhere counts.
    const bool anyDigit = std::any_of(p, end, IsDigit);
    const bool anyControl = std::any_of(p, end, IsControl);
    while (p < end && IsSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // No number at the start: pure words such as "auto" are kept, but "abc12" or a value with a
    // control character is removed. ".5" counts as a number because a digit follows the point.
    if (p == end || !(IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1]))))
        return anyDigit || anyControl ? Verdict::Remove : Verdict::Keep;
    const char* numberEnd = CssBounds::numberEnd(p, end);
    const char* rest = numberEnd;
    while (rest < end && IsSpace(*rest))
        ++rest;
    const bool percent = rest < end && *rest == '%';
    // A '*' length is accepted but bounded as pixels; "px" is matched in any case.
    if (rest < end && (*rest == '%' || *rest == '*'))
        ++rest;
    else if (end - rest >= 2 && (rest[0] == 'p' || rest[0] == 'P') && (rest[1] == 'x' || rest[1] == 'X'))
        rest += 2;
    while (rest < end && IsSpace(*rest))
        ++rest;
    // Anything left after the unit, as in "10em", removes the attribute.
    if (rest != end || anyControl)
        return Verdict::Remove;
    const double bound = AttributeBound(name, percent);
    // Only the magnitude is compared, the sign having been skipped, so "-9999" is clamped to "-"
    // plus the bound. The "px" or '*' unit is not written back, only '%'.
    if (NumberValue(p, numberEnd) <= bound)
        return Verdict::Keep;
    bounded = (negative ? "-" : "") + BoundText(bound) + (percent ? "%" : "");
    return Verdict::Replace;
}

bool BoundAttributes(xmlNode* element, int& anchors, int& links, FontFamilyBudget& families)
{
    const CssBounds::Keep keep = [&families](const std::string& name, const std::string& value) {
        return !(name == "font-family" || name == "font") || families.admit(value);
    };
    bool changed = false;
    xmlAttr* next = nullptr;
    for (xmlAttr* attribute = element->properties; attribute != nullptr; attribute = next) {
        // Taken first because xmlRemoveProp frees `attribute`.
        next = attribute->next;
        if (attribute->name == nullptr)
            continue;
        xmlChar* raw = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
        // An attribute with no content is treated as an empty value.
        const std::string value = raw != nullptr ? reinterpret_cast<const char*>(raw) : "";
        xmlFree(raw);
        // Only ASCII letters are lowered; the others stay as they are.
        std::string lowerName = reinterpret_cast<const char*>(attribute->name);
        for (char& c : lowerName)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        std::string bounded;
        const bool anchor = lowerName == "id" || (lowerName == "name" && IsElement(element, "a"));
        // Short-circuiting means an anchor counter grows only for anchors and the link counter
        // only for `href` on `a`; past a budget the attribute goes even if it is otherwise
        // allowed.
        if ((anchor && ++anchors > RichTextBudgets::MAX_ANCHORS)
            || (lowerName == "href" && IsElement(element, "a") && ++links > RichTextBudgets::MAX_HYPERLINKS)) {
            xmlRemoveProp(attribute);
            changed = true;
            continue;
        }
        const Verdict verdict = !AttributeAllowed(lowerName) ? Verdict::Remove
            : lowerName == "style"
            ? (CssBounds::boundDeclarations(value, bounded, keep) ? Verdict::Replace : Verdict::Keep)
            : lowerName == "face" ? (families.admit(value) ? Verdict::Keep : Verdict::Remove)
                                  : BoundAttribute(lowerName.c_str(), value, bounded);
        if (verdict == Verdict::Replace)
            xmlSetProp(element, attribute->name, reinterpret_cast<const xmlChar*>(bounded.c_str()));
        else if (verdict == Verdict::Remove)
            xmlRemoveProp(attribute);
        // Any Replace or Remove makes the element count as changed.
        changed |= verdict != Verdict::Keep;
    }
    return changed;
}

bool WithinBounds(const std::string& lowerName, const std::string& value)
{
    std::string bounded;
    // `style` and `face` are not judged here: for them BoundAttribute only reports that they are
    // unbounded.
    return AttributeAllowed(lowerName) && BoundAttribute(lowerName.c_str(), value, bounded) == Verdict::Keep;
}

} // namespace htmlattributes
