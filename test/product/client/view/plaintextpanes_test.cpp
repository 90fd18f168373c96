// The text panes, lines and labels of the toolkit's own classes that the
// program shows: no selection in them, by mouse or by keyboard, takes the X11
// mouse selection, where any program on the display would read it (or find
// it emptied); the console's log still copies to the clipboard. The program's
// own application object runs them, as main() makes it.
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QSpinBox>
#include <QPoint>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "abstractapplication.h"
#include "consoletesting.h"
#include "logondialog.h"
#include "mouseselectionroads.h"
#include "resetpasswordconfirmationwizardpage.h"
#include "temporarysettings.h"
#include "textdialog.h"

namespace {

const QString Shown = QStringLiteral("keep SECRET here\nsecond line");

// A shown window of each kind, holding `Shown` in its text pane.
class ShownPane
{
public:
    explicit ShownPane(const QString& kind)
    {
        if (kind == QStringLiteral("console log")) {
            m_window = std::make_unique<consoletest::TestConsole>();
            m_pane = m_window->findChild<QTextEdit*>(QStringLiteral("logTextEdit"));
        } else if (kind == QStringLiteral("text dialog")) {
            m_window = std::make_unique<TextDialog>(nullptr, QStringLiteral("Licence"), QStringLiteral("Read:"),
                                                    QString());
            m_pane = m_window->findChild<QTextEdit*>();
        } else {
            m_window = std::make_unique<ResetPasswordConfirmationWizardPage>(nullptr);
            m_pane = m_window->findChild<QTextEdit*>(QStringLiteral("textEdit"));
        }
        if (m_pane == nullptr)
            qFatal("no text pane in the %s", qPrintable(kind));
        m_pane->setPlainText(Shown);
        m_window->setGeometry(0, 0, 640, 480);
        m_window->show();
    }

    QTextEdit* pane() const { return m_pane; }
    // The point of the viewport at `offset` into the text.
    QPoint at(int offset) const
    {
        QTextCursor cursor(m_pane->document());
        cursor.setPosition(offset);
        return m_pane->cursorRect(cursor).center();
    }

private:
    std::unique_ptr<QWidget> m_window;
    QTextEdit* m_pane = nullptr;
};

} // namespace

class PlainTextPanesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(consoletest::InstallEnglishCatalogue()); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        consoletest::ResetProcessState();
    }

    void cleanup() { m_settings.reset(); }

    // Every road of selecting the pane allows selects there, and what another
    // owner offers as the mouse selection stays, Escape after it included.
    // The owner here is this process, whose selection the toolkit would
    // replace as it replaces another program's. The read-only panes select
    // with the mouse and Select All alone; a wizard page's text not at all.
    void selectingLeavesTheMouseSelectionAlone()
    {
        QClipboard* clipboard = QApplication::clipboard();
        QVERIFY(clipboard->supportsSelection());
        const QStringList mouseRoads = testing_support::MouseSelectionRoads();
        const QStringList roads = QStringList(mouseRoads) << QStringLiteral("Ctrl+A") << QStringLiteral("Shift+Right")
                                                          << QStringLiteral("Shift+End") << QStringLiteral("Shift+Down");
        // Every row whose selecting or whose Escape took the mouse selection.
        QStringList taken;
        for (const char* kind : {"console log", "text dialog", "wizard page"}) {
            for (const QString& road : roads) {
                const QString name = QStringLiteral("%1, %2").arg(QLatin1String(kind), road);
                const bool selectable = QLatin1String(kind) != QLatin1String("wizard page");
                const bool selects = selectable && (mouseRoads.contains(road) || road == QStringLiteral("Ctrl+A"));
                ShownPane shown{QLatin1String(kind)};
                QTextEdit* pane = shown.pane();
                QVERIFY(QTest::qWaitForWindowExposed(pane->window()));
                clipboard->setText(QStringLiteral("marker"), QClipboard::Selection);
                QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("marker"));
                QWidget* viewport = pane->viewport();
                QTextCursor caret(pane->document());
                caret.setPosition(5);
                pane->setTextCursor(caret);
                if (road == QStringLiteral("Ctrl+A")) {
                    QTest::keySequence(pane, QKeySequence::SelectAll);
                } else if (!testing_support::SelectByMouse(viewport, road, shown.at(5), shown.at(11), shown.at(7))) {
                    const Qt::Key key = road == QStringLiteral("Shift+Right") ? Qt::Key_Right
                                        : road == QStringLiteral("Shift+End") ? Qt::Key_End
                                                                              : Qt::Key_Down;
                    QTest::keyClick(pane, key, Qt::ShiftModifier);
                }
                QCoreApplication::processEvents();
                QVERIFY2(pane->textCursor().hasSelection() == selects, qPrintable(name));
                if (selects)
                    QVERIFY2(pane->textCursor().selectedText().contains(QStringLiteral("SECRET")), qPrintable(name));
                if (clipboard->text(QClipboard::Selection) != QStringLiteral("marker"))
                    taken << name;
                QTest::keyClick(pane, Qt::Key_Escape);
                QCoreApplication::processEvents();
                if (clipboard->text(QClipboard::Selection) != QStringLiteral("marker"))
                    taken << name + QStringLiteral(", Escape");
            }
        }
        QVERIFY2(taken.isEmpty(), qPrintable(taken.join(QStringLiteral("; "))));
    }

    // The lines of a dialog (a line edit, a spin box's line): every road of
    // selecting them selects, and leaves the mouse selection to its owner.
    void linesLeaveTheMouseSelectionAlone()
    {
        QClipboard* clipboard = QApplication::clipboard();
        QVERIFY(clipboard->supportsSelection());
        LogonDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("userNameLineEdit"));
        auto* port = dialog.findChild<QSpinBox*>(QStringLiteral("serverPortSpinBox"));
        QVERIFY(name != nullptr && port != nullptr);

        const QStringList mouseRoads = testing_support::MouseSelectionRoads() << QStringLiteral("triple click");
        const QStringList keyRoads = {QStringLiteral("Ctrl+A"), QStringLiteral("Shift+Right"),
                                      QStringLiteral("Shift+End"), QStringLiteral("Shift+Home"),
                                      QStringLiteral("Ctrl+Shift+Right")};
        QStringList taken;
        for (const char* kind : {"line edit", "spin box"}) {
            for (const QString& road : mouseRoads + keyRoads) {
                const QString row = QStringLiteral("%1, %2").arg(QLatin1String(kind), road);
                const bool spin = QLatin1String(kind) == QLatin1String("spin box");
                QLineEdit* line = spin ? port->findChild<QLineEdit*>() : name;
                QVERIFY(line != nullptr);
                // A spin box takes the keys itself and hands them on.
                QWidget* keys = spin ? static_cast<QWidget*>(port) : line;
                if (spin)
                    port->setValue(4711);
                else
                    name->setText(QStringLiteral("keep SECRET here"));
                line->deselect();
                const int length = int(line->text().size());
                // The first point the line itself places at `offset`.
                auto at = [line](int offset) {
                    const int middle = line->height() / 2;
                    for (int x = 0; x < line->width(); ++x)
                        if (line->cursorPositionAt(QPoint(x, middle)) == offset)
                            return QPoint(x, middle);
                    return QPoint(line->width() / 2, middle);
                };
                const QPoint from = at(1);
                const QPoint to = at(length - 1);
                const QPoint word = at(length / 2);
                line->setCursorPosition(1);
                dialog.activateWindow();
                keys->setFocus();
                clipboard->setText(QStringLiteral("marker"), QClipboard::Selection);
                QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("marker"));
                if (road == QStringLiteral("triple click") || road == QStringLiteral("double click")) {
                    // The toolkit's double click ends with the button's release.
                    QTest::mouseDClick(line, Qt::LeftButton, {}, word);
                    QTest::mouseRelease(line, Qt::LeftButton, {}, word);
                    if (road == QStringLiteral("triple click"))
                        QTest::mouseClick(line, Qt::LeftButton, {}, word);
                } else if (!testing_support::SelectByMouse(line, road, from, to, word)) {
                    if (road == QStringLiteral("Ctrl+A"))
                        QTest::keySequence(keys, QKeySequence::SelectAll);
                    else if (road == QStringLiteral("Shift+Right"))
                        QTest::keyClick(keys, Qt::Key_Right, Qt::ShiftModifier);
                    else if (road == QStringLiteral("Shift+End"))
                        QTest::keyClick(keys, Qt::Key_End, Qt::ShiftModifier);
                    else if (road == QStringLiteral("Shift+Home"))
                        QTest::keyClick(keys, Qt::Key_Home, Qt::ShiftModifier);
                    else
                        QTest::keyClick(keys, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
                }
                QCoreApplication::processEvents();
                QVERIFY2(line->hasSelectedText(), qPrintable(row));
                if (clipboard->text(QClipboard::Selection) != QStringLiteral("marker"))
                    taken << row;
            }
        }
        QVERIFY2(taken.isEmpty(), qPrintable(taken.join(QStringLiteral("; "))));
    }

    // The log's selection still reaches the clipboard by Ctrl+C, and only
    // the clipboard.
    void theConsoleLogCopiesToTheClipboard()
    {
        QClipboard* clipboard = QApplication::clipboard();
        ShownPane shown{QStringLiteral("console log")};
        QTextEdit* pane = shown.pane();
        QVERIFY(QTest::qWaitForWindowExposed(pane->window()));
        clipboard->setText(QStringLiteral("marker"), QClipboard::Selection);
        clipboard->setText(QStringLiteral("before"), QClipboard::Clipboard);
        QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("marker"));
        QVERIFY(testing_support::SelectByMouse(pane->viewport(), QStringLiteral("drag"), shown.at(5), shown.at(11),
                                               shown.at(7)));
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(clipboard->text(QClipboard::Clipboard), QStringLiteral("SECRET"));
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("marker"));
    }

private:
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
};

int main(int argc, char** argv)
{
    AbstractApplication application(argc, argv);
    PlainTextPanesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "plaintextpanes_test.moc"
