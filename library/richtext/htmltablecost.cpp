#include "htmltablecost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "cssbounds.h"
#include "richtextbudgets.h"
#include "htmltablegrid.h"
#include "htmltree.h"

using htmltree::IsElement;
using htmltree::Next;

namespace {

// A cell's span, as the bounds clamp it: the toolkit's grid holds a cell
// for each row and column a cell spans.
long long Span(xmlNode* cell, const char* name)
{
    xmlChar* raw = xmlGetProp(cell, reinterpret_cast<const xmlChar*>(name));
    if (raw == nullptr)
        return 1;
    const long long span = std::strtoll(reinterpret_cast<const char*>(raw), nullptr, 10);
    xmlFree(raw);
    return std::clamp(span, 1LL, static_cast<long long>(RichTextBudgets::MAX_SPAN));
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

struct TableFigures
{
    int depth = 0;
    int tables = 0;
    double cells = 0; // doubled for each table around them
    // As RichTextBudgets::MAX_TABLE_COST counts it: each character, and each cell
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
                if (figures.cells * 128 <= static_cast<double>(RichTextBudgets::MAX_TABLE_COST)) {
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

} // namespace

namespace htmltablecost {

// The layout cost of a table (see RichTextBudgets::MAX_TABLE_COST) and the number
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
        const long long weight = 1LL << std::min(depth, RichTextBudgets::MAX_TABLE_DEPTH);
        if (node->type == XML_TEXT_NODE && node->content != nullptr)
            cost += (static_cast<long long>(xmlStrlen(node->content)) + 64) * weight;
        else if (IsElement(node, "table"))
            cost += 128 * weight * GridCells(node, RichTextBudgets::MAX_TABLE_COST / 128);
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
        if (cost > RichTextBudgets::MAX_TABLE_COST)
            return;
    }
}

bool ToolkitKeepsTableBounds(QTextDocument& probe)
{
    TableFigures figures;
    CollectTables(probe.rootFrame(), figures);
    return figures.depth <= RichTextBudgets::MAX_TABLE_DEPTH && figures.tables <= RichTextBudgets::MAX_TABLES
        && figures.cells * 128 <= static_cast<double>(RichTextBudgets::MAX_TABLE_COST)
        && figures.cost <= static_cast<double>(RichTextBudgets::MAX_TABLE_COST)
        && figures.spacing <= RichTextBudgets::MAX_SPACING && figures.cellPadding <= CssBounds::MAX_MARGIN;
}

} // namespace htmltablecost
