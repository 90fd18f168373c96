// A property of the parser's half of the received-HTML bounds, over inputs
// made of the constructs whose cost grows faster than their bytes, in sizes
// that multiply: what it writes for the toolkit stays within the budgets
// counted before the toolkit reads, and keeps every word that the toolkit
// shows of the body as sent, unless it says the body is shown in part.
#include <algorithm>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include "htmlbounds.h"

namespace {

void EnsureApplication()
{
    static QGuiApplication* const application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "htmlrebuild_property_tests";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
}

// Inputs from a small grammar: each holds a few constructs, each of two
// sizes drawn from powers of two, one nested in or multiplying the other.
class Generator
{
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Whether the toolkit reads the last body cheaply (the words it shows
    // are compared only for such bodies).
    bool cheapToRead() const { return m_cheap && m_blocks <= 512; }

    QString body()
    {
        m_word = 0;
        m_cheap = true;
        m_blocks = 0;
        QString html;
        const int constructs = 1 + pick(3);
        for (int i = 0; i < constructs; ++i)
            html += construct();
        if (pick(8) == 0)
            html += pick(2) == 0 ? QStringLiteral("<style>p{color:red}") : QStringLiteral("<SCRIPT>var x = 1;");
        if (pick(8) == 0)
            html += QStringLiteral("<thead> ") + word() + QStringLiteral("</ul> ") + word();
        return html;
    }

private:
    int pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    int size() { return 1 << pick(8); } // 1 to 128
    QString word() { return QStringLiteral("w%1z").arg(m_word++); }

    QString construct()
    {
        const int a = size();
        const int b = size();
        QString html;
        switch (pick(8)) {
        case 0: { // a list of items, some holding a list; or a list of many items
            const QString kind = pick(2) == 0 ? QStringLiteral("ul") : QStringLiteral("ol");
            const int items = pick(8) == 0 ? a * b : a;
            m_blocks += items + (b > 16 ? (items + 7) / 8 * b : 0);
            html += QStringLiteral("<%1>").arg(kind);
            for (int i = 0; i < items; ++i) {
                html += QStringLiteral("<li>") + word();
                if (b > 16 && i % 8 == 0) {
                    html += QStringLiteral("<%1>").arg(kind);
                    for (int j = 0; j < b; ++j)
                        html += QStringLiteral("<li>") + word() + (pick(2) == 0 ? QStringLiteral("</li>") : QString());
                    html += QStringLiteral("</%1>").arg(kind);
                }
                html += QStringLiteral("</li>");
            }
            html += QStringLiteral("</%1>").arg(kind);
            break;
        }
        case 1: // anchors left open
                        for (int i = 0; i < std::min(a * b / 4 + 1, 300); ++i)
                html += QStringLiteral("<a href=\"#x\">") + word() + QLatin1Char(' ');
            break;
        case 2: { // cells spanning both ways, in every row
            const bool largest = pick(2) == 0;
            const QString span = largest ? QStringLiteral("2147483647") : QString::number(b);
            // The toolkit's grid grows with the rows times the spans.
            m_blocks += a * (largest ? 100 : std::min(b, 100)) * (largest ? 100 : std::min(b, 100));
            html += QStringLiteral("<table>");
            for (int i = 0; i < a; ++i)
                html += QStringLiteral("<tr><td colspan=%1 rowspan=%1>").arg(span) + word() + QStringLiteral("</td></tr>");
            html += QStringLiteral("</table>");
            break;
        }
        case 3: { // line heights of every kind
            static const char* const Kinds[] = {"line-height:%1px", "line-height:%1%", "line-height:%1",
                                                "-qt-line-height-type:line-distance; line-height:%1px"};
            const QString style = QString::fromLatin1(Kinds[pick(4)]).arg(b * 100);
            m_blocks += a;
            for (int i = 0; i < a; ++i)
                html += QStringLiteral("<p style=\"%1\">").arg(style) + word() + QStringLiteral("</p>");
            break;
        }
        case 4: // font families, many spans each naming one
            for (int i = 0; i < std::min(a * b / 2 + 1, 300); ++i) {
                if (pick(2) == 0)
                    html += QStringLiteral("<span style=\"font-family:'f%1', serif\">").arg(i % (b + 1)) + word()
                        + QStringLiteral("</span> ");
                else
                    html += QStringLiteral("<font face=\"g%1\">").arg(i) + word() + QStringLiteral("</font> ");
            }
            break;
        case 5: // paragraphs left open
            m_blocks += std::min(a * b / 4 + 1, 300);
            for (int i = 0; i < std::min(a * b / 4 + 1, 300); ++i)
                html += QStringLiteral("<p>") + word();
            break;
        case 6: // rules between words
            m_blocks += a;
            for (int i = 0; i < a; ++i)
                html += word() + QStringLiteral("<hr>");
            break;
        default: // tables in tables
            m_cheap = m_cheap && a <= 4;
            for (int i = 0; i < std::min(a, 8); ++i)
                html += QStringLiteral("<table><tr><td>") + word();
            break;
        }
        return html;
    }

    std::mt19937 m_random;
    int m_word = 0;
    bool m_cheap = true;
    int m_blocks = 0;
};

bool Is(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

long long Attribute(xmlNode* node, const char* name, long long otherwise)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr)
        return otherwise;
    const long long number = std::atoll(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return number;
}

// What the rebuilt body costs the toolkit, counted on its own parse.
struct Cost
{
    int longestList = 0;
    // The squares of the items of the lists longer than a split's part.
    long long listCost = 0;
    std::set<std::string> families;
    long long gridCells = 0;
    int blocks = 0;
    long long largestSpan = 0;
};

void Count(xmlNode* node, Cost& cost)
{
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (Is(node, "ul") || Is(node, "ol")) {
            int items = 0;
            for (const xmlNode* child = node->children; child != nullptr; child = child->next)
                items += Is(child, "li") ? 1 : 0;
            cost.longestList = std::max(cost.longestList, items);
            if (items > HtmlBounds::LIST_PART_ITEMS)
                cost.listCost += static_cast<long long>(items) * items;
        }
        if (Is(node, "td") || Is(node, "th")) {
            const long long columns = Attribute(node, "colspan", 1);
            const long long rows = Attribute(node, "rowspan", 1);
            cost.largestSpan = std::max({cost.largestSpan, columns, rows});
            cost.gridCells += std::max(1LL, columns) * std::max(1LL, rows);
        }
        for (const char* name : {"p", "li", "hr", "div", "ul", "ol", "table", "tr", "td", "th", "h1", "blockquote"})
            cost.blocks += Is(node, name) ? 1 : 0;
        if (xmlChar* face = xmlGetProp(node, reinterpret_cast<const xmlChar*>("face"))) {
            cost.families.insert(reinterpret_cast<const char*>(face));
            xmlFree(face);
        }
        if (xmlChar* style = xmlGetProp(node, reinterpret_cast<const xmlChar*>("style"))) {
            const std::string text = reinterpret_cast<const char*>(style);
            xmlFree(style);
            const std::size_t at = text.find("font-family:");
            if (at != std::string::npos) {
                const std::size_t start = at + 12;
                const std::size_t end = text.find_first_of(",;", start);
                cost.families.insert(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            }
        }
        Count(node->children, cost);
    }
}

Cost CostOf(const QString& html)
{
    const QByteArray bytes = html.toUtf8();
    htmlDocPtr document = htmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                                         HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    Cost cost;
    if (document != nullptr) {
        Count(document->children, cost);
        xmlFreeDoc(document);
    }
    return cost;
}

int AnchorDepth(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)a[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    int deepest = 0;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        depth += match.next().captured(1).isEmpty() ? 1 : -1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

QStringList Words(const QString& html)
{
    static const QRegularExpression word(QStringLiteral("w\\d+z"));
    QTextDocument document;
    document.setHtml(html);
    QStringList words;
    for (auto match = word.globalMatch(document.toPlainText()); match.hasNext();)
        words << match.next().captured();
    words.sort();
    words.removeDuplicates();
    return words;
}

TEST(HtmlRebuildProperty, RebuiltBodiesStayWithinTheBudgetsAndKeepWhatTheToolkitShows)
{
    EnsureApplication();
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        Generator generator(seed);
        const QString body = generator.body();
        bool whole = false;
        const QString rebuilt = HtmlBounds::rebuild(body, whole);
        SCOPED_TRACE(body.left(300).toStdString());
        const Cost cost = CostOf(rebuilt);
        ASSERT_LE(cost.longestList, HtmlBounds::MAX_LIST_ITEMS);
        ASSERT_LE(cost.listCost, HtmlBounds::MAX_LIST_COST);
        ASSERT_LE(static_cast<int>(cost.families.size()), HtmlBounds::MAX_FONT_FAMILIES);
        ASSERT_LE(cost.largestSpan, HtmlBounds::MAX_SPAN);
        ASSERT_LE(cost.gridCells * 128, HtmlBounds::MAX_TABLE_COST);
        ASSERT_LE(cost.blocks, HtmlBounds::MAX_BLOCKS);
        // Anchors left open are closed at the next; one that holds a block
        // holds the anchors in it, no deeper than elements nest.
        ASSERT_LE(AnchorDepth(rebuilt), HtmlBounds::MAX_ELEMENT_DEPTH / 2);
        if (!whole || !generator.cheapToRead() || body.size() > 20000)
            continue;
        const QStringList shown = Words(rebuilt);
        for (const QString& word : Words(body))
            ASSERT_TRUE(std::binary_search(shown.begin(), shown.end(), word)) << word.toStdString();
    }
}

} // namespace
