// The rich-text panes on a real (virtual) X display, where the toolkit runs
// drags and the X11 mouse selection: a drag is reported once, when a window
// of the program took it or another program read it; a move inside one
// editor is one report, not a copy and a paste; a drag that ends in another
// program is a copy; selecting by mouse or keyboard leaves the mouse
// selection alone; a copy or a cut reports only what it moved.
#include <algorithm>
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QStringList>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>

#include "abstracttexteditor.h"
#include "mouseselectionroads.h"
#include "outsideprocess.h"
#include "outsideprogram.h"
#include "realdrag.h"
#include "testeditorview.h"
#include "textreader.h"
#include "textselection.h"

using testing_support::Select;

namespace {

// Every size signal of a pane that tells of content leaving or entering it.
QStringList* Record(AbstractTextReader* pane, QStringList* seen)
{
    QObject::connect(pane, &AbstractTextReader::copyBytesToClipboard, pane,
                     [seen](uint size) { *seen << QStringLiteral("copy %1").arg(size); });
    if (auto* editor = qobject_cast<AbstractTextEditor*>(pane)) {
        QObject::connect(editor, &AbstractTextEditor::cutBytesToClipboard, editor,
                         [seen](uint size) { *seen << QStringLiteral("cut %1").arg(size); });
        QObject::connect(editor, &AbstractTextEditor::pasteBytesFromClipboard, editor,
                         [seen](uint size) { *seen << QStringLiteral("paste %1").arg(size); });
    }
    return seen;
}

// Presses on the selected text and pulls it onto `target`.
void PullSelection(QTextEdit* pane, QWidget* target, const QPoint& at)
{
    QTextCursor inside(pane->document());
    inside.setPosition(pane->textCursor().selectionStart() + 2);
    testing_support::RealDrag(pane->viewport(), pane->cursorRect(inside).center(), target, at);
}

// A pane of each kind the windows show, holding two lines of text, shown: a
// reader selected with the mouse, the message windows' chain pane, also
// selected with the keyboard, an editor, and a table cell of an editor.
class ShownPane
{
public:
    explicit ShownPane(const QString& kind)
    {
        QWidget* shown = &m_window;
        m_pane = m_window.editor();
        if (kind == QStringLiteral("reader") || kind == QStringLiteral("chain pane")) {
            m_reader.setClipboardActions(&m_copy, nullptr);
            m_reader.setReadOnly(true);
            m_reader.setTextInteractionFlags(kind == QStringLiteral("reader")
                                                 ? Qt::TextSelectableByMouse
                                                 : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            m_pane = &m_reader;
            shown = &m_reader;
        } else {
            m_window.getCopyAction()->setEnabled(true);
            m_window.getCutAction()->setEnabled(true);
        }
        QTextCursor cursor(m_pane->document());
        if (kind == QStringLiteral("table cell"))
            cursor = cursor.insertTable(1, 2)->cellAt(0, 0).firstCursorPosition();
        m_base = cursor.position();
        cursor.insertText(QStringLiteral("keep SECRET here\nsecond line"));
        shown->setGeometry(0, 0, 600, 400);
        shown->show();
    }

    AbstractTextReader* pane() const { return m_pane; }
    // The window's actions that the Edit menu and the context menu hold.
    QAction* copyAction() { return m_window.getCopyAction(); }
    QAction* cutAction() { return m_window.getCutAction(); }
    // Where the text starts in the document.
    int base() const { return m_base; }
    // The point of the viewport at `offset` into the text.
    QPoint at(int offset) const
    {
        QTextCursor cursor(m_pane->document());
        cursor.setPosition(m_base + offset);
        return m_pane->cursorRect(cursor).center();
    }

private:
    QAction m_copy{QStringLiteral("Copy")};
    TextReader m_reader;
    TestEditorView m_window;
    AbstractTextReader* m_pane = nullptr;
    int m_base = 0;
};

} // namespace

class TextDragsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_outside.setGeometry(1200, 0, 300, 300);
        m_outside.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_outside));
    }

    // A window of this process answers while the drag runs, and what it
    // read stays in the process: the drag is reported as it answers (another
    // process's reads are the rows below).
    void aReaderReportsADragOnlyWhenATargetTookIt()
    {
        const struct
        {
            const char* name;
            bool copyEnabled;
            bool accepts;
            bool offered;
            QStringList reported;
        } cases[] = {
            {"taken", true, true, true, {"copy 6"}},
            {"refused", true, false, true, {}},
            {"copying closed", false, true, false, {}},
        };
        for (const auto& each : cases) {
            TextReader reader;
            QAction copy(QStringLiteral("Copy"));
            copy.setEnabled(each.copyEnabled);
            reader.setClipboardActions(&copy, nullptr);
            reader.setReadOnly(true);
            reader.setTextInteractionFlags(Qt::TextSelectableByMouse);
            reader.setPlainText(QStringLiteral("keep SECRET here"));
            reader.setGeometry(0, 0, 600, 300);
            reader.show();
            QVERIFY(QTest::qWaitForWindowExposed(&reader));
            Select(&reader, 5, 11);
            QStringList seen;
            Record(&reader, &seen);
            m_outside.accepts = each.accepts;
            m_outside.read.clear();
            PullSelection(&reader, &m_outside, QPoint(50, 50));
            QVERIFY2(m_outside.read.contains("SECRET") == each.offered, each.name);
            QVERIFY2(seen == each.reported, qPrintable(QStringLiteral("%1: %2").arg(
                                                QLatin1String(each.name), seen.join(QLatin1String(", ")))));
            QCOMPARE(reader.toPlainText(), QStringLiteral("keep SECRET here"));
        }
    }

    // The panes offer nothing as the X11 mouse selection, and take it on no
    // road of selecting, by mouse or by keyboard, Escape after it included:
    // what another owner offers there stays. The owner here is this process,
    // whose selection the toolkit would empty as it empties another
    // program's.
    void selectingLeavesTheMouseSelectionAlone()
    {
        QClipboard* clipboard = QApplication::clipboard();
        QVERIFY(clipboard->supportsSelection());
        const struct
        {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int from;
        } keys[] = {
            {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, 5},
            {"Shift+End", Qt::Key_End, Qt::ShiftModifier, 5},
            {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, 5},
            {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, 11},
            {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, 11},
            {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, 20},
            {"Ctrl+Shift+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 5},
            {"Ctrl+Shift+End", Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 5},
            {"Shift+Page Down", Qt::Key_PageDown, Qt::ShiftModifier, 5},
        };
        QStringList roads = testing_support::MouseSelectionRoads() << QStringLiteral("select all");
        for (const auto& key : keys)
            roads << QLatin1String(key.name);
        for (const char* kind : {"reader", "chain pane", "editor", "table cell"}) {
            for (const QString& road : roads) {
                const auto* key = std::find_if(std::begin(keys), std::end(keys),
                                               [&road](const auto& each) { return road == each.name; });
                const bool byKeyboard = key != std::end(keys);
                // The reader is selected with the mouse alone.
                if (byKeyboard && QLatin1String(kind) == QLatin1String("reader"))
                    continue;
                const QString name = QStringLiteral("%1, %2").arg(QLatin1String(kind), road);
                ShownPane shown{QLatin1String(kind)};
                AbstractTextReader* pane = shown.pane();
                QVERIFY(QTest::qWaitForWindowExposed(pane->window()));
                clipboard->setText(QStringLiteral("marker"), QClipboard::Selection);
                QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("marker"));
                QWidget* viewport = pane->viewport();
                if (byKeyboard) {
                    testing_support::PlaceCaret(pane, shown.base() + key->from);
                    QTest::keyClick(pane, key->key, key->modifiers);
                } else if (!testing_support::SelectByMouse(viewport, road, shown.at(5), shown.at(11), shown.at(7))) {
                    pane->setFocus();
                    QTest::keySequence(pane, QKeySequence::SelectAll);
                }
                QCoreApplication::processEvents();
                QVERIFY2(pane->textCursor().hasSelection(), qPrintable(name));
                if (!byKeyboard)
                    QVERIFY2(pane->textCursor().selectedText().contains(QStringLiteral("SECRET")), qPrintable(name));
                QVERIFY2(clipboard->text(QClipboard::Selection) == QStringLiteral("marker"), qPrintable(name));
                QTest::keyClick(pane, Qt::Key_Escape);
                QCoreApplication::processEvents();
                QVERIFY2(clipboard->text(QClipboard::Selection) == QStringLiteral("marker"), qPrintable(name));
            }
        }
    }

    // A copy or a cut moves the selection there is, whatever cleared the one
    // there was (the toolkit clears it on a click inside it, unasked): on
    // every road it reports exactly what it put on the clipboard, and with
    // nothing selected it reports nothing and leaves the clipboard to the
    // program that filled it.
    void copiesAndCutsMoveOnlyTheSelectionThereIs()
    {
        QClipboard* clipboard = QApplication::clipboard();
        const QStringList befores{"click inside", "double click inside", "triple click inside",
                                  "click inside, undo", "click inside, emptied"};
        for (const char* kind : {"reader", "chain pane", "editor"}) {
            const bool editor = QLatin1String(kind) == QLatin1String("editor");
            QStringList roads{"Ctrl+C", "Ctrl+Insert", "Copy"};
            if (editor)
                roads << "Ctrl+X" << "Shift+Delete" << "Cut";
            for (const QString& before : befores) {
                for (const QString& road : roads) {
                    const QString name = QStringLiteral("%1, %2, %3").arg(QLatin1String(kind), before, road);
                    ShownPane shown{QLatin1String(kind)};
                    AbstractTextReader* pane = shown.pane();
                    QVERIFY(QTest::qWaitForWindowExposed(pane->window()));
                    QStringList seen;
                    Record(pane, &seen);
                    Select(pane, shown.base() + 5, shown.base() + 11);
                    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
                    QVERIFY2(seen == QStringList{"copy 6"}, qPrintable(name));
                    QCOMPARE(clipboard->text(QClipboard::Clipboard), QStringLiteral("SECRET"));
                    seen.clear();
                    clipboard->setText(QStringLiteral("marker"), QClipboard::Clipboard);

                    QWidget* viewport = pane->viewport();
                    const QPoint inside = shown.at(8);
                    if (before.startsWith(QStringLiteral("click"))) {
                        QTest::mouseClick(viewport, Qt::LeftButton, {}, inside);
                    } else {
                        QTest::mouseDClick(viewport, Qt::LeftButton, {}, inside);
                        if (before.startsWith(QStringLiteral("triple")))
                            QTest::mouseClick(viewport, Qt::LeftButton, {}, inside);
                    }
                    if (before.endsWith(QStringLiteral("undo")))
                        QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
                    if (before.endsWith(QStringLiteral("emptied")))
                        pane->setPlainText(QString());
                    QCoreApplication::processEvents();
                    const QString selected = pane->textCursor().selectedText();
                    const bool cut = road == QStringLiteral("Ctrl+X") || road == QStringLiteral("Shift+Delete")
                                     || road == QStringLiteral("Cut");
                    if (road == QStringLiteral("Ctrl+C"))
                        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
                    else if (road == QStringLiteral("Ctrl+Insert"))
                        QTest::keyClick(pane, Qt::Key_Insert, Qt::ControlModifier);
                    else if (road == QStringLiteral("Ctrl+X"))
                        QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
                    else if (road == QStringLiteral("Shift+Delete"))
                        QTest::keyClick(pane, Qt::Key_Delete, Qt::ShiftModifier);
                    else if (road == QStringLiteral("Cut"))
                        shown.cutAction()->trigger();
                    else if (editor)
                        shown.copyAction()->trigger();
                    else
                        pane->copyToClipboard();
                    QCoreApplication::processEvents();
                    // What the report tells is what left, and nothing left
                    // without a report.
                    const QStringList moved =
                        selected.isEmpty()
                            ? QStringList()
                            : QStringList{QStringLiteral("%1 %2").arg(cut ? "cut" : "copy").arg(selected.size())};
                    QVERIFY2(seen == moved, qPrintable(name + QLatin1String(": ") + seen.join(QLatin1String(", "))));
                    QVERIFY2(clipboard->text(QClipboard::Clipboard)
                                 == (selected.isEmpty() ? QStringLiteral("marker") : selected),
                             qPrintable(name));
                    if (before.startsWith(QStringLiteral("click")))
                        QVERIFY2(seen.isEmpty(), qPrintable(name));
                }
            }
        }
    }

    // A move out is reported once, as a cut; a move inside the editor leaves
    // nothing and is not reported.
    void anEditorReportsAMoveOnlyWhenTheTextLeavesIt()
    {
        const struct
        {
            const char* name;
            bool toItself;
            bool accepts;
            QStringList reported;
            const char* after;
        } cases[] = {
            {"moved to another program", false, true, {"cut 6"}, "keep  here"},
            {"refused", false, false, {}, "keep SECRET here"},
            {"moved inside the editor", true, true, {}, "keep  hereSECRET"},
        };
        for (const auto& each : cases) {
            TestEditorView window;
            window.setGeometry(0, 0, 600, 400);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            AbstractTextEditor* editor = window.editor();
            window.getCopyAction()->setEnabled(true);
            window.getPasteAction()->setEnabled(true);
            editor->setPlainText(QStringLiteral("keep SECRET here"));
            Select(editor, 5, 11);
            QStringList seen;
            Record(editor, &seen);
            m_outside.accepts = each.accepts;
            m_outside.read.clear();
            if (each.toItself) {
                QTextCursor end(editor->document());
                end.movePosition(QTextCursor::End);
                PullSelection(editor, editor->viewport(), editor->cursorRect(end).center() + QPoint(4, 0));
            } else {
                PullSelection(editor, &m_outside, QPoint(50, 50));
            }
            QVERIFY2(seen == each.reported, qPrintable(QStringLiteral("%1: %2").arg(
                                                QLatin1String(each.name), seen.join(QLatin1String(", ")))));
            QCOMPARE(editor->toPlainText(), QString::fromLatin1(each.after));
        }
    }

    // Another program answers over X after the drag has ended; the toolkit's
    // result is its answer while the drag hovered. What it answers takes
    // nothing back: one that read the text has it, whether it then refused
    // the hover or the drop, and one that never read it has nothing.
    void aDropInAnotherProgramIsACopyReportedOnceItReadTheText()
    {
        const struct
        {
            const char* name;
            bool editable;
            bool hoverAccepts;
            bool dropAccepts;
            bool reads;
            QStringList reported;
        } cases[] = {
            {"editor, taken", true, true, true, true, {"copy 6"}},
            {"editor, hover accepted, read, drop refused", true, true, false, true, {"copy 6"}},
            {"editor, read, hover refused", true, false, false, true, {"copy 6"}},
            {"editor, taken unread", true, true, true, false, {}},
            {"reader, taken", false, true, true, true, {"copy 6"}},
            {"reader, hover accepted, read, drop refused", false, true, false, true, {"copy 6"}},
            {"reader, hover accepted, drop refused unread", false, true, false, false, {}},
        };
        for (const auto& each : cases) {
            testing_support::OutsideProcess other(QRect(1200, 400, 300, 300), each.hoverAccepts, each.dropAccepts,
                                                  each.reads);
            QVERIFY2(other.isReady(), each.name);
            TestEditorView window;
            TextReader reader;
            QAction copy(QStringLiteral("Copy"));
            AbstractTextReader* pane = &reader;
            QWidget* shown = &reader;
            if (each.editable) {
                pane = window.editor();
                shown = &window;
                window.getCopyAction()->setEnabled(true);
                window.getPasteAction()->setEnabled(true);
            } else {
                reader.setClipboardActions(&copy, nullptr);
                reader.setReadOnly(true);
                reader.setTextInteractionFlags(Qt::TextSelectableByMouse);
            }
            shown->setGeometry(0, 0, 600, 400);
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            pane->setPlainText(QStringLiteral("keep SECRET here"));
            Select(pane, 5, 11);
            QStringList seen;
            Record(pane, &seen);
            QTextCursor inside(pane->document());
            inside.setPosition(7);
            testing_support::RealDragOutside(pane->viewport(), pane->cursorRect(inside).center(), other.centre());
            const QByteArray drops = other.drops(each.hoverAccepts);
            QVERIFY2(drops == (each.hoverAccepts ? (each.dropAccepts ? "drop accepted" : "drop refused") : ""),
                     qPrintable(QLatin1String(each.name) + QLatin1String(": ") + QString::fromLatin1(drops)));
            QVERIFY2(other.read().contains("SECRET") == each.reads, each.name);
            // The report follows the read, which on a loaded machine may come
            // after the drag has ended here (the time-out is a hang guard).
            if (!each.reported.isEmpty())
                QTRY_VERIFY2_WITH_TIMEOUT(!seen.isEmpty(), each.name, 30000);
            QVERIFY2(seen == each.reported, qPrintable(QStringLiteral("%1: %2").arg(
                                                QLatin1String(each.name), seen.join(QLatin1String(", ")))));
            QVERIFY2(pane->toPlainText() == QStringLiteral("keep SECRET here"), each.name);
        }
    }

private:
    OutsideProgram m_outside;
};

QTEST_MAIN(TextDragsTest)
#include "textdrags_test.moc"
