#include "htmltree.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace htmltree {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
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
xmlNode* Next(xmlNode* node, const xmlNode* root, bool skipChildren, std::vector<xmlNode*>* left)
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

} // namespace htmltree
