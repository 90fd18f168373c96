// Content another program offers an editor, by every road it can take (the
// clipboard under Ctrl+V, the X11 selection under a middle click, a drop),
// on a real (virtual) X display, where the selection exists: each is read
// through the same bounds and try, within what a save may write, and what
// comes as its text alone says so. HTML that another program offers alone,
// without its text, is offered by this test started a second time with
// --offer, which owns the clipboard or the selection until its input
// closes.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstring>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryFile>

#include <unistd.h>

#include "abstracttexteditor.h"
#include "guibasecatalogue.h"
#include "htmlbounds.h"
#include "judgedtries.h"
#include "modaldriver.h"
#include "scopedoverride.h"
#include "testeditorview.h"

using testing_support::JudgingTryRoad;
using testing_support::ModalDriver;

namespace {

// The other program: offers `html` alone as the clipboard or the
// selection, says "ready", and ends when its input closes.
int Offer(int argc, char** argv)
{
    QApplication application(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    auto* data = new QMimeData;
    data->setHtml(QString::fromUtf8(file.readAll()));
    const bool selection = std::strcmp(argv[2], "selection") == 0;
    QApplication::clipboard()->setMimeData(data, selection ? QClipboard::Selection : QClipboard::Clipboard);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&input] {
        char buffer[64];
        if (::read(0, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return application.exec();
}

// Another program that owns the clipboard or the selection while it lives.
class OfferingProgram
{
public:
    OfferingProgram(const QString& html, bool selection)
    {
        const QClipboard::Mode mode = selection ? QClipboard::Selection : QClipboard::Clipboard;
        QSignalSpy changed(QApplication::clipboard(), &QClipboard::changed);
        m_file.open();
        m_file.write(html.toUtf8());
        m_file.flush();
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--offer"), selection ? QStringLiteral("selection") : QStringLiteral("clipboard"),
                         m_file.fileName()});
        // A hang guard, not a judge of time.
        while (!m_output.contains("ready\n") && m_process.waitForReadyRead(60000))
            m_output += m_process.readAllStandardOutput();
        // Until this program has heard that the other owns it now, it
        // reads what the one before offered.
        const auto heard = [mode, &html] {
            const QMimeData* data = QApplication::clipboard()->mimeData(mode);
            return data != nullptr && !data->hasText() && data->html() == html;
        };
        while (isReady() && !heard() && changed.wait(60000)) {
        }
        m_heard = heard();
    }
    ~OfferingProgram()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
    }

    bool isReady() const { return m_output.contains("ready\n"); }
    bool isHeard() const { return m_heard; }

private:
    bool m_heard = false;
    QTemporaryFile m_file;
    QProcess m_process;
    QByteArray m_output;
};

QAction* Action(QMainWindow* window, const char* name)
{
    QAction* action = window->findChild<QAction*>(QLatin1String(name));
    if (!action)
        qFatal("no action %s", name);
    return action;
}

// Drops the data on the pane as a drag from another program does.
void Drop(QTextEdit* edit, QMimeData* data)
{
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &drop);
}

// The sizes the pane reports as pasted.
class PasteRecorder
{
public:
    explicit PasteRecorder(AbstractTextEditor* editor)
    {
        QObject::connect(editor, &AbstractTextEditor::pasteBytesFromClipboard, editor,
                         [this](uint size) { seen << QStringLiteral("paste %1").arg(size); });
    }

    QStringList seen;
};

} // namespace

class TextPastesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(guibase_testing::InstallEnglishCatalogue());
        QVERIFY(QApplication::clipboard()->supportsSelection());
    }

    // Every road by which another program's content enters an editor (the
    // clipboard, the X11 selection under a middle click, a drop) reads it
    // through the same bounds and try: the toolkit never reads a list longer
    // than the bounds keep, HTML whose try failed comes as its text, and
    // what would make the text too large to save is not read at all.
    void everyPasteRoadIsBounded_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // Whether the try of HTML that the pre-scan cannot vouch for
        // judges it safe.
        QTest::addColumn<bool>("safe");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("boldRuns");
        QTest::addColumn<QString>("told");
        // Whether another program offers the HTML alone, without its text.
        QTest::addColumn<bool>("alone");
        const QString tooLarge =
            QStringLiteral("Nothing was pasted: the content would make the text larger than it can be saved.");
        const QString asText = QStringLiteral(
            "Only the text of the content was pasted: its formatting could not be read within the limits.");
        QString list = QStringLiteral("<ol>");
        QStringList items;
        for (int item = 0; item < 20000; ++item) {
            list += QStringLiteral("<li>item %1</li>").arg(item);
            items << QStringLiteral("item %1").arg(item);
        }
        list += QStringLiteral("</ol>");
        const QString paragraph = QStringLiteral("Words of a long page, more of them. ");
        const QString page = paragraph.repeated(3 * 1024 * 1024 / paragraph.size());
        const int pairs = 1024 * 1024 / 9;
        const QString runs = QStringLiteral("<b>x</b>y").repeated(pairs);
        const QString runsText = QStringLiteral("xy").repeated(pairs);
        // Longer than a list is kept whole: its items come as lines.
        QString boldList = QStringLiteral("<ol>");
        QStringList boldItems;
        for (int item = 0; item < 1100; ++item) {
            boldList += QStringLiteral("<li><b>item %1</b></li>").arg(item);
            boldItems << QStringLiteral("item %1").arg(item);
        }
        boldList += QStringLiteral("</ol>");
        QString tables;
        QStringList cells;
        for (int table = 0; table < 5000; ++table) {
            tables += QStringLiteral("<table><tr><td>cell %1</td></tr></table>").arg(table);
            cells << QStringLiteral("cell %1").arg(table);
        }
        for (const QString& road : {QStringLiteral("Ctrl+V"), QStringLiteral("middle click"), QStringLiteral("drop")}) {
            QTest::addRow("%s, a list of 20 000 items", qPrintable(road))
                << road << list << items.join(QLatin1Char('\n')) << true << QString() << 0 << tooLarge << false;
            QTest::addRow("%s, 3 MB of HTML", qPrintable(road))
                << road << QStringLiteral("<p>") + page + QStringLiteral("</p>") << page << true << QString() << 0
                << tooLarge << false;
            QTest::addRow("%s, 1 MiB of bold runs whose try failed", qPrintable(road))
                << road << runs << runsText << false << runsText << 0 << asText << false;
            QTest::addRow("%s, a paragraph of more bold runs than an editor lays out at each keystroke", qPrintable(road))
                << road << runs.left(9 * 5000) << runsText.left(2 * 5000) << true << runsText.left(2 * 5000) << 0
                << asText << false;
            QTest::addRow("%s, HTML that fits", qPrintable(road))
                << road << QStringLiteral("<p>some <b>bold</b> words</p>") << QStringLiteral("some bold words")
                << true << QStringLiteral("some bold words") << 1 << QString() << false;
            QTest::addRow("%s, a list of 1 100 bold items", qPrintable(road))
                << road << boldList << boldItems.join(QLatin1Char('\n')) << true << boldItems.join(QLatin1Char('\n'))
                << 0 << asText << false;
            QTest::addRow("%s, 5 000 one-cell tables", qPrintable(road))
                << road << tables << cells.join(QLatin1Char('\n')) << true << cells.join(QLatin1Char('\n')) << 0
                << asText << false;
            // Another program's HTML without its text.
            QTest::addRow("%s, HTML alone that fits", qPrintable(road))
                << road << QStringLiteral("<p>some <b>bold</b> words</p>") << QString() << true
                << QStringLiteral("some bold words") << 1 << QString() << true;
            QTest::addRow("%s, HTML alone whose try failed", qPrintable(road))
                << road << QStringLiteral("<p>") + runs.left(9 * 1000) << QString() << false << runsText.left(2 * 1000)
                << 0 << asText << true;
            QTest::addRow("%s, a list of 1 100 bold items alone", qPrintable(road))
                << road << boldList << QString() << true << boldItems.join(QLatin1Char('\n')) << 0 << asText << true;
            QTest::addRow("%s, HTML alone with a CDATA section", qPrintable(road))
                << road << QStringLiteral("<p>a <![CDATA[<b>x</b> & y]]> b</p>") << QString() << true
                << QStringLiteral("a <b>x</b> & y b") << 0 << QString() << true;
        }
    }

    void everyPasteRoadIsBounded()
    {
        QFETCH(QString, road);
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(bool, safe);
        QFETCH(QString, pasted);
        QFETCH(int, boldRuns);
        QFETCH(QString, told);
        QFETCH(bool, alone);
        const JudgingTryRoad judging(safe);
        const testing_support::ScopedOverride<BodyTryRoad> installed(judging);
        TestEditorView window;
        window.resize(600, 400);
        window.show();
        AbstractTextEditor* editor = window.editor();
        PasteRecorder recorder(editor);
        Action(&window, "pasteAction")->setEnabled(true);
        ModalDriver driver;
        QString said;
        if (!told.isEmpty()) {
            driver.answer<QMessageBox>([&said](QMessageBox* box) {
                said = box->text();
                box->accept();
            });
        }
        auto* data = new QMimeData;
        data->setHtml(html);
        if (!alone)
            data->setText(text);
        std::unique_ptr<OfferingProgram> other;
        if (alone && road != QStringLiteral("drop")) {
            other = std::make_unique<OfferingProgram>(html, road == QStringLiteral("middle click"));
            QVERIFY(other->isReady());
            QVERIFY(other->isHeard());
            delete data;
        }
        if (road == QStringLiteral("Ctrl+V")) {
            if (!other)
                QApplication::clipboard()->setMimeData(data);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else if (road == QStringLiteral("middle click")) {
            if (!other)
                QApplication::clipboard()->setMimeData(data, QClipboard::Selection);
            QTest::mouseClick(editor->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
        } else {
            Drop(editor, data);
            delete data;
        }
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(said, told);
        QCOMPARE(editor->toPlainText(), pasted);
        // The size of the text offered, or, offered without it, of the text
        // that came.
        QCOMPARE(recorder.seen, pasted.isEmpty()
                                    ? QStringList()
                                    : QStringList{QStringLiteral("paste %1").arg(alone ? pasted.size() : text.size())});
        // What the toolkit read: no list longer than the bounds keep, no
        // format run of HTML that was to come as its text.
        int longestList = 0;
        int bold = 0;
        for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
            if (block.textList() != nullptr)
                longestList = std::max(longestList, block.textList()->count());
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().fontWeight() > QFont::Normal)
                    ++bold;
            }
        }
        QVERIFY(longestList <= HtmlBounds::MAX_LIST_ITEMS);
        QCOMPARE(bold, boldRuns);
        // What was taken can be saved.
        QVERIFY(editor->document()->toHtml().toUtf8().size() <= HtmlBounds::MAX_BYTES);
    }
};

int main(int argc, char** argv)
{
    if (argc > 3 && std::strcmp(argv[1], "--offer") == 0)
        return Offer(argc, argv);
    QApplication application(argc, argv);
    TextPastesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "textpastes_test.moc"
