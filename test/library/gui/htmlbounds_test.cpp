// Received HTML bounded before layout: what the toolkit builds from the
// bounded text (its own parse is the judge) has no table nested deeper than
// the bound and no padding, spacing, span or size beyond it, the cut content
// is still there as text, and HTML within the bounds comes back unchanged.
#include <algorithm>
#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "abstracttexteditor.h"
#include "htmlbounds.h"
#include "testeditorview.h"

namespace {

// Builds the opening of `depth` tables, each opened with `table` followed by one row and one cell,
// then appends `inner` and closes nothing, so the parser must cope with the unclosed nesting. For
// example, depth 2 gives "<table><tr><td><table><tr><td>" followed by inner. Depth 0 returns inner
// alone.
QString Nested(int depth, const QString& inner, const QString& table = QStringLiteral("<table>"))
{
    QString html;
    for (int i = 0; i < depth; ++i)
        html += table + QStringLiteral("<tr><td>");
    return html + inner;
}

// The deepest nesting of tables in the toolkit's parse.
int TableDepth(QTextFrame* frame)
{
    // Recursive depth count: a child frame adds a level only when it is a QTextTable, so other
    // frames pass their children's depth through unchanged. The root frame counts as zero, so a
    // document holding one table gives 1 and an empty document gives 0.
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, TableDepth(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return deepest;
}

// The largest table figures and cell and block sizes in the toolkit's parse.
struct Figures
{
    // Every field starts at zero and is raised to the largest value seen, so an empty document
    // passes every bound.
    qreal padding = 0, cellPadding = 0, spacing = 0, border = 0, width = 0, margin = 0, fontSize = 0;
    // spans is the larger of any cell's row and column span; tables and cells are totals over the
    // whole document rather than maxima, so a 3 by 2 table adds 6 to cells.
    int spans = 0, columns = 0, tables = 0, cells = 0;
};

// Walks child frames depth first, reading each table's format and cells, and then descends into
// every child, tables included, so a table nested in a cell is measured as well.
void Collect(QTextFrame* frame, Figures& figures)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            const QTextTableFormat format = table->format();
            figures.padding = qMax(figures.padding, format.cellPadding());
            figures.spacing = qMax(figures.spacing, format.cellSpacing());
            figures.border = qMax(figures.border, format.border());
            // rawValue ignores the length type, so a width of 100 percent and one of 100 pixels
            // are compared against the bound alike.
            figures.width = qMax(figures.width, format.width().rawValue());
            figures.columns = qMax(figures.columns, table->columns());
            ++figures.tables;
            figures.cells += table->rows() * table->columns();
            // Every grid position is visited, so a cell spanning several positions is read once
            // per position; that leaves the maxima unchanged.
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    figures.spans = qMax(figures.spans, qMax(cell.rowSpan(), cell.columnSpan()));
                    const QTextTableCellFormat format = cell.format().toTableCellFormat();
                    // The largest of the four sides and the running value, so padding set on any
                    // one side is caught.
                    figures.cellPadding = std::max({figures.cellPadding, format.topPadding(), format.leftPadding(),
                                                format.bottomPadding(), format.rightPadding()});
                }
            }
        }
        Collect(child, figures);
    }
}

Figures FiguresOf(QTextDocument& document)
{
    Figures figures;
    Collect(document.rootFrame(), figures);
    // Document block iteration includes the blocks inside table cells, so margins and font sizes
    // within tables are measured too.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        figures.margin = qMax(figures.margin, qMax(format.leftMargin(), format.topMargin()));
        // Font size is taken both in points and in pixels, since a style may set either unit. An
        // unset pixel size reads below zero and cannot lower the running maximum.
        figures.fontSize = qMax(figures.fontSize, block.charFormat().fontPointSize());
        figures.fontSize = qMax(figures.fontSize, qreal(block.charFormat().font().pixelSize()));
    }
    return figures;
}

} // namespace

class HtmlBoundsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each body here is expected to pass through apply untouched: the empty string, an image with
    // its own size, tables nested exactly MAX_TABLE_DEPTH deep, a table with large but accepted
    // figures, inline and sheet styles, and an unclosed rich-text document.
    void bodiesWithinTheBoundsComeBackUnchanged()
    {
        const QStringList bodies = {
            QString(),
            QStringLiteral("<p>Hi</p><img src=\"pictures:plan.png\" width=\"640\" height=\"480\">"),
            Nested(HtmlBounds::MAX_TABLE_DEPTH, QStringLiteral("deep enough")),
            QStringLiteral("<table border=\"1\" cellpadding=\"100\" cellspacing=\"2\" width=\"100%\">"
                           "<tr><td colspan=\"100\" rowspan=\"3\">a</td></tr></table>"),
            QStringLiteral("<p style=\"margin-left:40px; color:#999999; font-size:12pt\">x</p>"
                           "<style>p { -qt-block-indent:0; text-indent:10000px }</style>"),
            QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"><html><head><meta name=\"qrichtext\" "
                           "content=\"1\" /></head><body style=\" font-family:'DejaVu Sans';\"><p>unclosed <b>bold"),
        };
        // What the editors save.
        QTextDocument saved;
        // A document built the way an editor builds one (text, a 2 by 3 table, bold text, an image
        // and a list), so the toolkit's own toHtml output, with its head and style sheet, must
        // survive unchanged as well.
        QTextCursor cursor(&saved);
        cursor.insertText(QStringLiteral("Plan"));
        cursor.insertTable(2, 3);
        cursor.insertHtml(QStringLiteral("<b>bold</b> <img src=\"pictures:plan.png\" width=\"64\"><ul><li>one</li></ul>"));
        QStringList all = bodies;
        all << saved.toHtml();
        for (const QString& body : all) {
            const QString bounded = HtmlBounds::apply(body);
            // The body that changed is printed first, so a failing case can be identified among
            // the several bodies.
            if (bounded != body)
                qWarning("%s", qPrintable(body));
            QCOMPARE(bounded, body);
            QCOMPARE(bounded.toUtf8(), body.toUtf8());
        }
    }

    // Each row pairs a body that breaks at least one bound with the pieces of text that must still
    // be in the plain text after bounding.
    void whatLaysOutIsBoundedAndTheCutStaysReadable_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("texts");
        const QString cell = QStringLiteral("<td>cell</td>");
        // Twenty-six unclosed levels; the innermost text must still be there after the deeper
        // tables are cut.
        QTest::newRow("26 nested tables")
            << Nested(26, QStringLiteral("innermost")) << QStringList{QStringLiteral("innermost")};
        // The innermost level also holds a second cell and a second row, and their text must
        // survive the cut as well.
        QTest::newRow("nested with cells beside")
            << Nested(12, QStringLiteral("left</td><td>right</td></tr><tr><td>below"))
            << QStringList{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("below")};
        // Upper-case tags with an unquoted attribute and no closing tags, so the nesting must be
        // counted regardless of letter case.
        QTest::newRow("nested upper case, unclosed")
            << Nested(30, QStringLiteral("shout"), QStringLiteral("<TABLE BORDER=1>")) << QStringList{QStringLiteral("shout")};
        // Three hundred divisions come before the twenty nested tables. The text inside the
        // divisions must survive, and the tables after them must still be bounded.
        QTest::newRow("nested inside divisions")
            << QString(QStringLiteral("<div>").repeated(300) + QStringLiteral("buried") + Nested(20, QStringLiteral("x")))
            << QStringList{QStringLiteral("buried")};
        // One more than MAX_TABLES separate, unnested tables, so the table count alone exceeds the
        // budget.
        QTest::newRow("more tables than the budget")
            << QStringLiteral("<table><tr><td>t</td></tr></table>").repeated(HtmlBounds::MAX_TABLES + 1)
            << QStringList{QStringLiteral("t")};
        // One table of 20000 rows of two cells (40000 cells), followed by a paragraph. The
        // expected "a b" puts one row's two cell texts on a single line separated by a space, and
        // the paragraph after the table must survive.
        QTest::newRow("more cells than the budget")
            << QString(QStringLiteral("<table>") + QStringLiteral("<tr><td>a</td><td>b</td></tr>").repeated(20000)
                       + QStringLiteral("</table><p>after</p>"))
            << QStringList{QStringLiteral("a b"), QStringLiteral("after")};
        // A cellpadding attribute at the largest 32-bit signed integer.
        QTest::newRow("cellpadding")
            << QStringLiteral("<table cellpadding=\"2147483647\"><tr><td>a</td></tr></table>") << QStringList{QStringLiteral("a")};
        // A spacing too large for 64 bits, a border in exponent form, and a width at the 32-bit
        // limit.
        QTest::newRow("spacing, border and width")
            << QStringLiteral("<table cellspacing=\"99999999999999999999\" border=\"1e300\" width=\"2147483647\">"
                              "<tr><td>b</td></tr></table>")
            << QStringList{QStringLiteral("b")};
        // A control character sits inside each number, once in a table attribute and once in a
        // cell style. Whatever the toolkit reads of those digits must stay within the bounds.
        QTest::newRow("numbers split by control characters")
            << QString(QStringLiteral("<table cellpadding=\"2") + QChar(0x11) + QStringLiteral("147483647\"><tr><td style=\"padding:2")
                       + QChar(0x01) + QStringLiteral("147483647px\">g</td></tr></table>"))
            << QStringList{QStringLiteral("g")};
        // Two style attributes on one cell; padding must stay bounded whichever of the two the
        // toolkit takes.
        QTest::newRow("repeated attribute")
            << QStringLiteral("<table><tr><td style=\"padding:1px\" style=\"padding:99999999px\">h</td></tr></table>")
            << QStringList{QStringLiteral("h")};
        // Spans at the 32-bit limit and at 65535.
        QTest::newRow("spans")
            << QStringLiteral("<table><tr><td colspan=\"2147483647\" rowspan=\"65535\">c</td></tr></table>")
            << QStringList{QStringLiteral("c")};
        // An inline style with a huge left margin and font size, outside any table.
        QTest::newRow("style numbers")
            << QStringLiteral("<p style=\"margin-left:2147483647px; font-size:99999999pt\">d</p>")
            << QStringList{QStringLiteral("d")};
        // The same kind of number given in a style sheet rather than an inline style.
        QTest::newRow("style sheet")
            << QStringLiteral("<style>p { margin-top: 2147483647px }</style><p>e</p>") << QStringList{QStringLiteral("e")};
        // A NUL character in an earlier paragraph; the nested tables after it must still be
        // bounded.
        QTest::newRow("zero character before the tables")
            << QString(QStringLiteral("<p>a") + QChar(0) + QStringLiteral("</p>") + Nested(26, QStringLiteral("f")))
            << QStringList{QStringLiteral("f")};
    }

    // The checks use the toolkit's own parse of the bounded text, not a scan of the string,
    // because the parse is what gets laid out.
    void whatLaysOutIsBoundedAndTheCutStaysReadable()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, texts);
        const QString bounded = HtmlBounds::apply(body);
        // Every row must be changed, so a body that already met the bounds cannot pass as a
        // bounded one.
        QVERIFY(bounded != body);
        QTextDocument document;
        document.setHtml(bounded);
        QVERIFY(TableDepth(document.rootFrame()) <= HtmlBounds::MAX_TABLE_DEPTH);
        const Figures figures = FiguresOf(document);
        QVERIFY2(figures.padding <= HtmlBounds::MAX_SPACING, qPrintable(QString::number(figures.padding)));
        QVERIFY(figures.spacing <= HtmlBounds::MAX_SPACING);
        // Cell padding that comes from cell styles is held to MAX_STYLE_NUMBER, while a table's
        // cellpadding attribute is held to MAX_SPACING.
        QVERIFY2(figures.cellPadding <= HtmlBounds::MAX_STYLE_NUMBER, qPrintable(QString::number(figures.cellPadding)));
        QVERIFY(figures.border <= HtmlBounds::MAX_SPACING);
        QVERIFY2(figures.width <= HtmlBounds::MAX_PIXELS, qPrintable(QString::number(figures.width)));
        QVERIFY(figures.spans <= HtmlBounds::MAX_SPAN);
        QVERIFY(figures.columns <= HtmlBounds::MAX_SPAN);
        QVERIFY(figures.tables <= HtmlBounds::MAX_TABLES);
        // The cell total, summed over all tables, must not exceed MAX_TABLE_COST divided by 256;
        // the 40000-cell row has to be cut down to that.
        QVERIFY2(figures.cells <= HtmlBounds::MAX_TABLE_COST / 256, qPrintable(QString::number(figures.cells)));
        QVERIFY2(figures.margin <= HtmlBounds::MAX_STYLE_NUMBER, qPrintable(QString::number(figures.margin)));
        QVERIFY2(figures.fontSize <= HtmlBounds::MAX_STYLE_NUMBER, qPrintable(QString::number(figures.fontSize)));
        // The cut content must survive as plain text; on failure, the whole plain text is printed.
        const QString text = document.toPlainText();
        for (const QString& each : texts)
            QVERIFY2(text.contains(each), qPrintable(text));
    }

    void htmlPastedFromAnotherApplicationIsBounded()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        // The paste action is enabled before the editor's clipboard paste is called.
        window.findChild<QAction*>(QStringLiteral("pasteAction"))->setEnabled(true);
        // The clipboard takes ownership of the QMimeData passed to setMimeData, so it is created
        // on the heap and never deleted here.
        auto* data = new QMimeData;
        // Both HTML nested 26 deep and plain text are offered; the text and depth checks run on
        // the editor's document, whichever format the paste takes.
        data->setHtml(Nested(26, QStringLiteral("pasted")));
        data->setText(QStringLiteral("pasted"));
        QApplication::clipboard()->setMimeData(data);
        editor->pasteFromClipboard();
        QVERIFY(editor->toPlainText().contains(QLatin1String("pasted")));
        QVERIFY(TableDepth(editor->document()->rootFrame()) <= HtmlBounds::MAX_TABLE_DEPTH);
    }

    void anOversizedBodyBecomesItsPlainText()
    {
        const QString row = QStringLiteral("<table><tr><td>word</td></tr></table>");
        // Integer division rounds down, so adding two rows guarantees the body is longer than
        // MAX_LENGTH by more than one row, with "last" at the very end.
        const QString body = row.repeated(HtmlBounds::MAX_LENGTH / row.size() + 2) + QStringLiteral("<p>last</p>");
        const QString bounded = HtmlBounds::apply(body);
        QVERIFY(bounded.size() < body.size());
        QVERIFY(!bounded.contains(QLatin1String("<table")));
        // The expected prefix shows that the plain-text form opens one paragraph and joins each
        // table's text with line breaks.
        QVERIFY(bounded.startsWith(QLatin1String("<p>word<br>word")));
    }
};

QTEST_MAIN(HtmlBoundsTest)
#include "htmlbounds_test.moc"
