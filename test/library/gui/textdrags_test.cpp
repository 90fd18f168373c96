// Drags out of the rich-text panes, with the mouse on a real (virtual) X
// display: a drag is reported once, and only when a target took it; a move
// inside one editor is one report, not a copy and a paste; a drag that ends
// in another program is a copy, reported only once that program confirms it
// took the drop.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QStringList>
#include <QTest>
#include <QTextCursor>

#include "abstracttexteditor.h"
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
    // road of selecting: what another owner offers there stays. The owner
    // here is this process, whose selection the toolkit would empty as it
    // empties another program's.
    void selectingLeavesTheMouseSelectionAlone()
    {
        QClipboard* clipboard = QApplication::clipboard();
        QVERIFY(clipboard->supportsSelection());
        for (const bool editable : {false, true}) {
            for (const char* each : {"drag", "double click", "shift click", "select all"}) {
                const QString road = QLatin1String(each);
                const QString name = QStringLiteral("%1, %2").arg(editable ? "editor" : "reader", road);
                TextReader pane;
                QAction copy(QStringLiteral("Copy"));
                pane.setClipboardActions(&copy, nullptr);
                pane.setReadOnly(!editable);
                pane.setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::TextSelectableByMouse);
                pane.setPlainText(QStringLiteral("keep SECRET here"));
                pane.setGeometry(0, 0, 600, 300);
                pane.show();
                QVERIFY(QTest::qWaitForWindowExposed(&pane));
                clipboard->setText(QStringLiteral("marker"), QClipboard::Selection);
                QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("marker"));
                QWidget* viewport = pane.viewport();
                const auto at = [&pane](int position) {
                    QTextCursor cursor(pane.document());
                    cursor.setPosition(position);
                    return pane.cursorRect(cursor).center();
                };
                if (road == QStringLiteral("drag")) {
                    QTest::mousePress(viewport, Qt::LeftButton, {}, at(5));
                    QTest::mouseMove(viewport, at(11));
                    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(11));
                } else if (road == QStringLiteral("double click")) {
                    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(7));
                } else if (road == QStringLiteral("shift click")) {
                    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(5));
                    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at(11));
                } else {
                    pane.setFocus();
                    QTest::keySequence(&pane, QKeySequence::SelectAll);
                }
                QCoreApplication::processEvents();
                QVERIFY2(pane.textCursor().hasSelection(), qPrintable(name));
                QVERIFY2(pane.textCursor().selectedText().contains(QStringLiteral("SECRET")), qPrintable(name));
                QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("marker"));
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
    // result is its answer while the drag hovered. One that lets the drag in
    // and then refuses the drop has taken nothing.
    void aDropInAnotherProgramIsACopyReportedOnlyWhenItTookIt()
    {
        const struct
        {
            const char* name;
            bool editable;
            bool hoverAccepts;
            bool dropAccepts;
            QStringList reported;
        } cases[] = {
            {"editor, taken", true, true, true, {"copy 6"}},
            {"editor, hover accepted, drop refused", true, true, false, {}},
            {"editor, refused", true, false, false, {}},
            {"reader, taken", false, true, true, {"copy 6"}},
            {"reader, hover accepted, drop refused", false, true, false, {}},
        };
        for (const auto& each : cases) {
            testing_support::OutsideProcess other(QRect(1200, 400, 300, 300), each.hoverAccepts, each.dropAccepts);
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
            QVERIFY2(!each.hoverAccepts || other.read().contains("SECRET"), each.name);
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
