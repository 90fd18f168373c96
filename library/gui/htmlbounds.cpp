#include "htmlbounds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <QByteArray>
#include <QStringView>
#include <QImage>
#include <QUrl>
#include <QVariant>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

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

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNameChar(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#'
        || static_cast<unsigned char>(c) >= 0x80;
}

// The end of the number that starts at begin: digits, a fraction, an exponent.
const char* NumberEnd(const char* begin, const char* end)
{
    const char* p = begin;
    while (p < end && IsDigit(*p))
        ++p;
    if (p + 1 < end && *p == '.' && IsDigit(p[1])) {
        ++p;
        while (p < end && IsDigit(*p))
            ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && IsDigit(*q)) {
            while (q < end && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    return p;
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
    const char* numberEnd = NumberEnd(p, end);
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

// Style sheet text with every number beyond the bound clamped; false when
// there is none.
bool BoundStyle(const std::string& original, std::string& bounded)
{
    // Control characters that a serializer drops could join two numbers.
    std::string style = original;
    style.erase(std::remove_if(style.begin(), style.end(), IsControl), style.end());
    bool changed = style.size() != original.size();
    std::string out;
    const char* begin = style.data();
    const char* end = begin + style.size();
    const char* copied = begin;
    const char* p = begin;
    while (p < end) {
        if (IsNameChar(*p) && !IsDigit(*p)) {
            // An identifier or a colour, digits included.
            while (p < end && (IsNameChar(*p) || *p == '-'))
                ++p;
            continue;
        }
        if (!(IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1])))) {
            ++p;
            continue;
        }
        const char* numberEnd = NumberEnd(p, end);
        if (NumberValue(p, numberEnd) > HtmlBounds::MAX_STYLE_NUMBER) {
            out.append(copied, p);
            out += BoundText(HtmlBounds::MAX_STYLE_NUMBER);
            copied = numberEnd;
            changed = true;
        }
        p = numberEnd;
    }
    if (changed) {
        out.append(copied, end);
        bounded = std::move(out);
    }
    return changed;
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
        else if (IsElement(node, "td") || IsElement(node, "th"))
            cost += 128 * weight;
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

bool BoundAttributes(xmlNode* element)
{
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
        const Verdict verdict = lowerName == "style"
            ? (BoundStyle(value, bounded) ? Verdict::Replace : Verdict::Keep)
            : BoundAttribute(lowerName.c_str(), value, bounded);
        if (verdict == Verdict::Replace)
            xmlSetProp(element, attribute->name, reinterpret_cast<const xmlChar*>(bounded.c_str()));
        else if (verdict == Verdict::Remove)
            xmlRemoveProp(attribute);
        changed |= verdict != Verdict::Keep;
    }
    return changed;
}

bool BoundStyleElement(xmlNode* element)
{
    bool changed = false;
    for (xmlNode* child = element->children; child != nullptr; child = child->next) {
        if ((child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE) || child->content == nullptr)
            continue;
        std::string bounded;
        if (BoundStyle(reinterpret_cast<const char*>(child->content), bounded)) {
            xmlNodeSetContent(child, nullptr);
            xmlNodeAddContent(child, reinterpret_cast<const xmlChar*>(bounded.c_str()));
            changed = true;
        }
    }
    return changed;
}

// Bounds the tree in place; false when it was within every bound.
bool BoundTree(xmlDoc* document)
{
    bool changed = false;
    std::vector<bool> tables; // one entry per open element: whether it is a table
    int tableDepth = 0;
    long long tableCost = 0;
    int tableCount = 0;
    xmlNode* node = document->children;
    while (node != nullptr) {
        bool descend = false;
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
                changed |= BoundAttributes(node);
                if (IsElement(node, "style"))
                    changed |= BoundStyleElement(node);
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

struct TableFigures
{
    int depth = 0;
    int tables = 0;
    double cells = 0; // doubled for each table around them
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
                figures.cells += static_cast<double>(table->rows()) * table->columns() * std::ldexp(1.0, childDepth);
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

// Whether "<table" stands in the text, in any case. Looking for each '<'
// runs through a long body many times as fast as a case-blind search, which
// folds every character.
bool HoldsTableTag(QStringView html)
{
    constexpr qsizetype NameLength = 5;
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        if (html.size() - at - 1 >= NameLength
            && html.sliced(at + 1, NameLength).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether the toolkit's own parse of the HTML keeps the table bounds: where
// its parser and this one read broken markup differently, its reading counts.
bool ToolkitKeepsTableBounds(const QString& html)
{
    if (!HoldsTableTag(html))
        return true;
    ParseOnlyDocument probe;
    probe.setHtml(html);
    TableFigures figures;
    CollectTables(probe.rootFrame(), figures);
    return figures.depth <= HtmlBounds::MAX_TABLE_DEPTH && figures.tables <= HtmlBounds::MAX_TABLES
        && figures.cells * 128 <= static_cast<double>(HtmlBounds::MAX_TABLE_COST)
        && figures.spacing <= HtmlBounds::MAX_SPACING && figures.cellPadding <= HtmlBounds::MAX_STYLE_NUMBER;
}

QString PlainText(xmlDoc* document)
{
    QString text;
    for (xmlNode* node = document->children; node != nullptr; node = node->next) {
        for (const std::string& line : TextLines(node)) {
            if (text.size() >= HtmlBounds::MAX_LENGTH)
                break;
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        }
    }
    text.truncate(HtmlBounds::MAX_LENGTH);
    return QStringLiteral("<p>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"))
        + QStringLiteral("</p>");
}

} // namespace

QString HtmlBounds::apply(const QString& html)
{
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(initialised);

    // The parser stops at a zero character, the toolkit does not: both must
    // see the same document (so it also parses without a depth limit).
    const bool zeros = html.contains(QChar(0));
    QByteArray bytes = (zeros ? QString(html).replace(QChar(0), QChar::ReplacementCharacter) : html).toUtf8();
    if (html.trimmed().isEmpty())
        return html;
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    if (context == nullptr)
        return html.toHtmlEscaped();
    htmlDocPtr document = htmlCtxtReadMemory(context, bytes.constData(), static_cast<int>(bytes.size()), nullptr,
                                             "UTF-8",
                                             HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
                                                 | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC
                                                 | HTML_PARSE_COMPACT | XML_PARSE_HUGE);
    // Broken markup (a repeated attribute, a stray end tag...) is read in
    // different ways by different parsers: the toolkit then gets this
    // parser's reading, written out cleanly, so that what was bounded is
    // what is laid out.
    const bool broken = context->wellFormed == 0;
    htmlFreeParserCtxt(context);
    bytes.clear();
    if (document == nullptr)
        return html.toHtmlEscaped();
    QString result;
    if (html.size() > MAX_LENGTH) {
        result = PlainText(document);
    } else if (BoundTree(document) || zeros || broken) {
        xmlChar* dumped = nullptr;
        int size = 0;
        htmlDocDumpMemoryFormat(document, &dumped, &size, 0);
        result = QString::fromUtf8(reinterpret_cast<const char*>(dumped), size);
        xmlFree(dumped);
    } else {
        result = html;
    }
    if (!ToolkitKeepsTableBounds(result))
        result = PlainText(document);
    xmlFreeDoc(document);
    return result;
}
