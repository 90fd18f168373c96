// What a save writes of a document, judged without the export where its
// bounds suffice: the least and the most hold the export's own size between
// them for every kind of content, and the export is made only between them.
#include <QString>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "savedhtmlsize.h"
#include "utf8length.h"

// A QtTest suite: each _data slot fills rows that QFETCH reads in the slot of the same name
// without the suffix.
class SavedHtmlSizeTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows cover markup the export writes in different ways: entities, a format run per
    // character, long style values, links, lists, nested tables, images, and right-to-left text
    // with separators.
    void theExportLiesBetweenTheBounds_data()
    {
        QTest::addColumn<QString>("html");
        // A 300-character name makes attribute and style values long, so a bound that undercounts
        // them would show.
        const QString name(300, QLatin1Char('n'));
        // The empty row checks the bounds when the document holds no text.
        QTest::newRow("empty") << QString();
        QTest::newRow("paragraphs") << QStringLiteral("<p>Quarterly figures are in.</p>").repeated(500);
        QTest::newRow("empty paragraphs") << QStringLiteral("<p></p><p><br></p>").repeated(200);
        QTest::newRow("entities") << QStringLiteral("<p>&amp;&lt;&gt;&quot;&nbsp;'\t</p>").repeated(300);
        QTest::newRow("a format run per character")
            << QStringLiteral("<p>") + QStringLiteral("<b>x</b><i>y</i><u>z</u>").repeated(400) + QStringLiteral("</p>");
        QTest::newRow("long font families")
            << QStringLiteral("<p><span style=\"font-family:'%1','%1b','%1c'; font-size:20pt; color:#123456; "
                              "background-color:#654321\">x</span>y</p>")
                   .arg(name)
                   .repeated(50);
        // The second argument puts quote characters into the markup of every link.
        QTest::newRow("links and anchors")
            << QStringLiteral("<p><a href=\"http://example.org/%1?a=1&amp;b=%2\" name=\"n%1\">link</a> text</p>")
                   .arg(name, QStringLiteral("\"q\""))
                   .repeated(50);
        QTest::newRow("lists")
            << QStringLiteral("<ol style=\"-qt-list-number-prefix:'%1'\"><li>a<ul><li>b</li><li>c</li></ul></li>"
                              "<li dir=\"rtl\">\u05e9\u05dc\u05d5\u05dd</li></ol>")
                   .arg(name.left(40))
                   .repeated(60);
        QTest::newRow("tables")
            << QStringLiteral("<table border=\"1\" cellpadding=\"3\" width=\"80%\"><tr><td bgcolor=\"#ff0000\">a</td>"
                              "<td colspan=\"2\"><table><tr><td>in</td></tr></table></td></tr>"
                              "<tr><td>b</td><td>c</td><td style=\"padding:4px\">d</td></tr></table>")
                   .repeated(30);
        QTest::newRow("pictures with long names")
            << QStringLiteral("<p><img src=\"pictures:%1.png\" width=\"10\" height=\"10\">"
                              "<img src=\"pictures:%1.png\" title=\"%1\"></p>")
                   .arg(name)
                   .repeated(40);
        QTest::newRow("other scripts and separators")
            << QStringLiteral("<p dir=\"rtl\" align=\"center\">\u0645\u0631\u062d\u0628\u0627 \U0001F600 a\u2028b "
                              "\u00ad\u200f</p><pre>  code\n\tmore</pre><h1>title</h1><hr>")
                   .repeated(100);
    }

    void theExportLiesBetweenTheBounds()
    {
        QFETCH(QString, html);
        QTextDocument document;
        document.setHtml(html);
        const long long exact = SavedHtmlSize::exact(document);
        // exact must be the UTF-8 byte count of toHtml, the figure that least and most are meant
        // to enclose.
        QCOMPARE(exact, utf8length::Of(document.toHtml()));
        // On failure, the message prints the two figures that broke the order.
        QVERIFY2(SavedHtmlSize::least(document) <= exact,
                 qPrintable(QStringLiteral("%1 > %2").arg(SavedHtmlSize::least(document)).arg(exact)));
        QVERIFY2(exact <= SavedHtmlSize::most(document),
                 qPrintable(QStringLiteral("%1 > %2").arg(exact).arg(SavedHtmlSize::most(document))));
    }

    // Within the least or past the most the answer needs no export; only
    // between them is the document exported, once.
    void theExportIsMadeOnlyBetweenTheBounds_data()
    {
        QTest::addColumn<int>("at"); // -1 below the least, 0 between, 1 at the most
        QTest::addColumn<bool>("within");
        QTest::addColumn<int>("exports");
        // Below: the limit is least-1, so the document cannot fit and no export is needed.
        // Between: the limit is exact-1, inside [least, most), so only an export settles it, and
        // it finds the document one byte too large. At the most: the limit is most, which the
        // document cannot exceed.
        QTest::newRow("below the least") << -1 << false << 0;
        QTest::newRow("between, past the export") << 0 << false << 1;
        QTest::newRow("at the most") << 1 << true << 0;
    }

    void theExportIsMadeOnlyBetweenTheBounds()
    {
        QFETCH(int, at);
        QFETCH(bool, within);
        QFETCH(int, exports);
        QTextDocument document;
        // 200 repeated paragraphs give a document whose least and most differ (checked next), so a
        // limit between them exists.
        document.setHtml(QStringLiteral("<p>Quarterly <b>figures</b> are in.</p>").repeated(200));
        const long long least = SavedHtmlSize::least(document);
        const long long most = SavedHtmlSize::most(document);
        QVERIFY(least < most);
        const long long exact = utf8length::Of(document.toHtml());
        // For the between row the limit is exact-1, one byte short of the export, so within must
        // export once to learn the answer is false.
        const long long limit = at < 0 ? least - 1 : (at > 0 ? most : exact - 1);
        QVERIFY(at != 0 || (limit >= least && limit < most));
        // exportsMade is a running count, so the difference from before is what this one call
        // made, whatever earlier tests exported.
        const long long before = SavedHtmlSize::exportsMade();
        QCOMPARE(SavedHtmlSize::within(document, limit), within);
        QCOMPARE(SavedHtmlSize::exportsMade() - before, exports);
    }
};

// QTEST_MAIN builds the program's main for this class; the moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
QTEST_MAIN(SavedHtmlSizeTest)
#include "savedhtmlsize_test.moc"
