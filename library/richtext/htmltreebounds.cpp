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

// What the walk over a body's tree has counted so far.
struct TreeBudget
{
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
    FontFamilyBudget families{RichTextBudgets::MAX_FONT_FAMILIES};
    TextClusters clusters;
    // The selectors the style sheets may hold: the toolkit matches every
    // element against every selector.
    long long selectors = 0;
};

// What bounding a node found.
struct Found
{
    bool changed = false;
    bool cut = false;
    bool flattened = false;
    bool clustersBroken = false;
};

// An empty text in the node's place, which is freed.
xmlNode* ReplacedByNothing(xmlDoc* document, xmlNode* node)
{
    xmlNode* placeholder = xmlNewDocText(document, reinterpret_cast<const xmlChar*>(""));
    xmlReplaceNode(node, placeholder);
    xmlFreeNode(node);
    return placeholder;
}

bool IsShownText(const xmlNode* node)
{
    return (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
        && (node->parent == nullptr || !(IsElement(node->parent, "style") || IsElement(node->parent, "title")));
}

// What shows nothing of its own goes, an element the toolkit does not know
// becomes a span, and text in a table but outside its cells moves before
// its table. `node` is what stands in its place.
bool KeepsOnlyWhatShows(xmlDoc* document, xmlNode*& node)
{
    bool changed = false;
    if (node->type == XML_PI_NODE
        || (node->type == XML_ELEMENT_NODE && (IsElement(node, "script") || IsElement(node, "link")))) {
        // None shows anything of its own; the toolkit reads a processing
        // instruction as an element it never closes, whose nest costs it
        // the square of their number.
        node = ReplacedByNothing(document, node);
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
    return changed;
}

// The runs, blocks, clusters and pictures of the content read so far
// within their budgets: a block of too many runs goes on after a division
// (with `splitRuns`), and past the blocks or the pictures the body ends.
void CountContent(xmlDoc* document, xmlNode* node, bool splitRuns, TreeBudget& budget, Found& found)
{
    if ((IsShownText(node) || IsElement(node, "img") || IsElement(node, "br"))
        && ++budget.runs > RichTextBudgets::MAX_BLOCK_RUNS && splitRuns && BreaksBlockIn(node->parent)) {
        // Every character keeps its place and its format: the elements
        // around the node go on in the block after the division.
        if (++budget.blocks > RichTextBudgets::MAX_BLOCKS) {
            CutFrom(node);
            found.cut = true;
            return;
        }
        xmlAddPrevSibling(node, xmlNewDocNode(document, nullptr, reinterpret_cast<const xmlChar*>("div"), nullptr));
        budget.runs = 1;
        budget.pictures.newBlock();
        found.changed = true;
    }
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        budget.pictures.text(node);
        if (IsShownText(node) && BreakLongClusters(node, budget.clusters))
            found.changed = found.clustersBroken = true;
    } else if (StartsBlock(node)) {
        budget.clusters.endBlock();
        // A long list may be written as several (SplitLongLists).
        if (IsList(node))
            budget.blocks += static_cast<int>(std::max(0LL, ListItems(node) - 1) / RichTextBudgets::LIST_PART_ITEMS);
        if (!IsElement(node, "body") && ++budget.blocks > RichTextBudgets::MAX_BLOCKS) {
            CutFrom(node);
            found.cut = true;
            return;
        }
        budget.pictures.newBlock();
        budget.runs = 0;
    } else if (IsElement(node, "img") && !budget.pictures.admit()) {
        CutFrom(node);
        found.cut = true;
    }
}

// Whether an element stays one: whole tables within what is left of their
// budget, no deeper than the tables' and the elements' depth.
bool WithinTablesAndDepth(xmlNode* element, TreeBudget& budget)
{
    const bool table = IsElement(element, "table");
    if (table && budget.tableDepth == 0) {
        long long cost = 0;
        int count = 0;
        TableCost(element, cost, count);
        if (budget.tableCost + cost > RichTextBudgets::MAX_TABLE_COST
            || budget.tableCount + count > RichTextBudgets::MAX_TABLES)
            return false;
        budget.tableCost += cost;
        budget.tableCount += count;
    }
    return !(table && budget.tableDepth >= RichTextBudgets::MAX_TABLE_DEPTH)
        && static_cast<int>(budget.tables.size()) < RichTextBudgets::MAX_ELEMENT_DEPTH;
}

// An element kept: its attributes, anchors and style sheets within their
// budgets. `element` is what stands in its place.
bool BoundElement(xmlDoc* document, xmlNode*& element, TreeBudget& budget)
{
    bool changed = BoundAttributes(element, budget.anchors, budget.links, budget.families);
    // The toolkit gives an anchor's name to the first character of its
    // text alone: a run of its own.
    if (xmlHasProp(element, reinterpret_cast<const xmlChar*>("id"))
        || (IsElement(element, "a") && xmlHasProp(element, reinterpret_cast<const xmlChar*>("name"))))
        ++budget.runs;
    // An anchor that neither leads anywhere nor is led to shows nothing of
    // its own, but gives its text a format apart: a format run each, which
    // the toolkit's import pays for.
    if (IsElement(element, "a") && !xmlHasProp(element, reinterpret_cast<const xmlChar*>("href"))
        && !xmlHasProp(element, reinterpret_cast<const xmlChar*>("name"))
        && !xmlHasProp(element, reinterpret_cast<const xmlChar*>("id"))) {
        xmlNodeSetName(element, reinterpret_cast<const xmlChar*>("span"));
        changed = true;
    }
    bool ruleless = false;
    if (IsElement(element, "style"))
        changed |= BoundStyleElement(element, budget.selectors, ruleless);
    if (ruleless) {
        // The toolkit goes over each sheet for each element after it.
        element = ReplacedByNothing(document, element);
        changed = true;
    }
    return changed;
}

// The node after `node` once its children are done with: the next sibling
// of it or of an ancestor (nullptr at the end of the body).
xmlNode* NextUp(xmlNode* node, TreeBudget& budget)
{
    while (node != nullptr && node->next == nullptr) {
        node = node->parent;
        if (node == nullptr || node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE
            || budget.tables.empty())
            return nullptr;
        budget.tableDepth -= budget.tables.back() ? 1 : 0;
        budget.tables.pop_back();
    }
    return node != nullptr ? node->next : nullptr;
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
    Found found;
    found.changed = BoundBodyRuns(document);
    TreeBudget budget;
    long long elements = 1;
    const xmlNode* const root = reinterpret_cast<xmlNode*>(document);
    for (xmlNode* each = document->children; each != nullptr; each = Next(each, root, false))
        elements += each->type == XML_ELEMENT_NODE ? 1 : 0;
    budget.selectors = RichTextBudgets::MAX_STYLE_COST / elements;
    xmlNode* node = document->children;
    while (node != nullptr && !found.cut) {
        found.changed |= KeepsOnlyWhatShows(document, node);
        CountContent(document, node, splitRuns, budget, found);
        if (found.cut)
            break;
        if (node->type == XML_ELEMENT_NODE) {
            if (!WithinTablesAndDepth(node, budget)) {
                node = Flatten(document, node);
                found.changed = found.flattened = true;
            } else {
                found.changed |= BoundElement(document, node, budget);
                if (node->children != nullptr) {
                    const bool table = IsElement(node, "table");
                    budget.tables.push_back(table);
                    budget.tableDepth += table ? 1 : 0;
                    node = node->children;
                    continue;
                }
            }
        }
        node = NextUp(node, budget);
    }
    cut = found.cut;
    flattened = found.flattened;
    clustersBroken = found.clustersBroken;
    return found.changed || found.cut;
}

} // namespace htmltreebounds
