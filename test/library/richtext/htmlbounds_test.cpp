// Received HTML bounded before layout: what the toolkit builds from the
// bounded text (its own parse is the judge) has no table nested deeper than
// the bound and no padding, spacing, span, size, block or height beyond it,
// the cut content is still there as text or said to be cut, and HTML within
// the bounds comes back unchanged where the pre-scan proves it as the editors
// write it, and is else read by the toolkit as the parser read it.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextList>
#include <QTextBoundaryFinder>
#include <QSet>
#include <QRegularExpression>

#include <fontconfig/fontconfig.h>

#include "abstracttexteditor.h"
#include "cssbounds.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "modaldriver.h"
#include "testeditorview.h"
#include "textreader.h"

namespace {

// Builds `depth` openings of a table, a row and a cell, none of them closed, followed by `inner`,
// and leaves the closing to whichever parser reads it. For example, Nested(2, "x") gives
// "<table><tr><td><table><tr><td>x". The `table` argument replaces only the table tag, so a caller
// can send upper case or attributes.
QString Nested(int depth, const QString& inner, const QString& table = QStringLiteral("<table>"))
{
    QString html;
    for (int i = 0; i < depth; ++i)
        html += table + QStringLiteral("<tr><td>");
    return html + inner;
}

// Plain words of 64 characters, as a long paragraph of real text has.
QString Words(int length)
{
    // Starts as all 'x'; the loop below then puts blanks in it.
    QString words(length, QLatin1Char('x'));
    // Puts a blank at index 63, 127, 191 and so on, but never at the last index, so the text never
    // ends in a blank. For example, Words(130) has blanks at 63 and 127 and ends on an 'x' at 129.
    for (int i = 63; i < length - 1; i += 64)
        words[i] = QLatin1Char(' ');
    return words;
}

// The deepest nesting of tables in the toolkit's parse.
int TableDepth(QTextFrame* frame)
{
    // Counts only table frames along a path. A plain frame between two tables passes its
    // children's depth up unchanged.
    int deepest = 0;
    // Each child adds one when it is a table itself, so root → table → frame → table gives 2.
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, TableDepth(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return deepest;
}

// The largest table figures and cell and block sizes in the toolkit's parse.
struct Figures
{
    // Maxima over the whole parse. `padding` is the table-wide cell padding and `cellPadding` the
    // largest side padding of any single cell. `width` is the raw value of a table width, whether
    // fixed or a percentage. `picture` is the largest width or height of any image, whatever its
    // sign.
    qreal padding = 0, cellPadding = 0, spacing = 0, border = 0, width = 0, margin = 0, indent = 0, fontSize = 0,
          picture = 0;
    // `spans` and `columns` are maxima. `tables`, `cells` and `pictures` are totals over the
    // document. `blockLength` is the longest block, counting its separator. `blockRuns` is the
    // most fragments found in one block.
    int spans = 0, columns = 0, tables = 0, cells = 0, blockLength = 0, blockRuns = 0, pictures = 0;
    // What importing the pictures costs, and what laying out the tables
    // costs, counted as the bounds count them.
    long long pictureCost = 0;
    // Summed over every table in Collect, where each table's share doubles with each table that
    // encloses it.
    long long tableCost = 0;
};

// `depth` is the number of tables that enclose `frame`, and it starts at 0 for the root frame.
void Collect(QTextFrame* frame, Figures& figures, int depth = 0)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            const QTextTableFormat format = table->format();
            figures.padding = qMax(figures.padding, format.cellPadding());
            figures.spacing = qMax(figures.spacing, format.cellSpacing());
            figures.border = qMax(figures.border, format.border());
            // rawValue is in pixels for a fixed width and is the percentage itself for a relative
            // one; both are compared against the same pixel bound.
            figures.width = qMax(figures.width, format.width().rawValue());
            figures.columns = qMax(figures.columns, table->columns());
            ++figures.tables;
            // Counts grid positions, rows times columns, so a merged cell is counted once for
            // every position it covers.
            figures.cells += table->rows() * table->columns();
            // The table's own characters. Those of any frame nested directly in it are taken away,
            // so the text of a nested table is charged only to that nested table.
            int characters = table->lastPosition() - table->firstPosition();
            for (const QTextFrame* inner : table->childFrames())
                characters -= inner->lastPosition() - inner->firstPosition();
            // The cost is (own characters + 128 per grid position) shifted left by depth + 1. For
            // a top-level 2×3 table with 10 own characters this is (10 + 768) × 2 = 1556; the same
            // table inside one other table costs (10 + 768) × 4.
            figures.tableCost += (characters + 128LL * table->rows() * table->columns()) << (depth + 1);
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    // cellAt returns the spanning cell for every position that cell covers, so a
                    // span is seen several times, but only the maximum is kept.
                    const QTextTableCell cell = table->cellAt(r, c);
                    figures.spans = qMax(figures.spans, qMax(cell.rowSpan(), cell.columnSpan()));
                    const QTextTableCellFormat format = cell.format().toTableCellFormat();
                    // Takes the largest of the four side paddings of any cell, whether they come
                    // from a style or from the table.
                    figures.cellPadding = std::max({figures.cellPadding, format.topPadding(), format.leftPadding(),
                                                format.bottomPadding(), format.rightPadding()});
                }
            }
        }
        // Descends into every child frame, tables and others alike. The depth rises only past a
        // table, so a table inside a plain frame keeps its parent's depth.
        Collect(child, figures, depth + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    }
}

// Table figures come from the frame tree. Every other figure comes from one pass over the blocks
// in document order.
Figures FiguresOf(QTextDocument& document)
{
    Figures figures;
    Collect(document.rootFrame(), figures);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // Absolute values are used, so a large negative margin counts as large as a positive one.
        figures.margin = std::max({figures.margin, qAbs(format.topMargin()), qAbs(format.bottomMargin())});
        // Horizontal reach of a block: both side margins, the first-line indent, and the indent
        // levels times the document's indent width. For example, a left margin of 40, indent 2 and
        // an indent width of 40 give 40 + 80 = 120.
        figures.indent = qMax(figures.indent, qAbs(format.leftMargin()) + qAbs(format.rightMargin())
                                                  + qAbs(format.textIndent()) + format.indent() * document.indentWidth());
        // A list block is also charged its list's indent levels, which the block format does not
        // carry.
        if (block.textList() != nullptr)
            figures.indent = qMax(figures.indent, qreal(block.textList()->format().indent()) * document.indentWidth());
        // QTextBlock::length includes the block separator, which is why the bound checked against
        // it later allows one more.
        figures.blockLength = qMax(figures.blockLength, block.length());
        int runs = 0;
        int blockPictures = 0;
        // Every fragment counts as one run, including image fragments.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            ++runs;
            const QTextCharFormat format = it.fragment().charFormat();
            // A fragment of image format may hold several object-replacement characters, and each
            // one is costed.
            if (format.isImageFormat()) {
                for (int at = 0; at < it.fragment().length(); ++at) {
                    // Each picture costs its offset from the block start plus PICTURE_WEIGHT times
                    // the number of pictures before it in the same block. For example, in a block
                    // at 100, pictures at 110 and 111 cost 10 and then 11 + PICTURE_WEIGHT.
                    figures.pictureCost += it.fragment().position() + at - block.position()
                        + HtmlBounds::PICTURE_WEIGHT * blockPictures++;
                    ++figures.pictures;
                }
            }
            // In pixels.
            figures.fontSize = qMax(figures.fontSize, format.fontPointSize() * 4 / 3);
            // A font given in points has a pixelSize of -1, so qMax ignores it.
            figures.fontSize = qMax(figures.fontSize, qreal(format.font().pixelSize()));
            // Both sides are taken as absolute values, so a negative width or height is measured
            // by its size.
            if (format.isImageFormat())
                figures.picture = std::max({figures.picture, qAbs(format.toImageFormat().width()),
                                            qAbs(format.toImageFormat().height())});
        }
        // Fragments are counted per block and compared against the largest count so far.
        figures.blockRuns = qMax(figures.blockRuns, runs);
    }
    return figures;
}

// The marked text of a document, a run of fragments of their font alone
// (QFont::NoFontMerging) each, the runs apart by '|'.
QString MarkedText(const QTextDocument& document)
{
    // Only fragments whose font carries NoFontMerging take part in the result.
    QStringList marks;
    // Starts at -1, which no fragment position equals, so the first marked fragment always opens a
    // new mark.
    int end = -1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!(fragment.charFormat().font().styleStrategy() & QFont::NoFontMerging))
                continue;
            if (fragment.position() == end)
                marks.last() += fragment.text();
            else
                marks << fragment.text();
            end = fragment.position() + fragment.length();
        }
    }
    return marks.join(QLatin1Char('|'));
}

// The document's HTML with every mark taken away.
QString UnmarkedHtml(const QTextDocument& document)
{
    // Works on a clone, owned here, so the caller's document keeps its marks.
    std::unique_ptr<QTextDocument> copy(document.clone());
    // All fragments are gathered before any format changes, because setting formats while walking
    // the blocks would alter the fragments being walked.
    std::vector<QTextFragment> fragments;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back(it.fragment());
    }
    for (const QTextFragment& fragment : fragments) {
        QTextCharFormat format = fragment.charFormat();
        // Removes only the style-strategy property, which is where NoFontMerging lives; every
        // other property of the fragment is kept.
        format.clearProperty(QTextFormat::FontStyleStrategy);
        QTextCursor cursor(copy.get());
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        // setCharFormat replaces the whole format of the range, so the fragment ends up with its
        // own format minus the mark.
        cursor.setCharFormat(format);
    }
    return copy->toHtml();
}

// Whether fontconfig lists a font with the character.
bool SomeFontHas(char32_t character)
{
    // Builds a fontconfig pattern that asks for the single character, then lists the families
    // matching it under the default configuration.
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, character);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    // Any listed font counts. A null result is treated as no font.
    const bool found = fonts != nullptr && fonts->nfont > 0;
    // Every object created above is destroyed here, and the font set only when one was returned.
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(characters);
    return found;
}

// The deepest nesting of anchors in the HTML as written.
int AnchorDepth(const QString& html)
{
    // A textual scan, not a parse: it counts tags by their first three characters.
    int depth = 0;
    int deepest = 0;
    // Visits every '<' in turn, starting each search one past the last one found.
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        // Takes up to three characters, fewer at the end of the text, so a '<' near the end never
        // reads past it.
        const QStringView tag = QStringView(html).sliced(at, std::min<qsizetype>(3, html.size() - at));
        // "<a " and "<a>" open an anchor and "</a" closes one, in either case. "<abbr" matches
        // neither. For example, "<a href=1>x<a href=2>y" gives 2.
        if (tag.compare(u"<a ", Qt::CaseInsensitive) == 0 || tag.compare(u"<a>", Qt::CaseInsensitive) == 0)
            deepest = std::max(deepest, ++depth);
        else if (tag.compare(u"</a", Qt::CaseInsensitive) == 0)
            --depth;
    }
    return deepest;
}

// The sheets and selectors of a body's style sheets times its elements:
// the toolkit goes over each for each element.
long long StyleCost(const QString& html)
{
    long long selectors = 0;
    // Captures a sheet's text up to the next '<', whatever tag that is. Being static, the
    // expression is compiled once.
    static const QRegularExpression sheet(QStringLiteral("<style[^>]*>([^<]*)"), QRegularExpression::CaseInsensitiveOption);
    for (auto match = sheet.globalMatch(html); match.hasNext();) {
        const QString rules = match.next().captured(1);
        // Each sheet counts 1, plus 1 per '{' and 1 per ','. For example, "p{color:red} a, b{}"
        // counts 1 + 2 + 1 = 4.
        selectors += 1 + rules.count(u'{') + rules.count(u',');
    }
    // Matches start tags only, since a closing tag has '/' after its '<'.
    static const QRegularExpression element(QStringLiteral("<[a-zA-Z]"));
    // Cost is the selectors times the element count. For example, 4 selectors in a body of 50
    // start tags cost 200.
    return selectors * html.count(element);
}

// What the toolkit's reading of a body holds that grows faster than its bytes.
struct Growth
{
    // The item count of the largest list in the document.
    int longestList = 0;
    // The squares of the items of the lists longer than a split's part.
    long long listCost = 0;
    // Every block that belongs to any list, summed over all lists.
    int listItems = 0;
    int links = 0; // distinct
    int emptyAnchors = 0; // runs of anchors without an address or a name
    // Distinct family names seen in fragment formats.
    int families = 0;
    // Every block of the document, list items included.
    int blocks = 0;
};

Growth GrowthOf(const QTextDocument& document)
{
    Growth growth;
    QStringList families;
    QSet<QString> links;
    QSet<QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        ++growth.blocks;
        // The blocks of one list all return the same QTextList, so the set holds each list once.
        if (QTextList* list = block.textList()) {
            lists.insert(list);
            ++growth.listItems;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // An address counts once however many fragments carry it. An anchor with neither an
            // address nor a name is counted once per fragment.
            if (!it.fragment().charFormat().anchorHref().isEmpty())
                links.insert(it.fragment().charFormat().anchorHref());
            else if (it.fragment().charFormat().isAnchor() && it.fragment().charFormat().anchorNames().isEmpty())
                ++growth.emptyAnchors;
            // Every family a fragment names is counted, fallbacks included. For example, "'f1',
            // serif" adds both f1 and serif.
            for (const QString& family : it.fragment().charFormat().fontFamilies().toStringList()) {
                if (!families.contains(family))
                    families << family;
            }
        }
    }
    for (QTextList* list : lists) {
        growth.longestList = std::max(growth.longestList, list->count());
        // Only lists longer than one split part add to the cost, each adding the square of its
        // count. For example, a list of 3000 items adds 9 000 000.
        if (list->count() > HtmlBounds::LIST_PART_ITEMS)
            growth.listCost += static_cast<long long>(list->count()) * list->count();
    }
    growth.families = static_cast<int>(families.size());
    growth.links = static_cast<int>(links.size());
    return growth;
}

// The shown text of a document with the format of each character: runs of
// characters of one weight, slant, colour, size and link, each run written
// with its format; blank characters and block breaks left out (a block
// break may take the place of a blank).
QString FormattedText(const QTextDocument& document)
{
    QString text;
    QString format;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat each = it.fragment().charFormat();
            // The fields that make up a format key. Any difference in weight, italic, colour name,
            // point size or address starts a new run.
            const QString key = QStringLiteral("{%1 %2 %3 %4 %5}")
                                    .arg(each.fontWeight())
                                    .arg(each.fontItalic())
                                    .arg(each.foreground().color().name())
                                    .arg(each.fontPointSize())
                                    .arg(each.anchorHref());
            // simplified() and removing the blanks make spacing, and whether a paragraph was split
            // at a blank, irrelevant to the comparison.
            const QString shown = it.fragment().text().simplified().remove(QLatin1Char(' '));
            // A fragment that is only blanks is skipped entirely, so it cannot split two runs of
            // one format.
            if (shown.isEmpty())
                continue;
            // The key is written only when it changes. Two fragments of one format on either side
            // of a block split therefore read as one run, e.g. "{key}w1w2".
            if (key != format)
                text += key;
            format = key;
            text += shown;
        }
    }
    return text;
}

} // namespace

// QTest runs each private slot as a test. A slot with a matching _data slot runs once per row that
// the _data slot adds.
class HtmlBoundsTest : public QObject
{
    Q_OBJECT

private slots:
    // Checks two outcomes: a body the pre-scan accepts comes back byte for byte, and any other
    // body comes back altered but read by the toolkit into the same HTML.
    void bodiesWithinTheBoundsComeBackUnchanged()
    {
        // The last body leaves a paragraph and a bold run open. Because it is not as the editors
        // write it, it is expected to take the second branch.
        const QStringList bodies = {
            QString(),
            QStringLiteral("<p>Hi</p><img src=\"pictures:plan.png\" width=\"640\" height=\"480\">"),
            Nested(HtmlBounds::MAX_TABLE_DEPTH, QStringLiteral("deep enough")),
            QStringLiteral("<table border=\"1\" cellpadding=\"100\" cellspacing=\"2\" width=\"100%\">"
                           "<tr><td colspan=\"100\" rowspan=\"3\">a</td></tr></table>"),
            QStringLiteral("<p style=\"margin-left:40px; color:#999999; font-size:12pt\">x</p>"
                           "<style>p { -qt-block-indent:0; text-indent:100px }</style>"),
            // Numbers in names and addresses are no lengths.
            QStringLiteral("<p style=\"background-image:url(pictures:20231225.png); font-family:'Font 20000'\">y</p>"
                           "<style>.c { background-image: url(\"pictures:99999999.png\"); font-family: Font99999 }</style>"
                           "<p class=\"c\">z</p>"),
            QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"><html><head><meta name=\"qrichtext\" "
                           "content=\"1\" /></head><body style=\" font-family:'DejaVu Sans';\"><p>unclosed <b>bold"),
        };
        // What the editors save.
        QTextDocument saved;
        // Builds a document the way an editor does — text, a table and inserted HTML with bold, a
        // picture and a list — and adds its own toHtml to the bodies.
        QTextCursor cursor(&saved);
        cursor.insertText(QStringLiteral("Plan"));
        cursor.insertTable(2, 3);
        cursor.insertHtml(QStringLiteral("<b>bold</b> <img src=\"pictures:plan.png\" width=\"64\"><ul><li>one</li></ul>"));
        QStringList all = bodies;
        all << saved.toHtml();
        // Runs the same checks on every body, the editor's included.
        for (const QString& body : all) {
            const QString bounded = HtmlBounds::apply(body);
            // As the editors write it, the body itself; else the parser's
            // reading of it, which the toolkit reads as it reads the body.
            if (HtmlPrescan::isOrdinary(body) || body.isEmpty()) {
                QCOMPARE(bounded, body);
            } else {
                // A body outside the pre-scan must be rewritten. The equality of the toolkit's two
                // readings is what proves nothing was changed.
                QVERIFY(bounded != body);
                QTextDocument read;
                read.setHtml(body);
                QTextDocument rebuilt;
                rebuilt.setHtml(bounded);
                QCOMPARE(rebuilt.toHtml(), read.toHtml());
            }
            // Each body is also checked with cheapPathAgrees, whichever branch it took.
            QVERIFY(HtmlBounds::cheapPathAgrees(body));
        }
    }

    // What the editors write, up to their limit, takes the pre-scan's path,
    // tables included; the full bounds would return it unchanged too.
    void editorBodiesTakeTheCheapPath_data()
    {
        // Each row either puts a table at the document's start or leaves it out.
        QTest::addColumn<bool>("table");
        QTest::newRow("paragraphs") << false;
        QTest::newRow("with a table") << true;
    }

    void editorBodiesTakeTheCheapPath()
    {
        QFETCH(bool, table);
        QTextDocument document;
        // A fixed default font, so the document writes the same HTML on every machine.
        document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat large;
        large.setFontPointSize(24);
        large.setFontFamilies({QStringLiteral("DejaVu Serif")});
        if (table) {
            // The table comes first, and its first cell receives '&' and '<', which toHtml has to
            // escape. Moving to End leaves the table before any paragraphs are added.
            cursor.insertTable(3, 4);
            cursor.insertText(QStringLiteral("cell & <cell>"));
            cursor.movePosition(QTextCursor::End);
        }
        const QString line = QStringLiteral("The travel budget is under review this quarter, ");
        // Adds paragraphs until the document holds at least 200000 characters. Each has four
        // copies of the sentence, a bold run, a large run in another family, and a no-break space
        // with quotes in the default format.
        while (document.characterCount() < 200000) {
            cursor.insertBlock();
            cursor.insertText(line.repeated(4));
            cursor.insertText(QStringLiteral("in bold"), bold);
            cursor.insertText(QStringLiteral(" and large"), large);
            // An empty QTextCharFormat returns to the default format after the large run.
            cursor.insertText(QString(QChar::Nbsp) + QStringLiteral("\"quoted\"."), QTextCharFormat());
        }
        // Ends with a numbered list and a link whose address holds an escaped '&', both written as
        // the editors write them.
        cursor.insertHtml(QStringLiteral("<ol><li>one</li><li>two</li></ol><a href=\"https://example.org/?a=1&amp;b=2\">link</a>"));
        QString html = document.toHtml();
        // Up to the editors' limit.
        const QString paragraph = html.mid(html.indexOf(QLatin1String("<p ")), html.indexOf(QLatin1String("</p>")) + 4
                                                                           - html.indexOf(QLatin1String("<p ")));
        // Every copy goes in at this same index. They are identical, so their order does not
        // matter, and the body's closing tags stay last.
        const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
        // Counts UTF-8 bytes, the unit MAX_BYTES is measured in, and stops before a copy would
        // cross it.
        while (html.toUtf8().size() + paragraph.toUtf8().size() <= HtmlBounds::MAX_BYTES)
            html.insert(end, paragraph);
        // Shows the body ended close to the limit, within two paragraphs of it, so the test really
        // reaches the editors' limit.
        QVERIFY(html.toUtf8().size() > HtmlBounds::MAX_BYTES - 2 * paragraph.size());
        QVERIFY(HtmlPrescan::isOrdinary(html));
        QVERIFY(HtmlBounds::cheapPathAgrees(html));
        QCOMPARE(HtmlBounds::apply(html), html);
    }

    // The pre-scan reads plain text in long strides: what it must notice is
    // noticed wherever it falls in a run of plain text, at the start, inside
    // or at the end of a stride, and what is ordinary anywhere stays so.
    void thePrescanSeesEveryCharacterOfARun_data()
    {
        // Each row gives the text around the run, the character to insert, and whether the result
        // should pass the pre-scan.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("ordinary");
        const QString p = QStringLiteral("<p>");
        const QString endP = QStringLiteral("</p>");
        QTest::newRow("letter") << p << QStringLiteral("q") << endP << true;
        QTest::newRow("accented letter") << p << QStringLiteral("\u00e9") << endP << true;
        QTest::newRow("ideograph") << p << QStringLiteral("\u4e2d") << endP << true;
        QTest::newRow("character outside the basic plane") << p << QStringLiteral("\U0001F600") << endP << true;
        QTest::newRow("tab") << p << QStringLiteral("\t") << endP << true;
        QTest::newRow("known reference") << p << QStringLiteral("&amp;") << endP << true;
        // A reference the pre-scan cannot name is not ordinary, while "&amp;" above is.
        QTest::newRow("unknown reference") << p << QStringLiteral("&bogus;") << endP << false;
        QTest::newRow("bare ampersand") << p << QStringLiteral("&") << endP << false;
        QTest::newRow("control character") << p << QStringLiteral("\x01") << endP << false;
        QTest::newRow("zero") << p << QString(QChar(0)) << endP << false;
        QTest::newRow("delete") << p << QStringLiteral("\x7f") << endP << false;
        // Lone surrogate halves, and U+FFFE below, are UTF-16 units that encode no valid
        // character.
        QTest::newRow("lone high surrogate") << p << QString(QChar(0xd83d)) << endP << false;
        QTest::newRow("lone low surrogate") << p << QString(QChar(0xde00)) << endP << false;
        QTest::newRow("noncharacter") << p << QString(QChar(0xfffe)) << endP << false;
        QTest::newRow("stray tag opening") << p << QStringLiteral("<") << endP << false;
        // Blanks between table rows are no text; a letter there is.
        const QString row = QStringLiteral("<table><tr>");
        const QString cells = QStringLiteral("<td>cell</td></tr></table>");
        QTest::newRow("blank between rows") << row << QStringLiteral(" ") << cells << true;
        QTest::newRow("letter between rows") << row << QStringLiteral("q") << cells << false;
    }

    void thePrescanSeesEveryCharacterOfARun()
    {
        QFETCH(QString, before);
        QFETCH(QString, character);
        QFETCH(QString, after);
        QFETCH(bool, ordinary);
        // The filler is 33 characters long: a sentence inside a paragraph, and 33 blanks between
        // table rows, where only blanks can stand.
        const QString filler = before.startsWith(QLatin1String("<p")) ? QStringLiteral("Plain text, words and more words.")
                                                                         : QString(33, QLatin1Char(' '));
        // The character is placed before the first filler character, between each pair of them and
        // after the last, 34 places in all. The first place that gives the wrong verdict is
        // reported with its HTML.
        for (int at = 0; at <= filler.size(); ++at) {
            const QString html = before + filler.left(at) + character + filler.mid(at) + after;
            if (HtmlPrescan::isOrdinary(html) != ordinary)
                QFAIL(qPrintable(QStringLiteral("at %1: %2").arg(at).arg(html)));
        }
    }

    // An '&' in an address or a title passes the pre-scan only as a
    // reference both parsers read alike (as the editors write it); any other
    // is left to the full bounds, which keep the address as the toolkit
    // reads it.
    void referencesInAttributesAreReadAlike_data()
    {
        // Each row is a body with an '&' inside an attribute value, and whether it should pass the
        // pre-scan.
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ordinary");
        QTest::newRow("escaped, in a link") << QStringLiteral("<a href=\"x?a=1&amp;b=2\">l</a>") << true;
        QTest::newRow("numeric, in a title") << QStringLiteral("<img src=\"pictures:p.png\" title=\"caf&#233;\">") << true;
        QTest::newRow("bare, in a link") << QStringLiteral("<a href=\"x?a=1&b=2\">l</a>") << false;
        QTest::newRow("doubled, in a picture's address") << QStringLiteral("<img src=\"pictures:a&&b.png\">") << false;
        QTest::newRow("unknown, in a title") << QStringLiteral("<img src=\"pictures:p.png\" title=\"&bogus;\">") << false;
        // The reference lacks its ';' and sits at the end of the value.
        QTest::newRow("unended, at the value's end") << QStringLiteral("<a href=\"x?a=&amp\">l</a>") << false;
    }

    void referencesInAttributesAreReadAlike()
    {
        QFETCH(QString, body);
        QFETCH(bool, ordinary);
        // The pre-scan's verdict must match the row exactly, accepted or not.
        QCOMPARE(HtmlPrescan::isOrdinary(body), ordinary);
        QVERIFY(HtmlBounds::cheapPathAgrees(body));
        // Collects, in document order, every link address, picture name and picture title the
        // toolkit reads from a body.
        const auto addresses = [](const QString& html) {
            QTextDocument document;
            document.setHtml(html);
            QStringList found;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextCharFormat format = it.fragment().charFormat();
                    for (const QString& value : {format.anchorHref(), format.toImageFormat().name(),
                                                 format.property(QTextFormat::ImageTitle).toString()}) {
                        if (!value.isEmpty())
                            found << value;
                    }
                }
            }
            return found;
        };
        // The bounded body must give the toolkit the same addresses and titles, in the same order,
        // as the body as sent.
        QCOMPARE(addresses(HtmlBounds::apply(body)), addresses(body));
    }

    // Every byte of plain text counts towards what a body may hold: one
    // more than the editors write leaves it to the parsers.
    void plainTextCountsTowardsTheBytes()
    {
        // Each paragraph is 2000 word characters plus 7 tag characters, so 2007.
        const QString paragraph = QStringLiteral("<p>") + Words(2000) + QStringLiteral("</p>");
        QString within;
        // Keeps 1000 characters of headroom so the final paragraph can make up the rest exactly.
        while (within.size() + paragraph.size() + 1000 <= HtmlBounds::MAX_BYTES)
            within += paragraph;
        // The 7 subtracted are the "<p>" and "</p>" around the last paragraph. For example, with
        // `within` at MAX_BYTES − 1500 the words are 1493 long and the total is exactly MAX_BYTES.
        const int rest = int(HtmlBounds::MAX_BYTES - within.size()) - 7;
        within += QStringLiteral("<p>") + Words(rest) + QStringLiteral("</p>");
        // All the text is ASCII, so the character count and the UTF-8 byte count agree.
        QCOMPARE(within.toUtf8().size(), HtmlBounds::MAX_BYTES);
        QVERIFY(HtmlPrescan::isOrdinary(within));
        // Removes "</p>" and writes "x</p>" in its place: the same structure, one byte past the
        // limit.
        const QString beyond = within.first(within.size() - 4) + QStringLiteral("x</p>");
        QVERIFY(!HtmlPrescan::isOrdinary(beyond));
    }

    // Style declarations keep what the toolkit supports, each length within
    // its clamp; names, strings and addresses stay as written.
    void styleDeclarationsAreBounded_data()
    {
        // The expected output writes each declaration as name:value followed by ';', with no
        // blanks around the colon.
        QTest::addColumn<QString>("declarations");
        QTest::addColumn<QString>("bounded");
        // Pixel sizes are clamped to 128px and point sizes to 96pt, which is 128px at the 4/3
        // ratio FiguresOf uses. Ems are clamped to 8.
        QTest::newRow("font size in pixels") << QStringLiteral("font-size:10000px") << QStringLiteral("font-size:128px;");
        QTest::newRow("font size in points") << QStringLiteral("font-size: 2147483647pt") << QStringLiteral("font-size:96pt;");
        QTest::newRow("font size in ems") << QStringLiteral("font-size:1e300em") << QStringLiteral("font-size:8em;");
        // In the shorthand only the size is clamped. The weight and the quoted family, digits and
        // all, are kept as written.
        QTest::newRow("font shorthand, weight kept")
            << QStringLiteral("font: 700 9000px 'Font 99999'") << QStringLiteral("font:700 128px 'Font 99999';");
        // A clamped margin leaves the declaration next to it untouched.
        QTest::newRow("margin") << QStringLiteral("margin-left:10000px; color:#123456")
                                << QStringLiteral("margin-left:400px;color:#123456;");
        // A negative length is clamped to the same magnitude with its sign kept.
        QTest::newRow("negative indent") << QStringLiteral("text-indent:-99999px") << QStringLiteral("text-indent:-400px;");
        // Percentages are clamped too, here to 400%.
        QTest::newRow("line height") << QStringLiteral("line-height:100000%") << QStringLiteral("line-height:400%;");
        // Both spacings are clamped to 100px, including one written in exponent notation.
        QTest::newRow("spacing") << QStringLiteral("letter-spacing:5000px;word-spacing:1e9px")
                                 << QStringLiteral("letter-spacing:100px;word-spacing:100px;");
        // A unitless block indent is clamped to a level of 10.
        QTest::newRow("block indent") << QStringLiteral("-qt-block-indent:100000")
                                      << QStringLiteral("-qt-block-indent:10;");
        // Properties outside the supported set are dropped, whatever their values; only the colour
        // survives.
        QTest::newRow("unsupported properties dropped")
            << QStringLiteral("position:absolute; color:red; -webkit-x:1; behavior:url(x.htc)") << QStringLiteral("color:red;");
        // A function's numbers are no lengths.
        QTest::newRow("border colour as a function")
            << QStringLiteral("border:2px solid rgb(255, 0, 0); border-width:5000px")
            << QStringLiteral("border:2px solid rgb(255, 0, 0);border-width:100px;");
        // The function's name is matched in any case, and a shorthand margin is clamped like a
        // side margin.
        QTest::newRow("translucent border colour")
            << QStringLiteral("border-top:1px solid RGBA(200,200,200,0.5); margin:9999px")
            << QStringLiteral("border-top:1px solid RGBA(200,200,200,0.5);margin:400px;");
        // A length whose digits are written with a CSS escape is dropped as a whole, not clamped.
        QTest::newRow("a number hidden by an escape")
            << QStringLiteral("font-size:1\\30 000px; color:red") << QStringLiteral("color:red;");
        // A comment inside the number drops the only declaration, so the expected output is empty.
        QTest::newRow("a number hidden by a comment")
            << QStringLiteral("margin-top:1/**/0000px") << QString();
        // The toolkit's style parser looks up every "pictures:" address as a
        // file, wherever its name leads.
        QTest::newRow("a picture address leaving the picture folder")
            << QStringLiteral("background-image:url(pictures:../bait.png); color:red") << QStringLiteral("color:red;");
        QTest::newRow("the same, quoted and in capitals")
            << QStringLiteral("color:red; background-image:URL( \"Pictures:/etc/passwd\" )") << QStringLiteral("color:red;");
        // An escaped colon in the address drops the declaration, and with it all of the output.
        QTest::newRow("the same, behind an escape")
            << QStringLiteral("background-image:url(pictures\\3a ../bait.png)") << QString();
    }

    // A second call on the bounded text returns false, so the bounded form is left as it is when
    // bounded again.
    void styleDeclarationsAreBounded()
    {
        QFETCH(QString, declarations);
        QFETCH(QString, bounded);
        std::string out;
        QVERIFY(CssBounds::boundDeclarations(declarations.toStdString(), out));
        QCOMPARE(QString::fromStdString(out), bounded);
        QVERIFY(!CssBounds::boundDeclarations(bounded.toStdString(), out));
    }

    void whatLaysOutIsBoundedAndTheCutStaysReadable_data()
    {
        // Each row is a body that must be rewritten and the texts that must still show after it is
        // bounded.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("texts");
        const QString cell = QStringLiteral("<td>cell</td>");
        // 26 tables nested with none closed, expected to be deeper than the bound allows.
        QTest::newRow("26 nested tables")
            << Nested(26, QStringLiteral("innermost")) << QStringList{QStringLiteral("innermost")};
        QTest::newRow("nested with cells beside")
            << Nested(12, QStringLiteral("left</td><td>right</td></tr><tr><td>below"))
            << QStringList{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("below")};
        QTest::newRow("nested upper case, unclosed")
            << Nested(30, QStringLiteral("shout"), QStringLiteral("<TABLE BORDER=1>")) << QStringList{QStringLiteral("shout")};
        // 300 open divisions in front of tables that are nested too deep.
        QTest::newRow("nested inside divisions")
            << QString(QStringLiteral("<div>").repeated(300) + QStringLiteral("buried") + Nested(20, QStringLiteral("x")))
            << QStringList{QStringLiteral("buried")};
        // One table more than MAX_TABLES, each of them small.
        QTest::newRow("more tables than the budget")
            << QStringLiteral("<table><tr><td>t</td></tr></table>").repeated(HtmlBounds::MAX_TABLES + 1)
            << QStringList{QStringLiteral("t")};
        // 20000 rows of two cells, which is 40000 grid positions, followed by a paragraph that
        // must survive.
        QTest::newRow("more cells than the budget")
            << QString(QStringLiteral("<table>") + QStringLiteral("<tr><td>a</td><td>b</td></tr>").repeated(20000)
                       + QStringLiteral("</table><p>after</p>"))
            << QStringList{QStringLiteral("a b"), QStringLiteral("after")};
        QTest::newRow("cellpadding")
            << QStringLiteral("<table cellpadding=\"2147483647\"><tr><td>a</td></tr></table>") << QStringList{QStringLiteral("a")};
        QTest::newRow("spacing, border and width")
            << QStringLiteral("<table cellspacing=\"99999999999999999999\" border=\"1e300\" width=\"2147483647\">"
                              "<tr><td>b</td></tr></table>")
            << QStringList{QStringLiteral("b")};
        // The control characters sit inside the digits, in an attribute and in a style.
        QTest::newRow("numbers split by control characters")
            << QString(QStringLiteral("<table cellpadding=\"2") + QChar(0x11) + QStringLiteral("147483647\"><tr><td style=\"padding:2")
                       + QChar(0x01) + QStringLiteral("147483647px\">g</td></tr></table>"))
            << QStringList{QStringLiteral("g")};
        // The same attribute given twice, the second time with a huge padding.
        QTest::newRow("repeated attribute")
            << QStringLiteral("<table><tr><td style=\"padding:1px\" style=\"padding:99999999px\">h</td></tr></table>")
            << QStringList{QStringLiteral("h")};
        QTest::newRow("spans")
            << QStringLiteral("<table><tr><td colspan=\"2147483647\" rowspan=\"65535\">c</td></tr></table>")
            << QStringList{QStringLiteral("c")};
        QTest::newRow("style numbers")
            << QStringLiteral("<p style=\"margin-left:2147483647px; font-size:99999999pt\">d</p>")
            << QStringList{QStringLiteral("d")};
        QTest::newRow("style sheet")
            << QStringLiteral("<style>p { margin-top: 2147483647px }</style><p>e</p>") << QStringList{QStringLiteral("e")};
        QTest::newRow("picture of 2147483647 pixels")
            << QStringLiteral("<p>i<img src=\"pictures:a.png\" width=\"2147483647\" height=\"2147483647\"></p>")
            << QStringList{QStringLiteral("i")};
        QTest::newRow("picture sized by its style")
            << QStringLiteral("<p>j<img src=\"pictures:a.png\" style=\"width:1e9px; height:99999999px\"></p>")
            << QStringList{QStringLiteral("j")};
        QTest::newRow("font size in a style sheet")
            << QStringLiteral("<style>.big { font-size: 10000px }</style><p class=\"big\">k</p>")
            << QStringList{QStringLiteral("k")};
        QTest::newRow("nested margins")
            << QString(QStringLiteral("<div style=\"margin-left:400px; margin-right:400px\">").repeated(100)
                       + QStringLiteral("m"))
            << QStringList{QStringLiteral("m")};
        QTest::newRow("nested block quotes and lists")
            << QString(QStringLiteral("<blockquote><ul><li>").repeated(40) + QStringLiteral("n"))
            << QStringList{QStringLiteral("n")};
        // About a million characters in a single paragraph.
        QTest::newRow("a paragraph of one mebibyte")
            << QString(QStringLiteral("<p>") + QStringLiteral("word ").repeated(200000) + QStringLiteral("last</p>"))
            << QStringList{QStringLiteral("word word"), QStringLiteral("last")};
        QTest::newRow("no-break spaces")
            << QString(QStringLiteral("<p>") + QStringLiteral("x&nbsp;").repeated(60000) + QStringLiteral("end</p>"))
            << QStringList{QStringLiteral("end")};
        // 40000 alternating format runs in a single paragraph.
        QTest::newRow("many spans in one paragraph")
            << QString(QStringLiteral("<p>") + QStringLiteral("<span style=\"color:red\">a</span><b>b</b>").repeated(20000)
                       + QStringLiteral("o</p>"))
            << QStringList{QStringLiteral("abab"), QStringLiteral("o")};
        // Text placed in a table before any cell of it.
        QTest::newRow("text in a table, outside its cells")
            << QStringLiteral("<table><body> w0z") << QStringList{QStringLiteral("w0z")};
        // The toolkit builds a table of cells that stand in none; what
        // follows them lands in the last one.
        QTest::newRow("cells outside any table, and a mebibyte after them")
            << QString(QStringLiteral("<td>w0z</td><td>w1z</td><p>") + Words(1040000) + QStringLiteral("</p><p>after</p>"))
            << QStringList{QStringLiteral("w0z"), QStringLiteral("after")};
        // Loose text between rows must keep its place between the two cells' texts.
        QTest::newRow("text between rows")
            << QStringLiteral("<table><tr><td>p1</td></tr>loose<tr><td>p2</td></tr></table>")
            << QStringList{QStringLiteral("p1"), QStringLiteral("loose"), QStringLiteral("p2")};
        // The zero character already takes the body off the pre-scan's path before the deep tables
        // are reached.
        QTest::newRow("zero character before the tables")
            << QString(QStringLiteral("<p>a") + QChar(0) + QStringLiteral("</p>") + Nested(26, QStringLiteral("f")))
            << QStringList{QStringLiteral("f")};
    }

    void whatLaysOutIsBoundedAndTheCutStaysReadable()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, texts);
        const QString bounded = HtmlBounds::apply(body);
        // Every row lies outside the bounds, so apply must change it.
        QVERIFY(bounded != body);
        QTextDocument document;
        document.setHtml(bounded);
        QVERIFY(TableDepth(document.rootFrame()) <= HtmlBounds::MAX_TABLE_DEPTH);
        const Figures figures = FiguresOf(document);
        QVERIFY2(figures.padding <= HtmlBounds::MAX_SPACING, qPrintable(QString::number(figures.padding)));
        QVERIFY(figures.spacing <= HtmlBounds::MAX_SPACING);
        QVERIFY2(figures.cellPadding <= CssBounds::MAX_MARGIN, qPrintable(QString::number(figures.cellPadding)));
        QVERIFY(figures.border <= HtmlBounds::MAX_SPACING);
        QVERIFY2(figures.width <= HtmlBounds::MAX_PIXELS, qPrintable(QString::number(figures.width)));
        QVERIFY(figures.spans <= HtmlBounds::MAX_SPAN);
        QVERIFY(figures.columns <= HtmlBounds::MAX_SPAN);
        QVERIFY(figures.tables <= HtmlBounds::MAX_TABLES);
        // Each grid position costs at least 128 × 2 = 256 in the table cost, so the cost bound
        // also bounds the cell count.
        QVERIFY2(figures.cells <= HtmlBounds::MAX_TABLE_COST / 256, qPrintable(QString::number(figures.cells)));
        QVERIFY2(figures.tableCost <= HtmlBounds::MAX_TABLE_COST, qPrintable(QString::number(figures.tableCost)));
        QVERIFY2(figures.margin <= CssBounds::MAX_MARGIN, qPrintable(QString::number(figures.margin)));
        QVERIFY2(figures.indent <= HtmlBounds::MAX_INDENT, qPrintable(QString::number(figures.indent)));
        QVERIFY2(figures.fontSize <= CssBounds::MAX_FONT_SIZE, qPrintable(QString::number(figures.fontSize)));
        QVERIFY2(figures.picture <= HtmlBounds::MAX_PIXELS, qPrintable(QString::number(figures.picture)));
        // The + 1 is the block separator that QTextBlock::length counts.
        QVERIFY2(figures.blockLength <= HtmlBounds::MAX_BLOCK_CHARACTERS + 1, qPrintable(QString::number(figures.blockLength)));
        QVERIFY2(figures.blockRuns <= HtmlBounds::MAX_BLOCK_RUNS, qPrintable(QString::number(figures.blockRuns)));
        QVERIFY(figures.pictures <= HtmlBounds::MAX_PICTURES);
        QVERIFY2(figures.pictureCost <= HtmlBounds::MAX_PICTURE_COST, qPrintable(QString::number(figures.pictureCost)));
        QVERIFY(HtmlBounds::cheapPathAgrees(body));
        // The cut content only has to appear somewhere in the plain text, either as text or behind
        // the line saying it was cut.
        const QString text = document.toPlainText();
        for (const QString& each : texts)
            QVERIFY2(text.contains(each), qPrintable(text));
    }

    // What grows faster than its bytes is counted before the toolkit reads:
    // what the parser's half writes for the toolkit, read by the toolkit
    // without the bounds of its own reading, is already within every budget
    // and keeps every word, or says that the body is cut.
    void theToolkitReadsOnlyWhatWasCounted_data()
    {
        // `whole` is what rebuild should report: true if nothing was cut, false if the body was
        // cut short.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("whole");
        // Fills each copy's %1 with its index, so the first and last words show that nothing was
        // lost.
        const auto repeated = [](const QString& pattern, int count) {
            QString html;
            for (int i = 0; i < count; ++i)
                html += pattern.arg(i);
            return html;
        };
        QTest::newRow("one list of many items")
            << QString(QStringLiteral("<ul>") + repeated(QStringLiteral("<li>w%1</li>"), 5000) + QStringLiteral("</ul>"))
            << QStringList{QStringLiteral("w0"), QStringLiteral("w4999")} << true;
        // The inner list's items are left unclosed, and the outer list continues after them.
        QTest::newRow("numbered lists, one in another")
            << QString(QStringLiteral("<ol><li>w0<ol>") + repeated(QStringLiteral("<li>n%1"), 700)
                       + QStringLiteral("</ol></li>") + repeated(QStringLiteral("<li>m%1</li>"), 700) + QStringLiteral("</ol>"))
            << QStringList{QStringLiteral("w0"), QStringLiteral("n699"), QStringLiteral("m699")} << true;
        // 3000 bullet items built with a cursor, so the body is what the editors themselves write.
        QTextDocument editors;
        QTextCursor cursor(&editors);
        cursor.insertList(QTextListFormat::ListDisc);
        for (int i = 0; i < 3000; ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(QStringLiteral("item e%1").arg(i));
        }
        QTest::newRow("the editors' own bulleted list")
            << editors.toHtml() << QStringList{QStringLiteral("e0"), QStringLiteral("e2999")} << true;
        // 3000 anchors, none of them closed, all pointing at one address.
        QTest::newRow("anchors left open")
            << repeated(QStringLiteral("<a href=\"#x\">w%1 "), 3000) << QStringList{QStringLiteral("w0"), QStringLiteral("w2999")}
            << true;
        QTest::newRow("cells spanning both ways in every row")
            << QString(QStringLiteral("<table>")
                       + repeated(QStringLiteral("<tr><td colspan=2147483647 rowspan=2147483647>w%1</td></tr>"), 30)
                       + QStringLiteral("</table>"))
            << QStringList{QStringLiteral("w0"), QStringLiteral("w29")} << true;
        QTest::newRow("distinct font families")
            << QString(QStringLiteral("<p>")
                       + repeated(QStringLiteral("<span style=\"font-family:'f%1', serif\">w%1</span> "), 2000))
            << QStringList{QStringLiteral("w0"), QStringLiteral("w1999")} << true;
        QTest::newRow("distinct font faces")
            << repeated(QStringLiteral("<font face=\"g%1\">w%1</font> "), 2000)
            << QStringList{QStringLiteral("w0"), QStringLiteral("w1999")} << true;
        // Expected to be cut: 40000 paragraphs left open, each holding one 'x'.
        QTest::newRow("paragraphs left open")
            << QStringLiteral("<p>x").repeated(40000) << QStringList{QStringLiteral("x")} << false;
        // 40000 rules after a single word, also expected to be cut.
        QTest::newRow("rules") << QString(QStringLiteral("w0") + QStringLiteral("<hr>").repeated(40000))
                               << QStringList{QStringLiteral("w0")} << false;
        QTest::newRow("style sheets, one before each paragraph")
            << repeated(QStringLiteral("<style>p{color:#123456}</style><p>w%1</p>"), 2000)
            << QStringList{QStringLiteral("w0"), QStringLiteral("w1999")} << true;
        QTest::newRow("a wide first row, then rows of one cell")
            << QString(QStringLiteral("<table><tr>") + QStringLiteral("<td>c</td>").repeated(100) + QStringLiteral("</tr>")
                       + repeated(QStringLiteral("<tr><td>w%1</td></tr>"), 300) + QStringLiteral("</table>"))
            << QStringList{QStringLiteral("w0"), QStringLiteral("w299")} << true;
        // Half as many distinct addresses again as MAX_HYPERLINKS. The last word is built from the
        // same count minus one.
        QTest::newRow("links left open, each its own")
            << repeated(QStringLiteral("<a href=\"#x%1\">w%1 "), 3 * HtmlBounds::MAX_HYPERLINKS / 2)
            << QStringList{QStringLiteral("w0"), QString::number(3 * HtmlBounds::MAX_HYPERLINKS / 2 - 1).prepend(u'w')} << true;
        QTest::newRow("anchors without an address or a name")
            << QString(QStringLiteral("<p>") + repeated(QStringLiteral("<a>w%1</a> "), 3000) + QStringLiteral("</p>"))
            << QStringList{QStringLiteral("w0"), QStringLiteral("w2999")} << true;
        QTest::newRow("picture of 2147483647 pixels")
            << QStringLiteral("<p>w0<img src=\"pictures:a.png\" width=\"2147483647\" height=\"2147483647\"></p>")
            << QStringList{QStringLiteral("w0")} << true;
        QTest::newRow("text in a table, outside its cells")
            << QStringLiteral("<table><body> w0z") << QStringList{QStringLiteral("w0z")} << true;
    }

    void theToolkitReadsOnlyWhatWasCounted()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, words);
        QFETCH(bool, whole);
        // Starts at the opposite of the expected value, so the comparison proves that rebuild set
        // it.
        bool shownWhole = !whole;
        const QString rebuilt = HtmlBounds::rebuild(body, shownWhole);
        QCOMPARE(shownWhole, whole);
        // The rebuilt HTML must never open one anchor inside another.
        QVERIFY2(AnchorDepth(rebuilt) <= 1, qPrintable(QString::number(AnchorDepth(rebuilt))));
        QTextDocument document;
        document.setHtml(rebuilt);
        const Figures figures = FiguresOf(document);
        QVERIFY2(figures.picture <= HtmlBounds::MAX_PIXELS, qPrintable(QString::number(figures.picture)));
        QVERIFY(figures.spans <= HtmlBounds::MAX_SPAN);
        // At least 128 per grid position, the per-position weight Collect also uses.
        QVERIFY2(figures.cells * 128LL <= HtmlBounds::MAX_TABLE_COST, qPrintable(QString::number(figures.cells)));
        const Growth growth = GrowthOf(document);
        QVERIFY2(growth.longestList <= HtmlBounds::MAX_LIST_ITEMS, qPrintable(QString::number(growth.longestList)));
        QVERIFY2(growth.listCost <= HtmlBounds::MAX_LIST_COST, qPrintable(QString::number(growth.listCost)));
        QVERIFY2(growth.links <= HtmlBounds::MAX_HYPERLINKS, qPrintable(QString::number(growth.links)));
        QVERIFY2(growth.emptyAnchors == 0, qPrintable(QString::number(growth.emptyAnchors)));
        QVERIFY2(StyleCost(rebuilt) <= HtmlBounds::MAX_STYLE_COST, qPrintable(QString::number(StyleCost(rebuilt))));
        QVERIFY2(growth.families <= HtmlBounds::MAX_FONT_FAMILIES, qPrintable(QString::number(growth.families)));
        // The + 2 allows blocks the toolkit adds beyond those counted.
        QVERIFY2(growth.blocks <= HtmlBounds::MAX_BLOCKS + 2, qPrintable(QString::number(growth.blocks)));
        const QString text = document.toPlainText();
        for (const QString& word : words)
            QVERIFY2(text.contains(word), qPrintable(word));
        // Every item is still there, as the toolkit reads the body itself.
        QTextDocument original;
        // Only bodies under 200000 characters are also read raw by the toolkit, to check that
        // every list item survived the rebuild.
        if (body.size() < 200000) {
            original.setHtml(body);
            QCOMPARE(growth.listItems, GrowthOf(original).listItems);
        }
    }

    // A list past the bounds is written as several; every item keeps its
    // text and the marker the toolkit shows for it in the list as sent,
    // nested lists theirs, and the body says it cannot be saved as shown.
    void aSplitListKeepsItsNumbers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("split");
        // Item i reads "i<i>", and every item whose index ends in 07 also holds `inner`. For
        // example, items(3) gives "<li>i0</li><li>i1</li><li>i2</li>".
        const auto items = [](int count, const QString& inner = QString()) {
            QString html;
            for (int i = 0; i < count; ++i)
                html += QStringLiteral("<li>i%1%2</li>").arg(i).arg(i % 100 == 7 ? inner : QString());
            return html;
        };
        // 100 items past MAX_LIST_ITEMS, so each list here must be split.
        const int past = HtmlBounds::MAX_LIST_ITEMS + 100;
        QTest::newRow("decimal, start given") << QStringLiteral("<ol start=\"3\">") + items(past) + QStringLiteral("</ol>") << true;
        QTest::newRow("letters") << QStringLiteral("<ol type=\"a\">") + items(past) + QStringLiteral("</ol>") << true;
        QTest::newRow("capitals, by style")
            << QStringLiteral("<ol style=\"list-style-type:upper-alpha\">") + items(past) + QStringLiteral("</ol>") << true;
        QTest::newRow("roman, with prefix and suffix")
            << QStringLiteral("<ol style=\"list-style-type:lower-roman;-qt-list-number-prefix:'(';-qt-list-number-suffix:')'\">")
                + items(past) + QStringLiteral("</ol>")
            << true;
        QTest::newRow("capital roman, by a style sheet")
            << QStringLiteral("<style>ol{list-style-type:upper-roman}</style><ol>") + items(past) + QStringLiteral("</ol>") << true;
        QTest::newRow("nested numbered lists")
            << QStringLiteral("<ol>") + items(past, QStringLiteral("<ol type=\"A\"><li>n1</li><li>n2</li><li>n3</li></ol>"))
                + QStringLiteral("</ol>")
            << true;
        QTest::newRow("bullets") << QStringLiteral("<ul>") + items(past) + QStringLiteral("</ul>") << true;
        // Items from one list appear directly, inside a division and inside a bold run, all of
        // which must keep one count.
        QTest::newRow("items in a division and a bold run of the list")
            << QStringLiteral("<ol type=\"A\">") + items(40) + QStringLiteral("<div>") + items(past)
                + QStringLiteral("</div><b>") + items(100) + QStringLiteral("</b></ol>")
            << true;
        // No single list exceeds MAX_LIST_ITEMS, but the squares of five such lists are meant to
        // exceed the budget.
        QTest::newRow("lists past the budget of the squares")
            << QStringLiteral("<ol>") + items(HtmlBounds::MAX_LIST_ITEMS - 24) + QStringLiteral("</ol>")
                + (QStringLiteral("<ol type=\"i\">") + items(HtmlBounds::MAX_LIST_ITEMS - 24) + QStringLiteral("</ol>")).repeated(4)
            << true;
        // 600 and 300 items are few enough to stay whole, so the structure is kept.
        QTest::newRow("a few hundred items, whole")
            << QStringLiteral("<p>w</p><ol type=\"I\">") + items(600) + QStringLiteral("</ol><ul>") + items(300) + QStringLiteral("</ul>")
            << false;
    }

    void aSplitListKeepsItsNumbers()
    {
        QFETCH(QString, body);
        QFETCH(bool, split);
        // What the toolkit shows of each item: its marker, and its text.
        const auto shown = [](const QTextDocument& document) {
            QStringList shown;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                QTextList* list = block.textList();
                if (list == nullptr)
                    continue;
                const auto style = list->format().style();
                // With Qt's enum values (decimal −4, lower alpha −5 down to upper roman −8), `<=
                // ListLowerAlpha` covers the alphabetic and Roman styles.
                const bool numbered = style == QTextListFormat::ListDecimal || style <= QTextListFormat::ListLowerAlpha;
                // Numbered items are compared by the marker text the toolkit draws. Bullets are
                // compared by style number, and an undefined style by text alone.
                if (numbered)
                    shown << list->itemText(block) + QLatin1Char(' ') + block.text();
                else if (style == QTextListFormat::ListStyleUndefined)
                    shown << block.text();
                else
                    shown << QString::number(style) + QLatin1Char(' ') + block.text();
            }
            return shown;
        };
        QTextDocument original;
        original.setHtml(body);
        QTextDocument document;
        // Loads for reading rather than editing, with a callback that puts the bounded HTML into
        // the document.
        const bool whole = HtmlBounds::load(body, document, [&document](const QString& read) { document.setHtml(read); }, false);
        QVERIFY(whole);
        QCOMPARE(shown(document), shown(original));
        // keepsStructure must report false exactly for the rows that were split.
        QCOMPARE(HtmlBounds::keepsStructure(document), !split);
        const Growth growth = GrowthOf(document);
        QVERIFY2(growth.longestList <= HtmlBounds::MAX_LIST_ITEMS, qPrintable(QString::number(growth.longestList)));
        QVERIFY2(growth.listCost <= HtmlBounds::MAX_LIST_COST, qPrintable(QString::number(growth.listCost)));
        // The string road shows the same.
        QTextDocument written;
        // Bounding the body as a string must show the same markers and texts as loading it through
        // load.
        written.setHtml(HtmlBounds::apply(body));
        QCOMPARE(shown(written), shown(original));
    }

    // A numbered list of some hundreds of items typed in an editor opens
    // in an editor as one list, editable, and is saved as it was.
    void aTypedListStaysOneList()
    {
        QTextDocument typed;
        QTextCursor cursor(&typed);
        // 700 items in lower Roman, typed the way an editor does it.
        cursor.insertList(QTextListFormat::ListLowerRoman);
        for (int i = 0; i < 700; ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(QStringLiteral("item %1").arg(i));
        }
        const QString body = typed.toHtml();
        TextReader editorPane;
        // The editor pane must accept the body for editing.
        QVERIFY(editorPane.setEditableHtml(body));
        QVERIFY(HtmlBounds::keepsStructure(*editorPane.document()));
        QTextList* list = editorPane.document()->lastBlock().textList();
        QVERIFY(list != nullptr);
        QCOMPARE(list->count(), 700);
        // The 700th item is numbered 700, which is "dcc" in lower Roman, followed by the list's
        // '.' suffix.
        QCOMPARE(list->itemText(editorPane.document()->lastBlock()), QStringLiteral("dcc."));
        // Saved again, the document writes exactly the HTML it was opened from.
        QCOMPARE(editorPane.document()->toHtml(), body);
    }

    // A long numbered list of items in a right-to-left script, split into
    // parts for its reading, shows every item as the toolkit reads the list
    // unsplit: its marker, its text and its direction, taken from its text
    // or set by a style sheet.
    void splitListsKeepEachItemAsTheToolkitReadsIt_data()
    {
        QTest::addColumn<QString>("body");
        // Right-to-left item texts with the number placed inside them.
        const QString hebrew = QStringLiteral("\u05e4\u05e8\u05d9\u05d8 %1 \u05d1\u05e8\u05e9\u05d9\u05de\u05d4");
        const QString arabic = QStringLiteral("\u0628\u0646\u062f %1 \u0641\u064a \u0627\u0644\u0642\u0627\u0626\u0645\u0629");
        // 1200 items per list, enough for a reading pane to split them.
        const auto list = [](const QString& open, const QString& item, const QString& close) {
            QString body = open;
            for (int i = 0; i < 1200; ++i)
                body += QStringLiteral("<li>") + item.arg(i) + QStringLiteral("</li>");
            return body + close;
        };
        QTest::newRow("Hebrew, numbered") << list(QStringLiteral("<ol>"), hebrew, QStringLiteral("</ol>"));
        QTest::newRow("Arabic, upper Roman")
            << list(QStringLiteral("<ol style=\"list-style-type:upper-roman\">"), arabic, QStringLiteral("</ol>"));
        QTest::newRow("Hebrew, right to left by a style sheet")
            << list(QStringLiteral("<style>.r{direction:rtl}</style><ol class=\"r\">"), hebrew,
                    QStringLiteral("</ol>"));
        // Latin text whose direction comes only from the list's dir attribute.
        QTest::newRow("Latin items right to left by their list")
            << list(QStringLiteral("<ol dir=\"rtl\">"), QStringLiteral("item %1"), QStringLiteral("</ol>"));
    }

    void splitListsKeepEachItemAsTheToolkitReadsIt()
    {
        QFETCH(QString, body);
        // Skips empty blocks, and writes each item as its number marker (numbered styles only),
        // its text, and the direction the toolkit gave its block.
        const auto items = [](const QTextDocument& document) {
            QStringList read;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                if (block.text().isEmpty())
                    continue;
                // The marker the toolkit draws as text: a number's.
                const QTextList* list = block.textList();
                const QTextListFormat::Style style =
                    list != nullptr ? list->format().style() : QTextListFormat::ListStyleUndefined;
                const bool numbered = style == QTextListFormat::ListDecimal || style == QTextListFormat::ListLowerAlpha
                                      || style == QTextListFormat::ListUpperAlpha
                                      || style == QTextListFormat::ListLowerRoman
                                      || style == QTextListFormat::ListUpperRoman;
                const QString marker = numbered ? list->itemText(block) : QString();
                read << (marker.isEmpty() ? QString() : marker + QLatin1Char(' ')) + block.text()
                            + (block.textDirection() == Qt::RightToLeft ? QStringLiteral(" <rtl>")
                                                                        : QStringLiteral(" <ltr>"));
            }
            return read;
        };
        QTextDocument unsplit;
        unsplit.setHtml(body);
        TextReader pane;
        pane.setReceivedHtml(body);
        // The reading pane must have split the list, so the comparison really covers a split list.
        QVERIFY(!HtmlBounds::keepsStructure(*pane.document()));
        const QStringList expected = items(unsplit);
        const QStringList shown = items(*pane.document());
        // Sizes are compared first, then item by item, so a failure names the first item that
        // differs.
        QCOMPARE(shown.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(shown[i], expected[i]);
    }

    // Text after a style sheet or a script left open is shown by the
    // toolkit: it stays shown, read or edited.
    void whatTheToolkitShowsStaysShown_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("style sheet left open") << QStringLiteral("<style><thead> w0z</ul> w1z");
        QTest::newRow("style sheet left open after a paragraph")
            << QStringLiteral("<p>w0z</p><STYLE type=\"text/css\">p{color:red}<thead> w1z");
        QTest::newRow("script left open") << QStringLiteral("<p>w0z</p><script>var x = 1;<thead> w1z</ul> w2z");
        QTest::newRow("a closed sheet, then one left open")
            << QStringLiteral("<style>b{}</style><p>w0z</p><style>i{}<tbody> w1z");
        QTest::newRow("two sheets left open")
            << QStringLiteral("<p>w0z</p><style>p{}<thead> w1z<style>q{}<tbody> w2z");
        QTest::newRow("a script and a sheet left open")
            << QStringLiteral("<p>w0z</p><script>x<thead> w1z<style>q{}<tbody> w2z<script>y<b> w3z");
        QTest::newRow("many sheets left open")
            << QStringLiteral("<p>w0z</p>") + QStringLiteral("<style>p{}<thead> w1z").repeated(300)
                   + QStringLiteral("<style>q{}<tbody> w2z");
    }

    void whatTheToolkitShowsStaysShown()
    {
        // The words are taken from the toolkit's own reading of the raw body, so whatever it shows
        // there is expected.
        QFETCH(QString, body);
        const QRegularExpression word(QStringLiteral("w\\dz"));
        QTextDocument asSent;
        asSent.setHtml(body);
        QStringList words;
        for (auto match = word.globalMatch(asSent.toPlainText()); match.hasNext();)
            words << match.next().captured();
        // At least two words per row, so more than the first paragraph is checked.
        QVERIFY(words.size() >= 2);
        QTextDocument read;
        read.setHtml(HtmlBounds::apply(body));
        bool whole = false;
        QTextDocument edited;
        edited.setHtml(HtmlBounds::applyForEditing(body, whole));
        for (const QString& each : words) {
            QVERIFY2(read.toPlainText().contains(each), qPrintable(read.toPlainText()));
            // The editor's text is checked only when applyForEditing reports the body whole.
            QVERIFY2(!whole || edited.toPlainText().contains(each), qPrintable(edited.toPlainText()));
        }
    }

    // An editor shows what it saves: a paragraph longer than a reading pane
    // lays out cheaply, or of more format runs, stays one paragraph with the
    // same text, where a reading pane splits it into several.
    void editorsKeepLongParagraphsWhole_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        // 20000 characters is meant to be more than a reading pane keeps in one paragraph.
        const QString words = Words(20000);
        QTest::newRow("20 000 characters") << QString(QStringLiteral("<p>") + words + QStringLiteral("</p>")) << words;
        QTextDocument saved;
        saved.setPlainText(words);
        // The same text as the editors save it, through setPlainText and then toHtml.
        QTest::newRow("as the editors save it") << saved.toHtml() << words;
        // 1200 runs in one paragraph. The expected text drops the trailing blank.
        QTest::newRow("many format runs")
            << QString(QStringLiteral("<p>") + QStringLiteral("<b>bold</b> plain ").repeated(600) + QStringLiteral("</p>"))
            << QStringLiteral("bold plain ").repeated(600).trimmed();
    }

    void editorsKeepLongParagraphsWhole()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        bool whole = false;
        QTextDocument edited;
        edited.setHtml(HtmlBounds::applyForEditing(body, whole));
        // An editor must get the whole paragraph, as a single block.
        QVERIFY(whole);
        QCOMPARE(edited.blockCount(), 1);
        QCOMPARE(edited.toPlainText().trimmed(), text);
        TextReader editorPane;
        // An editor pane accepts the same body for editing and shows it as one paragraph.
        QVERIFY(editorPane.setEditableHtml(body));
        QCOMPARE(editorPane.document()->blockCount(), 1);
        QCOMPARE(editorPane.toPlainText().trimmed(), text);
        // A reading pane splits it, at the words' breaks, and loses no text.
        TextReader reader;
        reader.setReceivedHtml(body);
        QVERIFY(reader.document()->blockCount() > 1);
        // Joined again without its breaks, the pane's text is the paragraph's text, so the split
        // removed nothing.
        QCOMPARE(reader.toPlainText().remove(QLatin1Char('\n')).trimmed(), text);
    }

    // The toolkit pays for every format run of a body: past the body's
    // budget, text keeps its characters in the format around it. The
    // pre-scan vouches for no body of more, in whatever paragraphs.
    void formatRunsPastTheBodysBudgetKeepTheirText_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        // Each pair is two runs, so every row holds twice MAX_RUNS runs.
        const int pairs = static_cast<int>(HtmlBounds::MAX_RUNS);
        QTest::newRow("bold and plain in one paragraph")
            << QStringLiteral("<p>") + QStringLiteral("<b>x</b>y").repeated(pairs) + QStringLiteral("</p>")
            << QStringLiteral("xy").repeated(pairs);
        // Paragraphs of 25 pairs inside a red span. Integer division drops any remainder, and the
        // expected text uses the same pairs / 25 × 25.
        QTest::newRow("nested, in paragraphs of fifty runs")
            << (QStringLiteral("<p><span style=\"color:#ff0000\">") + QStringLiteral("<i>x</i>y").repeated(25)
                + QStringLiteral("</span></p>"))
                   .repeated(pairs / 25)
            << QStringLiteral("xy").repeated(pairs / 25 * 25);
    }

    void formatRunsPastTheBodysBudgetKeepTheirText()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        // A body past the run budget never passes the pre-scan, however it is spread over
        // paragraphs.
        QVERIFY(!HtmlPrescan::isOrdinary(body));
        bool whole = false;
        QTextDocument read;
        read.setHtml(HtmlBounds::rebuild(body, whole));
        QVERIFY(whole);
        long long runs = 0;
        for (QTextBlock block = read.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                ++runs;
        }
        // Allows one extra run per block on top of MAX_RUNS.
        QVERIFY2(runs <= HtmlBounds::MAX_RUNS + read.blockCount(), qPrintable(QString::number(runs)));
        // Every character is kept, whether or not its own format was.
        QCOMPARE(read.toPlainText().remove(QLatin1Char('\n')), text);
        // The runs within the budget keep their format.
        QVERIFY(read.begin().begin().fragment().charFormat().fontItalic()
                || read.begin().begin().fragment().charFormat().fontWeight() > QFont::Normal);
    }

    // A paragraph of more format runs than an editor lays out again at each
    // keystroke opens for reading, with the reason, split as a reading pane
    // splits it and with all of its text.
    void anEditorOpensAParagraphOfTooManyRunsForReading()
    {
        // 3000 pairs in one paragraph, 6000 runs.
        const QString body = QStringLiteral("<p>") + QStringLiteral("<b>bold</b> plain ").repeated(3000)
            + QStringLiteral("</p>");
        TextReader editorPane;
        // The editor pane refuses the body for editing, gives a reason, and shows it split within
        // MAX_BLOCK_RUNS.
        QVERIFY(!editorPane.setEditableHtml(body));
        QVERIFY(!editorPane.notEditableReason().isEmpty());
        QVERIFY2(FiguresOf(*editorPane.document()).blockRuns <= HtmlBounds::MAX_BLOCK_RUNS,
                 qPrintable(QString::number(FiguresOf(*editorPane.document()).blockRuns)));
        // simplified() ignores blanks moved at the splits, but every word has to remain.
        QCOMPARE(editorPane.toPlainText().remove(QLatin1Char('\n')).simplified(),
                 QStringLiteral("bold plain ").repeated(3000).simplified());
    }

    // Each anchor gives its text a format of its own: a body of thousands
    // keeps the first ones, and all of its text.
    void anchorsAreBounded_data()
    {
        QTest::addColumn<QString>("pattern");
        // Anchor names given by id attributes, on paragraphs and spans.
        QTest::newRow("ids") << QStringLiteral("<p id=\"a%1\"><span id=\"b%1\">w%1</span></p>");
        QTest::newRow("named links") << QStringLiteral("<p><a name=\"a%1\">w%1</a></p>");
    }

    void anchorsAreBounded()
    {
        QFETCH(QString, pattern);
        // Four times as many anchors as the bound keeps.
        const int count = 4 * HtmlBounds::MAX_ANCHORS;
        QString body;
        for (int i = 0; i < count; ++i)
            body += pattern.arg(i);
        const QString bounded = HtmlBounds::apply(body);
        QVERIFY(HtmlBounds::cheapPathAgrees(body));
        QTextDocument document;
        document.setHtml(bounded);
        QStringList names;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                names += it.fragment().charFormat().anchorNames();
        // One name can appear in several fragments, so duplicates are removed before counting.
        names.removeDuplicates();
        QVERIFY2(names.size() <= HtmlBounds::MAX_ANCHORS, qPrintable(QString::number(names.size())));
        // The first anchors are the ones kept, and text from the first and last elements is still
        // shown.
        QVERIFY(names.contains(QStringLiteral("a0")));
        const QString text = document.toPlainText();
        QVERIFY(text.contains(QStringLiteral("w0")));
        QVERIFY(text.contains(QStringLiteral("w%1").arg(count - 1)));
    }

    void htmlPastedFromAnotherApplicationIsBounded()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        // The paste action is looked up by its object name and enabled so that pasting can run.
        window.findChild<QAction*>(QStringLiteral("pasteAction"))->setEnabled(true);
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto* data = new QMimeData;
        data->setHtml(Nested(26, QStringLiteral("pasted")));
        data->setText(QStringLiteral("pasted"));
        QApplication::clipboard()->setMimeData(data);
        // Tables nested deeper than the bounds keep come as their text, as
        // the user is told.
        testing_support::ModalDriver driver;
        QString said;
        // Accepts the message box the paste raises and records its text.
        driver.answer<QMessageBox>([&said](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        editor->pasteFromClipboard();
        // Zero pending answers shows that the expected message box really appeared.
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(said, QCoreApplication::translate("AbstractTextReader", "PastedAsText"));
        QVERIFY(editor->toPlainText().contains(QLatin1String("pasted")));
        QVERIFY(TableDepth(editor->document()->rootFrame()) <= HtmlBounds::MAX_TABLE_DEPTH);
    }

    // What is pasted becomes the user's text: a long paragraph stays one,
    // with no line about a cut in the document; past what can be saved,
    // nothing comes, and the user is told.
    void htmlPastedIntoAnEditorKeepsItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<bool>("whole");
        // A long paragraph is pasted whole as a single block.
        QTest::newRow("a long paragraph") << Words(20000) << 1 << true;
        // 4096 characters past MAX_BYTES, so nothing is pasted. The empty document still has one
        // block.
        QTest::newRow("over the size limit") << Words(static_cast<int>(HtmlBounds::MAX_BYTES) + 4096) << 1 << false;
    }

    void htmlPastedIntoAnEditorKeepsItsText()
    {
        QFETCH(QString, text);
        QFETCH(int, blocks);
        QFETCH(bool, whole);
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        window.findChild<QAction*>(QStringLiteral("pasteAction"))->setEnabled(true);
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<p style=\"margin-left:3px\">") + text + QStringLiteral("</p>"));
        data->setText(text);
        QApplication::clipboard()->setMimeData(data);
        testing_support::ModalDriver driver;
        // The answer is registered only when a message is expected; with none pending afterwards,
        // it was shown.
        if (!whole)
            driver.answer<QMessageBox>([](QMessageBox* box) { box->accept(); });
        editor->pasteFromClipboard();
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(editor->document()->blockCount(), blocks);
        const QString pasted = editor->toPlainText();
        QCOMPARE(pasted, whole ? text : QString());
        // The line that says a body was cut never enters the user's document.
        QVERIFY(!pasted.contains(HtmlBounds::partialBodyLine()));
    }

    // Characters that no installed font draws (private use, unassigned) are
    // marked to be drawn by their text's font alone, on either road, read
    // or edited: the toolkit then asks no fallback font for them. Between
    // two of them in one format, what that font draws itself joins them in
    // one mark; a character that only a fallback font draws never is.
    void charactersNoFontDrawsAreMarked_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("ordinary");
        QTest::addColumn<QString>("marked");
        // Two private-use characters, expected as a single mark.
        const QString pua = QStringLiteral("\ue000\ue001");
        QTest::newRow("private use") << QStringLiteral("<p>ab\ue000\ue001cd</p>") << false << true << pua;
        QTest::newRow("unassigned") << QStringLiteral("<p>x\u0378y</p>") << false << true << QStringLiteral("\u0378");
        // Characters the font draws itself, blanks and an accented letter, join the two marks into
        // one.
        QTest::newRow("covered text between")
            << QStringLiteral("<p>\ue000 plain words\u00e9 \ue001 end</p>") << false << true
            << QStringLiteral("\ue000 plain words\u00e9 \ue001");
        QTest::newRow("another format between")
            << QStringLiteral("<p>\ue000<b>bold</b>\ue001</p>") << false << true << QStringLiteral("\ue000|\ue001");
        QTest::newRow("inside a table cell")
            << QStringLiteral("<table><tr><td>cell \ue000</td><td>\ue001</td></tr></table>") << false << true
            << QStringLiteral("\ue000|\ue001");
        // Characters given as numeric references are marked just like literal ones.
        QTest::newRow("references") << QStringLiteral("<p>a&#xe000;&#57345;b</p>") << false << true << pua;
        QTest::newRow("beyond the basic plane")
            << QStringLiteral("<p>a\U000F0000\U000F0001b</p>") << false << true << QStringLiteral("\U000F0000\U000F0001");
        // Every character here has a font, so nothing is marked.
        QTest::newRow("no such character") << QStringLiteral("<p>caf\u00e9 \u201cquoted\u201d</p>") << false << true << QString();
        // The bare '&' sends the body to the full bounds, and the unknown element puts the second
        // character in a mark of its own.
        QTest::newRow("full bounds") << QStringLiteral("<p>a & b \ue000</p><blink>\ue001</blink>") << false << false
                                     << QStringLiteral("\ue000|\ue001");
        QTest::newRow("edited") << QStringLiteral("<p>ab\ue000\ue001cd</p>") << true << true << pua;
        QTest::newRow("edited, full bounds") << QStringLiteral("<p>a & b</p><p>\ue000\ue001</p>") << true << false << pua;
        // A character only a fallback font draws keeps the fallback: it
        // parts the marks, unless no font draws it either.
        const QString ideograph = QStringLiteral("\u4e00");
        // The expected result depends on the fonts installed: a font with U+4E00 parts the marks,
        // and without one the ideograph joins them.
        QTest::newRow("a character a fallback draws between")
            << QStringLiteral("<p>\ue000") + ideograph + QStringLiteral("\ue001</p>") << false << true
            << (SomeFontHas(0x4e00) ? QStringLiteral("\ue000|\ue001") : QStringLiteral("\ue000") + ideograph + QStringLiteral("\ue001"));
    }

    void charactersNoFontDrawsAreMarked()
    {
        QFETCH(QString, body);
        QFETCH(bool, editing);
        QFETCH(bool, ordinary);
        QFETCH(QString, marked);
        QCOMPARE(HtmlPrescan::isOrdinary(body), ordinary);
        const QFont font(QStringLiteral("DejaVu Sans"), 10);
        QTextDocument document;
        document.setDefaultFont(font);
        // load must report the body whole on both the reading and the editing road.
        QVERIFY(HtmlBounds::load(body, document, [&document](const QString& read) { document.setHtml(read); }, editing));
        QCOMPARE(MarkedText(document), marked);
        // Marking adds no undo step, so an editor cannot undo it.
        QVERIFY(!document.isUndoAvailable());
        // The HTML the document writes, what an editor saves, knows nothing
        // of the marks; as the editors write it, it is the bare reading's.
        QCOMPARE(document.toHtml(), UnmarkedHtml(document));
        // For an ordinary body, the written HTML must be byte for byte what the toolkit writes
        // from reading the body directly.
        if (ordinary) {
            QTextDocument bare;
            bare.setDefaultFont(font);
            bare.setHtml(body);
            QCOMPARE(document.toHtml().toUtf8(), bare.toHtml().toUtf8());
        }
        // The copies that are printed keep them.
        std::unique_ptr<QTextDocument> copy(document.clone());
        QCOMPARE(MarkedText(*copy), marked);
    }

    // A body larger than the editors write is shown up to their limit, and
    // one taller than the layout handles up to the height budget; a line at
    // the end says so. Neither comes back whole without the line.
    void aBodyTooLargeIsShownInPartAndSaysSo_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("first");
        const QString paragraph = QStringLiteral("<p>The travel budget is under review.</p>");
        // One paragraph more than fits in MAX_BYTES.
        QTest::newRow("a mebibyte and a paragraph")
            << QString(paragraph.repeated(HtmlBounds::MAX_BYTES / paragraph.size() + 1)) << QStringLiteral("The travel");
        // The table is 37 characters long, so this repeats to about 20 mebibytes.
        QTest::newRow("twenty mebibytes of tables")
            << QStringLiteral("<table><tr><td>word</td></tr></table>").repeated(20 * 1024 * 1024 / 37)
            << QStringLiteral("word");
        // Short paragraphs whose large font adds height rather than bytes.
        QTest::newRow("paragraphs of the largest font")
            << QStringLiteral("<p style=\"font-size:10000px\">x</p>").repeated(30000) << QStringLiteral("x");
        QTest::newRow("paragraphs of the largest margins")
            << QStringLiteral("<p style=\"margin-top:10000px; margin-bottom:10000px\">y</p>").repeated(10000)
            << QStringLiteral("y");
        // Pictures with no text, so any shown start passes.
        QTest::newRow("pictures of the largest size")
            << QStringLiteral("<img src=\"pictures:a.png\" height=\"10000\"><br>").repeated(2000) << QString();
        // Each picture's import looks over its block: thousands in one
        // paragraph, or a few after a long one, hold the window for seconds.
        QTest::newRow("pictures crowding one paragraph")
            << QString(QStringLiteral("<p>")
                       + QStringLiteral("<img src=\"data:image/x-portable-pixmap;base64,UDMKNDA5NiA0MDk2CjI1NQoxIDIgMyA0IDUgNgo=\""
                                        " width=\"-10000\" height=\"-10000\">")
                             .repeated(8000))
            << QString();
        // 100 pictures after half a million characters in an unclosed paragraph.
        QTest::newRow("pictures after a long paragraph")
            << QString(QStringLiteral("<p>") + Words(500000) + QStringLiteral("<img src=\"pictures:a.png\">").repeated(100))
            << QStringLiteral("xxxx");
        // The toolkit puts what follows a paragraph's end in that paragraph.
        QTest::newRow("pictures after a long paragraph's end")
            << QString(QStringLiteral("<p>") + Words(100000) + QStringLiteral("</p>")
                       + QStringLiteral("<img src=\"pictures:a.png\">").repeated(500))
            << QStringLiteral("xxxx");
        // Expected to start with the first picture's object-replacement character.
        QTest::newRow("more pictures than the budget, as the editors write them")
            << QStringLiteral("<p><img src=\"pictures:a.png\" /></p>").repeated(HtmlBounds::MAX_PICTURES + 1)
            << QString(QChar::ObjectReplacementCharacter);
        // A line height in pixels counts towards the height.
        QTest::newRow("line height in pixels")
            << QString(QStringLiteral("<p style=\"line-height:400px\">") + Words(100) + QStringLiteral("</p>")).repeated(8000)
            << QStringLiteral("xxxx");
        // MAX_PICTURES + 500 floating pictures, each followed by an 'f'.
        QTest::newRow("more floating pictures than the budget")
            << QStringLiteral("<p><img src=\"pictures:a.png\" style=\"float:left\">f</p>").repeated(HtmlBounds::MAX_PICTURES + 500)
            << QString(QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("f"));
    }

    void aBodyTooLargeIsShownInPartAndSaysSo()
    {
        QFETCH(QString, body);
        QFETCH(QString, first);
        // A final paragraph that must be cut, so it shows whether anything was dropped.
        body += QStringLiteral("<p>the end</p>");
        const QString bounded = HtmlBounds::apply(body);
        QTextDocument document;
        document.setHtml(bounded);
        const QString text = document.toPlainText();
        QVERIFY(!text.contains(QLatin1String("the end")));
        QVERIFY2(text.trimmed().startsWith(first), qPrintable(text.left(100)));
        // The shown text ends with the line that says the body was cut.
        QVERIFY2(text.trimmed().endsWith(HtmlBounds::partialBodyLine()), qPrintable(text.right(200)));
        const Figures figures = FiguresOf(document);
        QVERIFY(figures.pictures <= HtmlBounds::MAX_PICTURES);
        QVERIFY2(figures.pictureCost <= HtmlBounds::MAX_PICTURE_COST, qPrintable(QString::number(figures.pictureCost)));
        QVERIFY(HtmlBounds::cheapPathAgrees(body));
        // An editor is told, so that it never saves the part over the whole.
        bool whole = true;
        QTextDocument edited;
        edited.setHtml(HtmlBounds::applyForEditing(body, whole));
        QVERIFY(!whole);
        QVERIFY(edited.toPlainText().trimmed().endsWith(HtmlBounds::partialBodyLine()));
        // At the narrowest width the estimate assumes, the layout stays
        // within the height the toolkit can lay out.
        document.setTextWidth(HtmlBounds::ESTIMATE_WIDTH);
        const qreal height = document.documentLayout()->documentSize().height();
        // The height must be positive and within twice MAX_HEIGHT at ESTIMATE_WIDTH.
        QVERIFY2(height > 0 && height <= 2 * HtmlBounds::MAX_HEIGHT, qPrintable(QString::number(height)));
    }

    // Markup the toolkit would show as it stands or read as elements it
    // never closes comes to it as text, and nothing of a body's text is
    // lost for it: processing instructions, closed or left open, show
    // nothing; a CDATA section is its text; a body nested deeper than the
    // parser reads keeps its text, with a line that says why its formatting
    // is not all shown. On the pane's road, the string roads and an
    // editor's.
    void markupIsReadForItsText_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        // The line expected when a body is nested deeper than the parser reads.
        const QString nested = HtmlBounds::nestedTooDeepLine();
        QTest::newRow("processing instructions, closed")
            << QStringLiteral("<p>a<?pi x=\"1\"?>b</p><p><?pi?>c</p>") << QStringLiteral("ab\nc") << QString();
        QTest::newRow("a processing instruction left open")
            << QStringLiteral("<p>a</p><?xml version=\"1.0\" <p>b</p>") << QStringLiteral("a\nb") << QString();
        // The section's markup is shown as characters, and its '&' stays as it is.
        QTest::newRow("a CDATA section")
            << QStringLiteral("<p>a<![CDATA[x<b>y</b> & z]]>b</p>") << QStringLiteral("ax<b>y</b> & zb") << QString();
        // What the bounds write is read back as UTF-8, whatever the body
        // names.
        QTest::newRow("a meta naming UTF-16")
            << QStringLiteral("<meta charset=\"utf-16\"><p>caf&eacute; \u00e9 b\u0301\u0301 x\u00a0y</p>")
            << QStringLiteral("caf\u00e9 \u00e9 b\u0301\u0301 x y") << QString();
        QTest::newRow("a content type naming Latin-1")
            << QStringLiteral("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head>"
                              "<p>\u00fc \u20ac \u0915\u094d\u0937</p>")
            << QStringLiteral("\u00fc \u20ac \u0915\u094d\u0937") << QString();
        // 70000 unknown elements around the only text, deeper than the parser reads.
        QTest::newRow("70 000 unknown elements around the only text")
            << QString(QStringLiteral("<qt>").repeated(70000) + QStringLiteral("only &amp; text"))
            << QStringLiteral("only & text") << nested;
        // MAX_PARSED_DEPTH + 10 divisions, with text both inside and after them.
        QTest::newRow("divisions nested past the parser's depth, and text after them")
            << QString(QStringLiteral("<p>before</p>") + QStringLiteral("<div>").repeated(HtmlBounds::MAX_PARSED_DEPTH + 10)
                       + QStringLiteral("deep<p>deeper</p>") + QStringLiteral("</div>").repeated(HtmlBounds::MAX_PARSED_DEPTH + 10)
                       + QStringLiteral("<p>after</p>"))
            << QStringLiteral("before\ndeep\ndeeper\nafter") << nested;
    }

    void markupIsReadForItsText()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        QFETCH(QString, line);
        // Splits the text into lines, drops empty ones, trims each line and joins them again, so
        // blank lines and edge blanks do not count.
        const auto words = [](const QString& shown) {
            return shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts).replaceInStrings(QRegularExpression(QStringLiteral("^\\s+|\\s+$")), QString()).join(QLatin1Char('\n'));
        };
        // When a line is expected, it follows the text on a line of its own.
        const QString expected = line.isEmpty() ? text : text + QLatin1Char('\n') + line;
        // The string road, as a pane's copy for prints reads it.
        const QString bounded = HtmlBounds::apply(body);
        // No processing instruction survives into the bounded HTML.
        QVERIFY2(!bounded.contains(QLatin1String("<?")), qPrintable(bounded.left(300)));
        QTextDocument document;
        document.setHtml(bounded);
        QCOMPARE(words(document.toPlainText()), expected);
        // A reading pane.
        TextReader reader;
        reader.setReceivedHtml(body);
        QCOMPARE(words(reader.toPlainText()), expected);
        // An editor opens a body whose formatting was not all read for
        // reading only, and pasted, such a body comes as its text.
        bool whole = true;
        QTextDocument edited;
        edited.setHtml(HtmlBounds::applyForEditing(body, whole));
        // Only bodies within the parser's depth come back whole for editing.
        QCOMPARE(whole, line.isEmpty());
        QCOMPARE(words(edited.toPlainText()), expected);
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        // An editor opens a deep body for reading only, with the nested-too-deep reason, and still
        // shows all of its text.
        QCOMPARE(editor->setEditableHtml(body), line.isEmpty());
        QCOMPARE(editor->notEditableReason(), line.isEmpty() ? QString() : HtmlBounds::nestedTooDeepNotEditableText());
        QCOMPARE(words(editor->toPlainText()), expected);
    }

    // The toolkit shapes a cluster (a letter and its marks, emoji joined
    // into one) as a whole, at a cost that grows faster than its length: a
    // body of clusters past the stream-safe limit is no ordinary body, and
    // the full bounds give the toolkit every character of it in clusters
    // within the limit, in a reader and in an editor.
    void longClustersReachTheToolkitBroken_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        // 4000 combining marks on a single letter.
        const QString acute = QStringLiteral("\u0301").repeated(4000);
        // 40 marks, given twice, once in bold: 80 on a single Arabic letter.
        const QString fatha = QStringLiteral("\u064E").repeated(40);
        // 300 emoji joined by zero-width joiners, repeated in 3 unclosed paragraphs.
        const QString joined = QStringLiteral("\u200D\U0001F600").repeated(300);
        QTest::newRow("marks on one letter") << QStringLiteral("<p>e") + acute + QStringLiteral("</p>")
                                             << QStringLiteral("e") + acute;
        QTest::newRow("Arabic marks, some in bold")
            << QStringLiteral("<p>\u0628") + fatha + QStringLiteral("<b>") + fatha + QStringLiteral("</b> x</p>")
            << QStringLiteral("\u0628") + fatha + fatha + QStringLiteral(" x");
        QTest::newRow("joined emoji, paragraphs left open")
            << (QStringLiteral("<p>\U0001F600") + joined).repeated(3) << (QStringLiteral("\U0001F600") + joined).repeated(3);
    }

    void longClustersReachTheToolkitBroken()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        QVERIFY(!HtmlPrescan::isOrdinary(body));
        bool whole = false;
        // Checks the reading road and the editing road in turn. `whole` is set by the second.
        for (const QString& bounded : {HtmlBounds::apply(body), HtmlBounds::applyForEditing(body, whole)}) {
            QTextDocument document;
            document.setHtml(bounded);
            const QString shown = document.toPlainText();
            QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, shown);
            qsizetype from = 0;
            for (qsizetype at = clusters.toNextBoundary(); at >= 0; at = clusters.toNextBoundary()) {
                // toUcs4 counts code points, so an emoji counts as one. No cluster may exceed 31.
                QVERIFY2(QStringView(shown).sliced(from, at - from).toUcs4().size() <= 31, qPrintable(QString::number(from)));
                from = at;
            }
            QString kept = shown;
            // Ignoring any U+200B, U+25CC and line breaks, the characters shown are exactly those
            // of the body.
            kept.remove(QChar(0x200b)).remove(QChar(0x25cc)).remove(QLatin1Char('\n'));
            QCOMPARE(kept, text);
        }
        QVERIFY(whole);
    }
    // The toolkit's import and layout of a block grow faster than its format
    // runs: a paragraph of more reaches a reading pane's toolkit as several,
    // each within the budget, every character in its format; an editor,
    // which saves what it shows, gets it whole.
    void formatRunsReachTheToolkitSplit_data()
    {
        QTest::addColumn<QString>("body");
        // Fills each copy's %1 with its index, so that run formats and words differ from copy to
        // copy.
        const auto repeated = [](const QString& pattern, int count) {
            QString html;
            for (int i = 0; i < count; ++i)
                html += pattern.arg(i);
            return html;
        };
        QTest::newRow("short spans in one paragraph")
            << QStringLiteral("<p>") + repeated(QStringLiteral("<span style=\"font-size:9pt\">w%1</span> "), 4000)
                + QStringLiteral("</p>");
        QTest::newRow("bold and plain, paragraph left open")
            << QStringLiteral("<p>") + repeated(QStringLiteral("<b>w%1</b>x"), 3000);
        QTest::newRow("runs in a link in a list item")
            << QStringLiteral("<ul><li>w<a href=\"#x\">") + repeated(QStringLiteral("<i>w%1</i> "), 2000)
                + QStringLiteral("</a></li><li>last</li></ul>");
        QTest::newRow("runs in a cell, coloured")
            << QStringLiteral("<table><tr><td><font color=\"#ff0000\">")
                + repeated(QStringLiteral("<u>w%1</u> "), 2000) + QStringLiteral("</font></td></tr></table>");
        QTest::newRow("preformatted, with line breaks and pictures")
            << QStringLiteral("<pre>") + repeated(QStringLiteral("w%1<br><img src=\"pictures:a.png\" width=\"2\" height=\"2\">"), 600)
                + QStringLiteral("</pre>");
        // Runs outside any element, with no paragraph given.
        QTest::newRow("text outside any element")
            << repeated(QStringLiteral("<b>w%1</b> "), 3000);
        // The toolkit gives an anchor's name to its first character alone.
        QTest::newRow("named anchors")
            << QStringLiteral("<p>") + repeated(QStringLiteral("<a name=\"n%1\">w%1</a><span id=\"i%1\">v%1</span>"), 120)
                + QStringLiteral("</p>");
    }

    void formatRunsReachTheToolkitSplit()
    {
        QFETCH(QString, body);
        QVERIFY(!HtmlPrescan::isOrdinary(body));
        QTextDocument original;
        original.setHtml(body);
        bool whole = false;
        QTextDocument read;
        read.setHtml(HtmlBounds::rebuild(body, whole));
        QVERIFY(whole);
        const Figures figures = FiguresOf(read);
        QVERIFY2(figures.blockRuns <= HtmlBounds::MAX_BLOCK_RUNS, qPrintable(QString::number(figures.blockRuns)));
        // The reading must have split the paragraph into more blocks than the toolkit's own
        // reading has.
        QVERIFY(read.blockCount() > original.blockCount());
        // Every character has the same format as in the unsplit reading.
        QCOMPARE(FormattedText(read), FormattedText(original));
        QTextDocument shown;
        // The load road must give the same result as rebuild.
        QVERIFY(HtmlBounds::load(body, shown, [&shown](const QString& html) { shown.setHtml(html); }, false));
        QVERIFY2(FiguresOf(shown).blockRuns <= HtmlBounds::MAX_BLOCK_RUNS, qPrintable(QString::number(FiguresOf(shown).blockRuns)));
        QCOMPARE(FormattedText(shown), FormattedText(original));
        QTextDocument edited;
        // For editing, the block count stays that of the body as sent, and so do all formats.
        edited.setHtml(HtmlBounds::applyForEditing(body, whole));
        QVERIFY(whole);
        QCOMPARE(edited.blockCount(), original.blockCount());
        QCOMPARE(FormattedText(edited), FormattedText(original));
    }
};

// Creates the application the editor windows and the clipboard need, then runs every private slot.
QTEST_MAIN(HtmlBoundsTest)
#include "htmlbounds_test.moc"
