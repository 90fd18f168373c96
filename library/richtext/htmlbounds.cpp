#include "htmlbounds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QStringView>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>
#include <QVariant>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>

#include "cssbounds.h"
#include "fontcoverage.h"
#include "fontfamilybudget.h"
#include "htmlprescan.h"
#include "htmltablegrid.h"
#include "layoutbounds.h"
#include "textclusters.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

namespace {

// The attribute's bound, or 0 for attributes that are not bounded.
double AttributeBound(const char* name, bool percent)
{
    if (std::strcmp(name, "width") == 0 || std::strcmp(name, "height") == 0)
        return percent ? HtmlBounds::MAX_PERCENT : HtmlBounds::MAX_PIXELS;
    if (std::strcmp(name, "cellpadding") == 0 || std::strcmp(name, "cellspacing") == 0
        || std::strcmp(name, "border") == 0 || std::strcmp(name, "hspace") == 0
        || std::strcmp(name, "vspace") == 0 || std::strcmp(name, "size") == 0)
        return HtmlBounds::MAX_SPACING;
    if (std::strcmp(name, "colspan") == 0 || std::strcmp(name, "rowspan") == 0)
        return HtmlBounds::MAX_SPAN;
    return 0;
}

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

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}


double NumberValue(const char* begin, const char* end)
{
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range)
        return HUGE_VAL;
    return value;
}

std::string BoundText(double bound)
{
    return std::to_string(static_cast<long long>(bound));
}

bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && !IsSpace(c)) || u == 0x7f;
}

enum class Verdict
{
    Keep,
    Replace,
    Remove
};

// A sizing attribute's value: kept, clamped to its bound, or removed when it
// holds a number in a form that parsers may read differently.
Verdict BoundAttribute(const char* name, const std::string& value, std::string& bounded)
{
    if (AttributeBound(name, false) == 0)
        return Verdict::Keep;
    const char* p = value.data();
    const char* end = p + value.size();
    const bool anyDigit = std::any_of(p, end, IsDigit);
    const bool anyControl = std::any_of(p, end, IsControl);
    while (p < end && IsSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end || !(IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1]))))
        return anyDigit || anyControl ? Verdict::Remove : Verdict::Keep;
    const char* numberEnd = CssBounds::numberEnd(p, end);
    const char* rest = numberEnd;
    while (rest < end && IsSpace(*rest))
        ++rest;
    const bool percent = rest < end && *rest == '%';
    if (rest < end && (*rest == '%' || *rest == '*'))
        ++rest;
    else if (end - rest >= 2 && (rest[0] == 'p' || rest[0] == 'P') && (rest[1] == 'x' || rest[1] == 'X'))
        rest += 2;
    while (rest < end && IsSpace(*rest))
        ++rest;
    if (rest != end || anyControl)
        return Verdict::Remove;
    const double bound = AttributeBound(name, percent);
    if (NumberValue(p, numberEnd) <= bound)
        return Verdict::Keep;
    bounded = (negative ? "-" : "") + BoundText(bound) + (percent ? "%" : "");
    return Verdict::Replace;
}

bool IsElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && node->name != nullptr
        && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool EndsLine(const xmlNode* node)
{
    static const char* const Names[] = {"tr", "br", "p", "div", "li", "table", "h1", "h2", "h3",
                                        "h4", "h5", "h6", "pre", "blockquote", "hr"};
    for (const char* name : Names) {
        if (IsElement(node, name))
            return true;
    }
    return false;
}

// The next node of a walk over the subtree of root, in document order;
// without descending when skipChildren.
xmlNode* Next(xmlNode* node, const xmlNode* root, bool skipChildren, std::vector<xmlNode*>* left = nullptr)
{
    if (!skipChildren && node->children != nullptr)
        return node->children;
    while (node != root) {
        if (node->next != nullptr)
            return node->next;
        node = node->parent;
        if (left != nullptr && node != root && node != nullptr)
            left->push_back(node);
        if (node == nullptr || node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE)
            return nullptr;
    }
    return nullptr;
}

// The lines of text under root: cells apart by a blank, rows and paragraphs
// on lines of their own; scripts and style sheets left out.
std::vector<std::string> TextLines(xmlNode* root)
{
    std::vector<std::string> lines(1);
    auto breakLine = [&lines] {
        if (!lines.back().empty())
            lines.emplace_back();
    };
    xmlNode* node = root;
    while (node != nullptr) {
        bool skip = false;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content != nullptr)
                lines.back() += reinterpret_cast<const char*>(node->content);
        } else if (node->type == XML_ELEMENT_NODE) {
            skip = IsElement(node, "style") || IsElement(node, "script") || IsElement(node, "head");
            if (IsElement(node, "td") || IsElement(node, "th"))
                lines.back() += ' ';
            else if (EndsLine(node))
                breakLine();
        } else {
            skip = true;
        }
        std::vector<xmlNode*> left;
        node = Next(node, root, skip, &left);
        for (const xmlNode* done : left) {
            if (EndsLine(done))
                breakLine();
        }
    }
    std::vector<std::string> text;
    for (const std::string& line : lines) {
        const std::size_t first = line.find_first_not_of(" \t\n\r\f");
        if (first != std::string::npos)
            text.push_back(line.substr(first, line.find_last_not_of(" \t\n\r\f") - first + 1));
    }
    return text;
}

// Replaces node by a division holding its text; returns the division.
xmlNode* Flatten(xmlDoc* document, xmlNode* node)
{
    xmlNode* division = xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>("div"), nullptr);
    bool first = true;
    for (const std::string& line : TextLines(node)) {
        if (!first)
            xmlAddChild(division, xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>("br"), nullptr));
        first = false;
        xmlAddChild(division, xmlNewDocText(document, reinterpret_cast<const xmlChar*>(line.c_str())));
    }
    xmlReplaceNode(node, division);
    xmlFreeNode(node);
    return division;
}

// A cell's span, as the bounds clamp it: the toolkit's grid holds a cell
// for each row and column a cell spans.
long long Span(xmlNode* cell, const char* name)
{
    xmlChar* raw = xmlGetProp(cell, reinterpret_cast<const xmlChar*>(name));
    if (raw == nullptr)
        return 1;
    const long long span = std::strtoll(reinterpret_cast<const char*>(raw), nullptr, 10);
    xmlFree(raw);
    return std::clamp(span, 1LL, static_cast<long long>(HtmlBounds::MAX_SPAN));
}

// The cells of a table's grid (HtmlTableGrid), counted up to `cap`.
long long GridCells(xmlNode* table, long long cap)
{
    HtmlTableGrid grid;
    const auto row = [&grid](xmlNode* tr) {
        grid.row();
        for (xmlNode* cell = tr->children; cell != nullptr; cell = cell->next) {
            if (IsElement(cell, "td") || IsElement(cell, "th"))
                grid.cell(Span(cell, "colspan"), Span(cell, "rowspan"));
        }
    };
    for (xmlNode* child = table->children; child != nullptr && grid.cells() <= cap; child = child->next) {
        if (IsElement(child, "tr"))
            row(child);
        else if (IsElement(child, "thead") || IsElement(child, "tbody") || IsElement(child, "tfoot")) {
            for (xmlNode* tr = child->children; tr != nullptr && grid.cells() <= cap; tr = tr->next) {
                if (IsElement(tr, "tr"))
                    row(tr);
            }
        }
    }
    return grid.cells();
}

// The layout cost of a table (see HtmlBounds::MAX_TABLE_COST) and the number
// of tables in it, itself included.
void TableCost(xmlNode* table, long long& cost, int& tables)
{
    cost = 0;
    tables = 0;
    std::vector<xmlNode*> left;
    int depth = 0;
    xmlNode* node = table;
    while (node != nullptr) {
        if (node->type == XML_ELEMENT_NODE && IsElement(node, "table")) {
            ++tables;
            ++depth;
        }
        // Deeper tables become text: they cost as the deepest allowed.
        const long long weight = 1LL << std::min(depth, HtmlBounds::MAX_TABLE_DEPTH);
        if (node->type == XML_TEXT_NODE && node->content != nullptr)
            cost += (static_cast<long long>(xmlStrlen(node->content)) + 64) * weight;
        else if (IsElement(node, "table"))
            cost += 128 * weight * GridCells(node, HtmlBounds::MAX_TABLE_COST / 128);
        const bool isTable = IsElement(node, "table");
        const bool leaf = node->children == nullptr;
        left.clear();
        node = Next(node, table, false, &left);
        // A table without children closes at once; the others as the walk leaves them.
        if (isTable && leaf)
            --depth;
        for (const xmlNode* done : left) {
            if (IsElement(done, "table"))
                --depth;
        }
        if (cost > HtmlBounds::MAX_TABLE_COST)
            return;
    }
}

bool BoundAttributes(xmlNode* element, int& anchors, int& links, FontFamilyBudget& families)
{
    const CssBounds::Keep keep = [&families](const std::string& name, const std::string& value) {
        return !(name == "font-family" || name == "font") || families.admit(value);
    };
    bool changed = false;
    xmlAttr* next = nullptr;
    for (xmlAttr* attribute = element->properties; attribute != nullptr; attribute = next) {
        next = attribute->next;
        if (attribute->name == nullptr)
            continue;
        xmlChar* raw = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
        const std::string value = raw != nullptr ? reinterpret_cast<const char*>(raw) : "";
        xmlFree(raw);
        std::string lowerName = reinterpret_cast<const char*>(attribute->name);
        for (char& c : lowerName)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        std::string bounded;
        const bool anchor = lowerName == "id" || (lowerName == "name" && IsElement(element, "a"));
        if ((anchor && ++anchors > HtmlBounds::MAX_ANCHORS)
            || (lowerName == "href" && IsElement(element, "a") && ++links > HtmlBounds::MAX_HYPERLINKS)) {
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
        changed |= verdict != Verdict::Keep;
    }
    return changed;
}

// How much of a style sheet's rules fits in `allowance` selectors (see
// HtmlBounds::MAX_STYLE_COST), which it takes from: the length of its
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

// Whether the text node stands in a table but outside its cells, and holds
// more than space.
bool InTableBox(const xmlNode* node)
{
    const xmlNode* parent = node->parent;
    if (parent == nullptr
        || !(IsElement(parent, "table") || IsElement(parent, "tbody") || IsElement(parent, "thead")
             || IsElement(parent, "tfoot") || IsElement(parent, "tr")))
        return false;
    for (const xmlNode* table = parent; table != nullptr && table->type == XML_ELEMENT_NODE; table = table->parent) {
        if (IsElement(table, "table")) {
            const xmlChar* text = node->content;
            for (; text != nullptr && *text != 0; ++text) {
                if (!IsSpace(static_cast<char>(*text)))
                    return true;
            }
            return false;
        }
    }
    return false;
}

// The elements the toolkit begins a block of text at. What follows their
// end in the same parent goes on in their last block.
bool StartsBlock(const xmlNode* node)
{
    static const char* const Names[] = {"body", "p",  "div", "blockquote", "center", "h1", "h2", "h3", "h4",
                                        "h5",   "h6", "hr",  "ul",         "ol",     "li", "table", "tr",
                                        "td",   "th"};
    return std::any_of(std::begin(Names), std::end(Names), [node](const char* name) { return IsElement(node, name); });
}

// Characters of UTF-8 text: at most its length in UTF-16.
long long Characters(const xmlChar* text)
{
    long long characters = 0;
    for (; text != nullptr && *text != 0; ++text)
        characters += (*text & 0xc0) != 0x80 ? 1 : 0;
    return characters;
}

// What the toolkit's import of the pictures costs (HtmlBounds::MAX_PICTURE_COST).
class PictureCost
{
public:
    void newBlock()
    {
        m_blockCharacters = 0;
        m_blockPictures = 0;
    }
    void text(const xmlNode* node)
    {
        // Style sheets and titles are not laid out.
        if (node->parent == nullptr || !(IsElement(node->parent, "style") || IsElement(node->parent, "title")))
            m_blockCharacters += Characters(node->content);
    }
    // False for a picture past the budgets.
    bool admit()
    {
        const long long added = m_blockCharacters + HtmlBounds::PICTURE_WEIGHT * m_blockPictures;
        if (m_pictures >= HtmlBounds::MAX_PICTURES || m_cost + added > HtmlBounds::MAX_PICTURE_COST)
            return false;
        m_cost += added;
        ++m_pictures;
        ++m_blockPictures;
        return true;
    }

private:
    long long m_blockCharacters = 0;
    long long m_blockPictures = 0;
    long long m_cost = 0;
    int m_pictures = 0;
};

bool IsList(const xmlNode* node)
{
    return IsElement(node, "ul") || IsElement(node, "ol");
}

// The items the toolkit gives a list: its `li` elements wherever they stand
// in it (in a division, a paragraph, a bold run...), but not those of the
// lists in it.
long long ListItems(xmlNode* list)
{
    long long items = 0;
    for (xmlNode* node = list->children; node != nullptr;) {
        const bool nested = IsList(node);
        items += IsElement(node, "li") ? 1 : 0;
        node = Next(node, list, nested);
    }
    return items;
}

// Breaks each cluster of the text longer than TextClusters allows
// (TextClusters::breakBefore), the clusters' count going on from the text
// before it in its block: the toolkit shapes a cluster as a whole, at a cost
// that grows faster than its length. Every character stays. True when the
// text changed.
bool BreakLongClusters(xmlNode* text, TextClusters& clusters)
{
    const auto* const content = reinterpret_cast<const unsigned char*>(text->content);
    if (content == nullptr)
        return false;
    std::string broken;
    bool changed = false;
    for (const unsigned char* p = content; *p != 0;) {
        const unsigned char lead = *p;
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xc0) != 0x80) {
                length = i;
                break;
            }
            code = (code << 6) | (p[i] & 0x3f);
        }
        if (!clusters.add(code)) {
            if (!changed)
                broken.assign(reinterpret_cast<const char*>(content), static_cast<std::size_t>(p - content));
            changed = true;
            const char32_t separator = TextClusters::breakBefore(code);
            broken += separator == 0x25cc ? "\xE2\x97\x8C" : "\xE2\x80\x8B";
            clusters.addBase();
            clusters.add(code);
        }
        if (changed)
            broken.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
        p += length;
    }
    if (changed) {
        xmlNodeSetContent(text, nullptr);
        xmlNodeAddContent(text, reinterpret_cast<const xmlChar*>(broken.c_str()));
    }
    return changed;
}

// Removes the node and everything after it in document order.
void CutFrom(xmlNode* node)
{
    for (xmlNode* at = node; at != nullptr && at->type != XML_DOCUMENT_NODE && at->type != XML_HTML_DOCUMENT_NODE;
         at = at->parent) {
        while (at->next != nullptr) {
            xmlNode* after = at->next;
            xmlUnlinkNode(after);
            xmlFreeNode(after);
        }
    }
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

// Whether the toolkit reads an empty division placed in the element as a
// break between two blocks of its text: not in a list or a table outside
// their items and cells, where it places blocks otherwise.
bool BreaksBlockIn(const xmlNode* parent)
{
    return parent != nullptr && parent->type == XML_ELEMENT_NODE && !IsList(parent) && !IsElement(parent, "table")
        && !IsElement(parent, "tbody") && !IsElement(parent, "thead") && !IsElement(parent, "tfoot")
        && !IsElement(parent, "tr");
}

// Bounds the tree in place; false when it was within every bound. `cut`:
// the body ends early, at a picture past the budgets. With `splitRuns`, a
// block of more format runs than HtmlBounds::MAX_BLOCK_RUNS goes on in a
// block of its own after each such number: the toolkit's import and layout
// of one block grow faster than its runs.
bool BoundTree(xmlDoc* document, bool& cut, bool splitRuns)
{
    cut = false;
    bool changed = false;
    PictureCost pictures;
    std::vector<bool> tables; // one entry per open element: whether it is a table
    int tableDepth = 0;
    long long tableCost = 0;
    int tableCount = 0;
    int anchors = 0;
    int links = 0;
    int blocks = 0;
    // The format runs of the block being read, as many as its text nodes,
    // pictures and line breaks: at least as many as the toolkit makes.
    int runs = 0;
    FontFamilyBudget families(HtmlBounds::MAX_FONT_FAMILIES);
    TextClusters clusters;
    // The toolkit matches every element against every selector of the
    // style sheets.
    long long elements = 1;
    const xmlNode* const root = reinterpret_cast<xmlNode*>(document);
    for (xmlNode* each = document->children; each != nullptr; each = Next(each, root, false))
        elements += each->type == XML_ELEMENT_NODE ? 1 : 0;
    long long selectors = HtmlBounds::MAX_STYLE_COST / elements;
    xmlNode* node = document->children;
    while (node != nullptr) {
        bool descend = false;
        if (node->type == XML_ELEMENT_NODE && (IsElement(node, "script") || IsElement(node, "link"))) {
            // Neither shows anything of its own.
            xmlNode* placeholder = xmlNewDocText(document, reinterpret_cast<const xmlChar*>(""));
            xmlReplaceNode(node, placeholder);
            xmlFreeNode(node);
            node = placeholder;
            changed = true;
        } else if (node->type == XML_ELEMENT_NODE && !ElementAllowed(node->name)) {
            // The toolkit shows an element it does not know as what it holds.
            xmlNodeSetName(node, reinterpret_cast<const xmlChar*>("span"));
            changed = true;
        }
        if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && InTableBox(node)) {
            // Text in a table but outside its cells: the toolkit would drop
            // it here, and showed it where it stood in the body as sent.
            xmlNode* table = node->parent;
            while (!IsElement(table, "table"))
                table = table->parent;
            xmlNode* placeholder = xmlNewDocText(document, reinterpret_cast<const xmlChar*>(""));
            xmlReplaceNode(node, placeholder);
            xmlNode* span = xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>("span"), nullptr);
            xmlAddChild(span, node);
            xmlAddPrevSibling(table, span);
            node = placeholder;
            changed = true;
        }
        const bool shownText = (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            && (node->parent == nullptr || !(IsElement(node->parent, "style") || IsElement(node->parent, "title")));
        if ((shownText || IsElement(node, "img") || IsElement(node, "br")) && ++runs > HtmlBounds::MAX_BLOCK_RUNS
            && splitRuns && BreaksBlockIn(node->parent)) {
            // Every character keeps its place and its format: the elements
            // around the node go on in the block after the division.
            if (++blocks > HtmlBounds::MAX_BLOCKS) {
                CutFrom(node);
                cut = true;
                return true;
            }
            xmlAddPrevSibling(node, xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>("div"), nullptr));
            runs = 1;
            pictures.newBlock();
            changed = true;
        }
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            pictures.text(node);
            if (node->parent == nullptr || !(IsElement(node->parent, "style") || IsElement(node->parent, "title")))
                changed |= BreakLongClusters(node, clusters);
        } else if (StartsBlock(node)) {
            clusters.addBase();
            // A long list may be written as several (SplitLongLists).
            if (IsList(node))
                blocks += static_cast<int>(std::max(0LL, ListItems(node) - 1) / HtmlBounds::LIST_PART_ITEMS);
            if (!IsElement(node, "body") && ++blocks > HtmlBounds::MAX_BLOCKS) {
                CutFrom(node);
                cut = true;
                return true;
            }
            pictures.newBlock();
            runs = 0;
        } else if (IsElement(node, "img") && !pictures.admit()) {
            CutFrom(node);
            cut = true;
            return true;
        }
        if (node->type == XML_ELEMENT_NODE) {
            const bool table = IsElement(node, "table");
            bool overBudget = false;
            if (table && tableDepth == 0) {
                // Whole tables within what is left of the budget, or their text.
                long long cost = 0;
                int count = 0;
                TableCost(node, cost, count);
                overBudget = tableCost + cost > HtmlBounds::MAX_TABLE_COST || tableCount + count > HtmlBounds::MAX_TABLES;
                if (!overBudget) {
                    tableCost += cost;
                    tableCount += count;
                }
            }
            if (overBudget || (table && tableDepth >= HtmlBounds::MAX_TABLE_DEPTH)
                || static_cast<int>(tables.size()) >= HtmlBounds::MAX_ELEMENT_DEPTH) {
                node = Flatten(document, node);
                changed = true;
            } else {
                changed |= BoundAttributes(node, anchors, links, families);
                // An anchor that neither leads anywhere nor is led to shows
                // nothing of its own, but gives its text a format apart: a
                // format run each, which the toolkit's import pays for.
                if (IsElement(node, "a") && !xmlHasProp(node, reinterpret_cast<const xmlChar*>("href"))
                    && !xmlHasProp(node, reinterpret_cast<const xmlChar*>("name"))
                    && !xmlHasProp(node, reinterpret_cast<const xmlChar*>("id"))) {
                    xmlNodeSetName(node, reinterpret_cast<const xmlChar*>("span"));
                    changed = true;
                }
                bool ruleless = false;
                if (IsElement(node, "style"))
                    changed |= BoundStyleElement(node, selectors, ruleless);
                if (ruleless) {
                    // The toolkit goes over each sheet for each element after it.
                    xmlNode* placeholder = xmlNewDocText(document, reinterpret_cast<const xmlChar*>(""));
                    xmlReplaceNode(node, placeholder);
                    xmlFreeNode(node);
                    node = placeholder;
                    changed = true;
                }
                if (node->children != nullptr) {
                    descend = true;
                    tables.push_back(table);
                    tableDepth += table ? 1 : 0;
                    node = node->children;
                }
            }
        }
        if (descend)
            continue;
        // Up to the next sibling of this node or of an ancestor.
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == nullptr || node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE
                || tables.empty()) {
                node = nullptr;
                break;
            }
            tableDepth -= tables.back() ? 1 : 0;
            tables.pop_back();
        }
        if (node != nullptr)
            node = node->next;
    }
    return changed;
}

// Set on a document whose body had lists split (HtmlBounds::keepsStructure).
const char* const ListsSplitProperty = "quillonListsSplit";

const QLatin1String NoMarkerPrefix("quillon-no-marker");

QString NoMarkerWritten(QString html)
{
    static const QRegularExpression prefix(QStringLiteral("-qt-list-number-prefix:[^;\">]*quillon-no-marker[^;\">]*;"));
    return html.replace(prefix, QStringLiteral("list-style-type:none;"));
}

// The user state the split gives each item of a list's later parts: its
// number among the list's items, above the states a highlighter sets.
constexpr int ContinuedItemState = 0x40000000;

// Appends a declaration to the element's style.
void AddStyle(xmlNode* element, const std::string& declaration)
{
    xmlChar* style = xmlGetProp(element, reinterpret_cast<const xmlChar*>("style"));
    std::string value = style != nullptr ? reinterpret_cast<const char*>(style) : "";
    xmlFree(style);
    if (!value.empty() && value.back() != ';')
        value += ';';
    value += declaration;
    xmlSetProp(element, reinterpret_cast<const xmlChar*>("style"), reinterpret_cast<const xmlChar*>(value.c_str()));
}

// Writes each list that the toolkit would not import cheaply (see
// HtmlBounds::MAX_LIST_COST) as lists of LIST_PART_ITEMS items, one after
// another, of the same format; the items of the later parts carry their
// numbers in the list (ContinuedItemState), which NumberContinuedItems shows.
// False when no list was split.
bool SplitLongLists(xmlDoc* document)
{
    std::vector<xmlNode*> lists;
    xmlNode* const root = reinterpret_cast<xmlNode*>(document);
    for (xmlNode* node = document->children; node != nullptr; node = Next(node, root, false)) {
        if (IsElement(node, "ul") || IsElement(node, "ol"))
            lists.push_back(node);
    }
    bool changed = false;
    long long cost = 0;
    for (xmlNode* list : lists) {
        const long long items = ListItems(list);
        if (items <= HtmlBounds::MAX_LIST_ITEMS && cost + items * items <= HtmlBounds::MAX_LIST_COST) {
            cost += items * items;
            continue;
        }
        if (items <= HtmlBounds::LIST_PART_ITEMS)
            continue;
        // Items in another element of the list are split with the others:
        // that element gives way to what it holds.
        for (xmlNode* child = list->children; child != nullptr;) {
            if (child->type != XML_ELEMENT_NODE || IsElement(child, "li") || IsList(child) || ListItems(child) == 0) {
                child = child->next;
                continue;
            }
            // The parser joins text moved next to text: go on after what
            // stood before.
            xmlNode* const before = child->prev;
            while (child->children != nullptr) {
                xmlNode* moved = child->children;
                xmlUnlinkNode(moved);
                xmlAddPrevSibling(child, moved);
            }
            xmlUnlinkNode(child);
            xmlFreeNode(child);
            child = before != nullptr ? before->next : list->children;
            changed = true;
        }
        xmlNode* part = list;
        long long number = 0;
        for (xmlNode* child = list->children; child != nullptr;) {
            xmlNode* next = child->next;
            if (IsElement(child, "li") && ++number > HtmlBounds::LIST_PART_ITEMS) {
                if (number % HtmlBounds::LIST_PART_ITEMS == 1) {
                    // Lists apart have margins between them; these go on as one.
                    xmlNode* following = xmlCopyNode(list, 2);
                    AddStyle(part, " margin-bottom:0px;");
                    AddStyle(following, " margin-top:0px;");
                    part = xmlAddNextSibling(part, following);
                }
                AddStyle(child, " -qt-user-state:" + std::to_string(ContinuedItemState + number) + ";");
            }
            if (part != list) {
                xmlUnlinkNode(child);
                xmlAddChild(part, child);
            }
            child = next;
        }
        changed = true;
    }
    return changed;
}

// The marker the toolkit draws for an item of a numbered list at `number`,
// as it writes it: decimal, letters (a … z, aa …) or Roman numerals up to
// 4999, between the list's prefix and suffix. Empty for other styles.
QString ItemMarker(const QTextListFormat& format, long long number, Qt::LayoutDirection direction)
{
    QString text;
    switch (format.style()) {
    case QTextListFormat::ListDecimal:
        text = QString::number(number);
        break;
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        const char16_t first = format.style() == QTextListFormat::ListUpperAlpha ? u'A' : u'a';
        for (long long rest = number; rest > 0; rest = (rest - 1) / 26)
            text.prepend(QChar(static_cast<char16_t>(first + (rest - 1) % 26)));
        break;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        if (number >= 5000) {
            text = QStringLiteral("?");
            break;
        }
        static const std::pair<int, const char*> Numerals[] = {
            {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
            {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
        };
        long long rest = number;
        for (const auto& [value, numeral] : Numerals) {
            for (; rest >= value; rest -= value)
                text += QLatin1String(numeral);
        }
        if (format.style() == QTextListFormat::ListLowerRoman)
            text = text.toLower();
        break;
    }
    default:
        return QString();
    }
    const QString prefix = format.hasProperty(QTextFormat::ListNumberPrefix) ? format.numberPrefix() : QString();
    const QString suffix =
        format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    return direction == Qt::RightToLeft ? suffix + text + prefix : prefix + text + suffix;
}

// The toolkit numbers the items of each list from one: the items of a split
// list's later parts, in a numbered style, get their markers as their first
// text, and their lists no marker of their own. True when any did.
// `forWriting`: the toolkit writes a list without a marker as it writes one
// with bullets; such lists get NoMarkerPrefix, which NoMarkerWritten turns
// into the style that reads back as no marker.
bool NumberContinuedItems(QTextDocument& document, bool forWriting)
{
    bool changed = false;
    std::map<QTextList*, QTextListFormat> numbered; // each list's format as read
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int state = block.userState();
        if (state <= ContinuedItemState)
            continue;
        block.setUserState(-1);
        changed = true;
        QTextList* list = block.textList();
        if (list == nullptr)
            continue;
        auto found = numbered.find(list);
        if (found == numbered.end()) {
            found = numbered.emplace(list, list->format()).first;
            QTextListFormat none = list->format();
            none.setStyle(QTextListFormat::ListStyleUndefined);
            if (forWriting)
                none.setNumberPrefix(NoMarkerPrefix);
            if (!ItemMarker(found->second, 1, Qt::LeftToRight).isEmpty())
                list->setFormat(none);
        }
        const Qt::LayoutDirection direction = block.textDirection();
        const QString marker = ItemMarker(found->second, state - ContinuedItemState, direction);
        if (marker.isEmpty())
            continue;
        // In the item's own font, but no link.
        QTextCharFormat format = block.begin() != block.end() ? block.begin().fragment().charFormat() : block.charFormat();
        format.clearProperty(QTextFormat::AnchorHref);
        format.clearProperty(QTextFormat::AnchorName);
        format.clearProperty(QTextFormat::IsAnchor);
        cursor.setPosition(block.position());
        cursor.insertText(marker + QLatin1Char(' '), format);
        // The marker hangs before the item's text, where the toolkit draws
        // one, so that the text stands where it stood in the first part.
        QTextBlockFormat hanging = block.blockFormat();
        const QFontMetricsF metrics(format.font().resolve(document.defaultFont()));
        hanging.setTextIndent(hanging.textIndent() - metrics.horizontalAdvance(marker + QLatin1Char(' ')));
        // The item keeps the direction its text gave it: a marker of Latin
        // letters before right-to-left text would turn it.
        if (hanging.layoutDirection() == Qt::LayoutDirectionAuto)
            hanging.setLayoutDirection(direction);
        cursor.setBlockFormat(hanging);
    }
    return changed;
}

// Where the source holds more start tags of blocks than twice the block
// budget, or its end: what lies beyond is past the budget whatever the
// parser makes of it, and is not parsed at all.
qsizetype BlockBudgetEnd(QStringView source)
{
    int blocks = 0;
    for (qsizetype at = source.indexOf(u'<'); at >= 0; at = source.indexOf(u'<', at + 1)) {
        char name[12];
        int length = 0;
        for (qsizetype p = at + 1; p < source.size() && length < 11; ++p) {
            const char16_t c = source[p].toLower().unicode();
            if (!((c >= u'a' && c <= u'z') || (c >= u'1' && c <= u'6')))
                break;
            name[length++] = static_cast<char>(c);
        }
        name[length] = 0;
        if (length == 0 || length > 10)
            continue;
        // Rows and cells are not counted: a table past its budget becomes
        // a block of its text.
        static const char* const Names[] = {"p",  "div", "blockquote", "center", "h1", "h2", "h3", "h4",  "h5",
                                            "h6", "hr",  "ul",         "ol",     "li", "dd", "dt", "dl", "pre",
                                            "address", "table"};
        if (std::any_of(std::begin(Names), std::end(Names), [&name](const char* each) { return std::strcmp(name, each) == 0; })
            && ++blocks > 2 * HtmlBounds::MAX_BLOCKS)
            return at;
    }
    return source.size();
}

// libxml2 reads the text of a style sheet or a script up to its end tag, and
// without one to the end of the body; the toolkit reads the markup after it
// as it stands, and shows its text. Every such element is closed where its
// first markup begins, so that its text stays shown.
QString WithRawTextClosed(const QString& source)
{
    QString closedSource;
    qsizetype copied = 0;
    qsizetype from = 0;
    // Each looked for again only once passed: a body of many sheets and no
    // script is read once, not once a sheet. The same for the end tags: once
    // none follows, none is looked for again.
    qsizetype style = -1;
    qsizetype script = -1;
    bool styleLeft = true;
    bool scriptLeft = true;
    qsizetype styleClose = -1;
    qsizetype scriptClose = -1;
    bool styleCloseLeft = true;
    bool scriptCloseLeft = true;
    for (;;) {
        if (styleLeft && style < from) {
            style = source.indexOf(QLatin1String("<style"), from, Qt::CaseInsensitive);
            styleLeft = style >= 0;
        }
        if (scriptLeft && script < from) {
            script = source.indexOf(QLatin1String("<script"), from, Qt::CaseInsensitive);
            scriptLeft = script >= 0;
        }
        if (!styleLeft)
            style = -1;
        if (!scriptLeft)
            script = -1;
        if (style < 0 && script < 0)
            break;
        const bool isStyle = script < 0 || (style >= 0 && style < script);
        const qsizetype at = isStyle ? style : script;
        const QLatin1String name = isStyle ? QLatin1String("style") : QLatin1String("script");
        const qsizetype nameEnd = at + 1 + name.size();
        if (nameEnd < source.size() && !(source[nameEnd].isSpace() || source[nameEnd] == u'>' || source[nameEnd] == u'/')) {
            from = nameEnd;
            continue;
        }
        const qsizetype tagEnd = source.indexOf(u'>', nameEnd);
        if (tagEnd < 0)
            break;
        const QString close = QStringLiteral("</") + name;
        qsizetype& closeAt = isStyle ? styleClose : scriptClose;
        bool& closeLeft = isStyle ? styleCloseLeft : scriptCloseLeft;
        if (closeLeft && closeAt <= tagEnd) {
            closeAt = source.indexOf(close, tagEnd + 1, Qt::CaseInsensitive);
            closeLeft = closeAt >= 0;
        }
        if (closeLeft) {
            from = closeAt + close.size();
            continue;
        }
        qsizetype markup = source.indexOf(u'<', tagEnd + 1);
        if (markup < 0)
            markup = source.size();
        closedSource += QStringView(source).sliced(copied, markup - copied);
        closedSource += close + QLatin1Char('>');
        copied = markup;
        from = markup;
    }
    if (copied == 0)
        return source;
    closedSource += QStringView(source).sliced(copied);
    return closedSource;
}

struct TableFigures
{
    int depth = 0;
    int tables = 0;
    double cells = 0; // doubled for each table around them
    // As HtmlBounds::MAX_TABLE_COST counts it: each character, and each cell
    // as 128, doubled for each table around them.
    double cost = 0;
    double spacing = 0; // the largest padding, spacing or border
    double cellPadding = 0;
};

void CollectTables(QTextFrame* root, TableFigures& figures)
{
    // Frames nest no deeper than the parse allowed; the walk keeps its own stack.
    std::vector<std::pair<QTextFrame*, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [frame, depth] = pending.back();
        pending.pop_back();
        for (QTextFrame* child : frame->childFrames()) {
            int childDepth = depth;
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                childDepth = depth + 1;
                ++figures.tables;
                const double weight = std::ldexp(1.0, childDepth);
                figures.cells += static_cast<double>(table->rows()) * table->columns() * weight;
                // The table's own characters: those of tables inside it count
                // at their own depth.
                double characters = table->lastPosition() - table->firstPosition();
                for (const QTextFrame* inner : table->childFrames())
                    characters -= inner->lastPosition() - inner->firstPosition();
                figures.cost += (std::max(0.0, characters) + 128.0 * table->rows() * table->columns()) * weight;
                figures.depth = std::max(figures.depth, childDepth);
                const QTextTableFormat format = table->format();
                figures.spacing = std::max({figures.spacing, std::abs(format.cellPadding()),
                                            std::abs(format.cellSpacing()), std::abs(format.border())});
                if (figures.cells * 128 <= static_cast<double>(HtmlBounds::MAX_TABLE_COST)) {
                    for (int row = 0; row < table->rows(); ++row) {
                        for (int column = 0; column < table->columns(); ++column) {
                            const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
                            figures.cellPadding = std::max({figures.cellPadding, std::abs(cell.topPadding()),
                                                            std::abs(cell.bottomPadding()), std::abs(cell.leftPadding()),
                                                            std::abs(cell.rightPadding())});
                        }
                    }
                }
            }
            pending.emplace_back(child, childDepth);
        }
    }
}

// A document that parses only: the toolkit resolves backgrounds while it
// parses, and this one reads nothing for them.
class ParseOnlyDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl&) override
    {
        static const QImage empty = [] {
            QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            return image;
        }();
        return empty;
    }
};

bool ToolkitKeepsTableBounds(QTextDocument& probe)
{
    TableFigures figures;
    CollectTables(probe.rootFrame(), figures);
    return figures.depth <= HtmlBounds::MAX_TABLE_DEPTH && figures.tables <= HtmlBounds::MAX_TABLES
        && figures.cells * 128 <= static_cast<double>(HtmlBounds::MAX_TABLE_COST)
        && figures.cost <= static_cast<double>(HtmlBounds::MAX_TABLE_COST)
        && figures.spacing <= HtmlBounds::MAX_SPACING && figures.cellPadding <= CssBounds::MAX_MARGIN;
}

// The text as paragraphs, a line each.
QString PlainParagraphs(const QString& text)
{
    QString html;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        html += QStringLiteral("<p>") + line.toString().toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

QString PlainText(xmlDoc* document)
{
    QString text;
    for (xmlNode* node = document->children; node != nullptr; node = node->next) {
        for (const std::string& line : TextLines(node)) {
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        }
    }
    return PlainParagraphs(text);
}

// How many characters of the text fit in the given number of UTF-8 bytes.
qsizetype CharactersWithin(QStringView text, long long bytes)
{
    long long used = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        const bool pair = QChar::isHighSurrogate(c) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode());
        used += pair ? 4 : (c < 0x80 ? 1 : (c < 0x800 ? 2 : 3));
        if (used > bytes)
            return at;
        at += pair ? 1 : 0;
    }
    return text.size();
}

QString WithPartialBodyLine(const QString& html)
{
    const QString line = QStringLiteral("<p><i>") + HtmlBounds::partialBodyLine().toHtmlEscaped()
        + QStringLiteral("</i></p>");
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    if (end < 0)
        return html + line;
    return QString(html).insert(end, line);
}

// What the parser's bounds made of a body: the HTML the toolkit is to read,
// and the parser's tree, whose text stands in for the body where the
// toolkit reads its tables beyond the bounds.
struct Rewritten
{
    QString html;
    htmlDocPtr tree = nullptr;
    bool partial = false;
    bool picturesCut = false;
    bool listsSplit = false;

    Rewritten() = default;
    Rewritten(const Rewritten&) = delete;
    Rewritten& operator=(const Rewritten&) = delete;
    ~Rewritten()
    {
        if (tree != nullptr)
            xmlFreeDoc(tree);
    }
};

// The parser's half of the full bounds.
void Rewrite(const QString& html, long long maxBytes, Rewritten& body, bool splitRuns)
{
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(initialised);

    // A body larger than the editors write is shown up to their limit.
    const qsizetype kept = CharactersWithin(html, maxBytes);
    body.partial = kept < html.size();
    const qsizetype blocksEnd = BlockBudgetEnd(QStringView(html).first(kept));
    body.partial = body.partial || blocksEnd < kept;
    QString source = WithRawTextClosed(html.first(blocksEnd));
    // The parser stops at a zero character, the toolkit does not: both must
    // see the same document (so it also parses without a depth limit).
    const bool zeros = source.contains(QChar(0));
    if (zeros)
        source.replace(QChar(0), QChar::ReplacementCharacter);
    QByteArray bytes = source.toUtf8();
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    if (context == nullptr) {
        body.html = PlainParagraphs(source);
        return;
    }
    body.tree = htmlCtxtReadMemory(context, bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                                   HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
                                       | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC
                                       | HTML_PARSE_COMPACT | XML_PARSE_HUGE);
    htmlFreeParserCtxt(context);
    bytes.clear();
    if (body.tree == nullptr) {
        body.html = PlainParagraphs(source);
        return;
    }
    // Markup that the parsers read in different ways (an anchor left open,
    // a repeated attribute, a stray end tag...) passes no bound unnoticed:
    // the toolkit always gets this parser's reading, written out cleanly, so
    // that what was counted and bounded is what is laid out.
    BoundTree(body.tree, body.picturesCut, splitRuns);
    body.listsSplit = SplitLongLists(body.tree);
    xmlChar* dumped = nullptr;
    int size = 0;
    htmlDocDumpMemoryFormat(body.tree, &dumped, &size, 0);
    // Without the line break the writer ends with, which the toolkit would
    // show as a space at the end of the last paragraph.
    while (size > 0 && dumped[size - 1] == '\n')
        --size;
    body.html = QString::fromUtf8(reinterpret_cast<const char*>(dumped), size);
    xmlFree(dumped);
    // The toolkit reads an `html` element as left to right, and every block
    // in it with it, where without one each block takes its direction from
    // its text: the element the parser implied is not written.
    const QLatin1String implied("<html>");
    const QLatin1String impliedEnd("</html>");
    if (!source.contains(QLatin1String("<html"), Qt::CaseInsensitive) && body.html.startsWith(implied)
        && body.html.endsWith(impliedEnd))
        body.html = body.html.sliced(implied.size(), body.html.size() - implied.size() - impliedEnd.size());
}

// The toolkit's half: its own reading of the rewritten body, made by `read`
// into `document`, is the judge. Where it reads the tables beyond the
// bounds, the body becomes its text; the items of split lists get their
// numbers; then its layout bounds, on the document itself. True when the
// document was changed after its reading; `cut` when blocks were removed
// at its end.
bool Judge(Rewritten& body, QTextDocument& document, const std::function<void(const QString&)>& read,
           bool splitBlocks, bool& cut, bool forWriting)
{
    read(body.html);
    if (body.tree != nullptr && !ToolkitKeepsTableBounds(document)) {
        body.html = PlainText(body.tree);
        body.listsSplit = false;
        read(body.html);
    }
    document.setProperty(ListsSplitProperty, body.listsSplit);
    const bool numbered = body.listsSplit && NumberContinuedItems(document, forWriting);
    cut = false;
    return LayoutBounds::apply(document, cut, splitBlocks) || numbered;
}

// The full bounds, for every body the pre-scan does not prove ordinary;
// blocks are split only when `splitBlocks`.
QString Bounded(const QString& html, long long maxBytes, bool splitBlocks, bool& shownInPart,
                bool* listsSplit = nullptr)
{
    Rewritten body;
    Rewrite(html, maxBytes, body, splitBlocks);
    ParseOnlyDocument probe;
    probe.setUndoRedoEnabled(false);
    probe.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    bool cut = false;
    if (Judge(body, probe, [&probe](const QString& read) { probe.setHtml(read); }, splitBlocks, cut, true))
        body.html = body.listsSplit ? NoMarkerWritten(probe.toHtml()) : probe.toHtml();
    shownInPart = body.partial || body.picturesCut || cut;
    if (listsSplit != nullptr)
        *listsSplit = body.listsSplit;
    if (shownInPart)
        body.html = WithPartialBodyLine(body.html);
    return body.html;
}

} // namespace

QString HtmlBounds::apply(const QString& html, long long maxBytes)
{
    if (html.trimmed().isEmpty() || (maxBytes >= MAX_BYTES && HtmlPrescan::isOrdinary(html)))
        return html;
    bool shownInPart = false;
    return Bounded(html, maxBytes, true, shownInPart);
}

QString HtmlBounds::applyForEditing(const QString& html, bool& whole)
{
    whole = true;
    if (html.trimmed().isEmpty() || HtmlPrescan::isOrdinary(html))
        return html;
    bool shownInPart = false;
    bool listsSplit = false;
    QString bounded = Bounded(html, MAX_BYTES, false, shownInPart, &listsSplit);
    whole = !shownInPart && !listsSplit;
    return bounded;
}

bool HtmlBounds::load(const QString& html, QTextDocument& document, const std::function<void(const QString&)>& read,
                      bool editing)
{
    bool beyondLatin1 = false;
    if (html.trimmed().isEmpty() || HtmlPrescan::isOrdinary(html, beyondLatin1)) {
        document.setProperty(ListsSplitProperty, false);
        read(html);
        if (beyondLatin1)
            FontCoverage::markUndrawn(document);
        return true;
    }
    Rewritten body;
    Rewrite(html, MAX_BYTES, body, !editing);
    // The pane's own document takes the place of the probe: what the
    // toolkit reads there is judged and bounded where it stands.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    bool cut = false;
    Judge(body, document, read, !editing, cut, false);
    const bool shownInPart = body.partial || body.picturesCut || cut;
    if (shownInPart) {
        appendPartialBodyLine(document);
    }
    FontCoverage::markUndrawn(document);
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
    return !shownInPart;
}

QString HtmlBounds::rebuild(const QString& html, bool& whole)
{
    Rewritten body;
    Rewrite(html, MAX_BYTES, body, true);
    whole = !body.partial && !body.picturesCut;
    return body.html;
}

bool HtmlBounds::cheapPathAgrees(const QString& html)
{
    if (html.trimmed().isEmpty() || !HtmlPrescan::isOrdinary(html))
        return true;
    bool shownInPart = false;
    const QString bounded = Bounded(html, MAX_BYTES, true, shownInPart);
    // The parser writes addresses with their spaces and non-ASCII
    // characters escaped: the same addresses to the toolkit.
    // Text outside any element is a block of no margins to the toolkit,
    // and a paragraph to the parser, which adds a paragraph's margins.
    const auto read = [](const QString& text) {
        ParseOnlyDocument document;
        document.setUndoRedoEnabled(false);
        document.setHtml(text);
        return QUrl::fromPercentEncoding(document.toHtml().toUtf8())
            .replace(QLatin1String(" margin-top:12px; margin-bottom:12px;"), QLatin1String(" margin-top:0px; margin-bottom:0px;"));
    };
    return !shownInPart && read(bounded) == read(html);
}

bool HtmlBounds::keepsStructure(const QTextDocument& document)
{
    return !document.property(ListsSplitProperty).toBool();
}

QString HtmlBounds::restructuredNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyNotEditableListsSplit");
}

QString HtmlBounds::partialBodyLine()
{
    return QCoreApplication::translate("HtmlBounds", "BodyShownInPart");
}

void HtmlBounds::appendPartialBodyLine(QTextDocument& document)
{
    appendClosingLine(document, partialBodyLine());
}

void HtmlBounds::appendClosingLine(QTextDocument& document, const QString& line)
{
    // As the closing line's paragraph in a body's HTML would read.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat paragraph;
    paragraph.setTopMargin(12);
    paragraph.setBottomMargin(12);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    if (!document.isEmpty())
        cursor.insertBlock(paragraph, QTextCharFormat());
    else
        cursor.setBlockFormat(paragraph);
    cursor.insertText(line, italic);
}

QString HtmlBounds::partialBodyNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyShownInPartNotEditable");
}

bool RichTextBudgets::attributeWithinBounds(const std::string& lowerName, const std::string& value)
{
    std::string bounded;
    return AttributeAllowed(lowerName) && BoundAttribute(lowerName.c_str(), value, bounded) == Verdict::Keep;
}

double RichTextBudgets::estimatedTextWidth(double characters, double fontPixels)
{
    return characters * 0.6 * fontPixels;
}

double RichTextBudgets::estimatedBlockHeight(double fontPixels, double textWidth, double indent)
{
    const double line = std::max(100.0, ESTIMATE_WIDTH - indent);
    return std::max(1.0, std::ceil(textWidth / line)) * 1.25 * fontPixels;
}
