#include "htmltreebounds.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "fontfamilybudget.h"
#include "htmlattributes.h"
#include "richtextbudgets.h"
#include "htmlstylesheets.h"
#include "htmltablecost.h"
#include "htmltree.h"
#include "longclusters.h"
#include "picturecost.h"
#include "textclusters.h"

using htmlattributes::BoundAttributes;
using htmlattributes::ElementAllowed;
using htmlstylesheets::BoundStyleElement;
using htmltablecost::TableCost;
using htmltree::CutFrom;
using htmltree::Flatten;
using htmltree::InTableBox;
using htmltree::IsElement;
using htmltree::IsList;
using htmltree::ListItems;
using htmltree::Next;
using htmltree::StartsBlock;
using longclusters::BreakLongClusters;

namespace {

// Whether the toolkit reads an empty division placed in the element as a
// break between two blocks of its text: not in a list or a table outside
// their items and cells, where it places blocks otherwise.
bool BreaksBlockIn(const xmlNode* parent)
{
    return parent != nullptr && parent->type == XML_ELEMENT_NODE && !IsList(parent) && !IsElement(parent, "table")
        && !IsElement(parent, "tbody") && !IsElement(parent, "thead") && !IsElement(parent, "tfoot")
        && !IsElement(parent, "tr");
}

// Elements that give their text a format and nothing else.
bool FormatsText(const xmlNode* node)
{
    static const char* const Names[] = {"a", "b", "big", "cite", "code", "dfn", "em", "font", "i", "kbd", "nobr",
                                        "s", "samp", "small", "span", "strong", "sub", "sup", "tt", "u", "var"};
    return std::any_of(std::begin(Names), std::end(Names), [node](const char* name) { return IsElement(node, name); });
}

// Past the body's budget of format runs (RichTextBudgets::MAX_RUNS), counted as
// its shown text nodes, pictures and line breaks, the elements that only
// format their text give way to what they hold: the text stays, in the
// format around it. False when the body was within the budget.
bool BoundBodyRuns(xmlDoc* document)
{
    bool changed = false;
    long long runs = 0;
    const xmlNode* const root = reinterpret_cast<xmlNode*>(document);
    xmlNode* node = document->children;
    while (node != nullptr) {
        const bool text = node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
        if ((text
             && (node->parent == nullptr || !(IsElement(node->parent, "style") || IsElement(node->parent, "title"))))
            || IsElement(node, "img") || IsElement(node, "br"))
            ++runs;
        if (runs < RichTextBudgets::MAX_RUNS || !FormatsText(node)) {
            const bool skip = IsElement(node, "style") || IsElement(node, "title") || IsElement(node, "script")
                || IsElement(node, "head");
            node = Next(node, root, skip);
            continue;
        }
        // Its children take its place as they are: libxml2's own moves join
        // text to text, copying the text before again at each element.
        xmlNode* const parent = node->parent;
        xmlNode* const first = node->children;
        xmlNode* const last = node->last;
        xmlNode* const after = node->next;
        if (first != nullptr) {
            for (xmlNode* child = first; child != nullptr; child = child->next)
                child->parent = parent;
            first->prev = node->prev;
            last->next = node->next;
            if (node->prev != nullptr)
                node->prev->next = first;
            else
                parent->children = first;
            if (node->next != nullptr)
                node->next->prev = last;
            else
                parent->last = last;
            node->children = nullptr;
            node->last = nullptr;
            node->prev = nullptr;
            node->next = nullptr;
            node->parent = nullptr;
        } else {
            xmlUnlinkNode(node);
        }
        xmlFreeNode(node);
        changed = true;
        if (first != nullptr)
            node = first;
        else if (after != nullptr)
            node = after;
        else
            node = Next(parent, root, true);
    }
    return changed;
}

} // namespace

namespace htmltreebounds {

// Bounds the tree in place; false when it was within every bound. `cut`:
// the body ends early, at a picture past the budgets. With `splitRuns`, a
// block of more format runs than RichTextBudgets::MAX_BLOCK_RUNS goes on in a
// block of its own after each such number: the toolkit's import and layout
// of one block grow faster than its runs. `clustersBroken`: a break was
// written into the text (TextClusters).
bool BoundTree(xmlDoc* document, bool& cut, bool& flattened, bool splitRuns, bool& clustersBroken)
{
    cut = false;
    flattened = false;
    clustersBroken = false;
    bool changed = BoundBodyRuns(document);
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
    FontFamilyBudget families(RichTextBudgets::MAX_FONT_FAMILIES);
    TextClusters clusters;
    // The toolkit matches every element against every selector of the
    // style sheets.
    long long elements = 1;
    const xmlNode* const root = reinterpret_cast<xmlNode*>(document);
    for (xmlNode* each = document->children; each != nullptr; each = Next(each, root, false))
        elements += each->type == XML_ELEMENT_NODE ? 1 : 0;
    long long selectors = RichTextBudgets::MAX_STYLE_COST / elements;
    xmlNode* node = document->children;
    while (node != nullptr) {
        bool descend = false;
        if (node->type == XML_PI_NODE
            || (node->type == XML_ELEMENT_NODE && (IsElement(node, "script") || IsElement(node, "link")))) {
            // None shows anything of its own; the toolkit reads a processing
            // instruction as an element it never closes, whose nest costs it
            // the square of their number.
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
        if ((shownText || IsElement(node, "img") || IsElement(node, "br")) && ++runs > RichTextBudgets::MAX_BLOCK_RUNS
            && splitRuns && BreaksBlockIn(node->parent)) {
            // Every character keeps its place and its format: the elements
            // around the node go on in the block after the division.
            if (++blocks > RichTextBudgets::MAX_BLOCKS) {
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
                if (BreakLongClusters(node, clusters))
                    changed = clustersBroken = true;
        } else if (StartsBlock(node)) {
            clusters.endBlock();
            // A long list may be written as several (SplitLongLists).
            if (IsList(node))
                blocks += static_cast<int>(std::max(0LL, ListItems(node) - 1) / RichTextBudgets::LIST_PART_ITEMS);
            if (!IsElement(node, "body") && ++blocks > RichTextBudgets::MAX_BLOCKS) {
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
                overBudget = tableCost + cost > RichTextBudgets::MAX_TABLE_COST || tableCount + count > RichTextBudgets::MAX_TABLES;
                if (!overBudget) {
                    tableCost += cost;
                    tableCount += count;
                }
            }
            if (overBudget || (table && tableDepth >= RichTextBudgets::MAX_TABLE_DEPTH)
                || static_cast<int>(tables.size()) >= RichTextBudgets::MAX_ELEMENT_DEPTH) {
                node = Flatten(document, node);
                changed = true;
                flattened = true;
            } else {
                changed |= BoundAttributes(node, anchors, links, families);
                // The toolkit gives an anchor's name to the first character
                // of its text alone: a run of its own.
                if (xmlHasProp(node, reinterpret_cast<const xmlChar*>("id"))
                    || (IsElement(node, "a") && xmlHasProp(node, reinterpret_cast<const xmlChar*>("name"))))
                    ++runs;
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

} // namespace htmltreebounds
