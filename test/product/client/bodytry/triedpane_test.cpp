#include <QString>
#include <QTest>
#include <QTextDocument>
#include <QTextOption>

#include "htmlprescan.h"
#include "textreader.h"
#include "triedpane.h"

Q_DECLARE_METATYPE(QTextOption::WrapMode)
Q_DECLARE_METATYPE(Qt::ScrollBarPolicy)

namespace {

constexpr int Width = 640;

QString Words(int characters)
{
    QString text;
    text.reserve(characters + 8);
    while (text.size() < characters)
        text += QStringLiteral("word ");
    return text;
}

} // namespace

// The program that tries a body lays it out in a pane of its own: what the
// body decides there (its text, wrap mode, scroll bar, whether an editor may
// edit it) must be what it decides in the window, or the try measures
// another layout than the one the window then pays for.
class TriedPaneTest : public QObject
{
    Q_OBJECT

private slots:
    void aBodyDecidesInTheTryWhatItDecidesInTheWindow_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QTextOption::WrapMode>("wrapMode");
        QTest::addColumn<Qt::ScrollBarPolicy>("scrollBar");
        QTest::addColumn<bool>("editable");

        constexpr auto Words = QTextOption::WrapAtWordBoundaryOrAnywhere;
        constexpr auto Anywhere = QTextOption::WrapAnywhere;
        QTest::newRow("ordinary") << QStringLiteral("<p>Quarterly <b>figures</b> are in</p>") << false << Words
                                  << Qt::ScrollBarAsNeeded << false;
        const QString run = QStringLiteral("<p>") + QString(6000, u'x') + QStringLiteral("</p>");
        QTest::newRow("long run") << run << false << Anywhere << Qt::ScrollBarAsNeeded << false;
        QTest::newRow("long run, editor") << run << true << Anywhere << Qt::ScrollBarAsNeeded << true;
        QString table = QStringLiteral("<table>");
        for (int row = 0; row < 100; ++row)
            table += QStringLiteral("<tr><td>%1</td><td>%1</td></tr>").arg(::Words(400));
        table += QStringLiteral("</table>");
        QTest::newRow("large table") << table << false << Words << Qt::ScrollBarAlwaysOn << false;
        QTest::newRow("large table, editor") << table << true << Words << Qt::ScrollBarAlwaysOn << true;
        QString list = QStringLiteral("<ol>");
        for (int item = 0; item < 1100; ++item)
            list += QStringLiteral("<li>Item %1 of the list</li>").arg(item);
        list += QStringLiteral("</ol>");
        QTest::newRow("split list, editor") << list << true << Words << Qt::ScrollBarAsNeeded << false;
        // Longer than any screen: the scroll bar stands from the start.
        QTest::newRow("block too long to edit")
            << QStringLiteral("<p>%1</p>").arg(::Words(600 * 1024)) << true << Words << Qt::ScrollBarAlwaysOn
            << false;
        // Past the marks one letter may carry cheaply: read after its try,
        // and only read in an editor, since the marks past the bound are set
        // apart by a character the body does not hold.
        const QString marks = QStringLiteral("<p>x") + QString(40, QChar(0x0301)) + QStringLiteral("</p>");
        QTest::newRow("tried") << marks << false << Words << Qt::ScrollBarAsNeeded << false;
        QTest::newRow("tried, editor") << marks << true << Words << Qt::ScrollBarAsNeeded << false;
    }

    void aBodyDecidesInTheTryWhatItDecidesInTheWindow()
    {
        QFETCH(QString, html);
        QFETCH(bool, editing);
        QFETCH(QTextOption::WrapMode, wrapMode);
        QFETCH(Qt::ScrollBarPolicy, scrollBar);
        QFETCH(bool, editable);

        if (QByteArray(QTest::currentDataTag()).startsWith("tried"))
            QVERIFY(!HtmlPrescan::isOrdinary(html));

        TextReader window;
        window.resize(Width, 480);
        const bool windowEditable = editing ? window.setEditableHtml(html) : (window.setReceivedHtml(html), false);
        QVERIFY(!window.receivedBodyBeingTried());

        TriedPane tried;
        tried.resize(Width, 480);
        tried.showBody(html, editing);

        QCOMPARE(tried.document()->toPlainText(), window.document()->toPlainText());
        QCOMPARE(tried.document()->blockCount(), window.document()->blockCount());
        QCOMPARE(tried.wordWrapMode(), wrapMode);
        QCOMPARE(window.wordWrapMode(), wrapMode);
        QCOMPARE(tried.verticalScrollBarPolicy(), scrollBar);
        QCOMPARE(window.verticalScrollBarPolicy(), scrollBar);
        if (editing) {
            QCOMPARE(windowEditable, editable);
            QCOMPARE(tried.notEditable() == ReceivedBodyLoader::NotEditable::No, editable);
        }
    }
};

QTEST_MAIN(TriedPaneTest)
#include "triedpane_test.moc"
