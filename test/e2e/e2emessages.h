#ifndef QUILLON_TEST_E2E_E2EMESSAGES_H
#define QUILLON_TEST_E2E_E2EMESSAGES_H

#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "consoleview.h"
#include "e2eclient.h"
#include "messagebrowserview.h"
#include "messageeditorview.h"
#include "messagereaderview.h"
#include "messagerows.h"
#include "modaldriver.h"
#include "textreader.h"

// What the message end-to-end tests share: the message windows as a user
// reaches them from the console, and the roads a text takes to the clipboard.
namespace e2e {

// The text of a message window's chain pane, once shown: a chain of several
// bodies may be tried in the helper process first, as in the client.
inline QString Chain(QWidget* window)
{
    TextReader* pane = Child<TextReader>(window, "messageChainTextReader");
    if (pane->receivedBodyBeingTried()) {
        QSignalSpy shown(pane, &AbstractTextReader::receivedBodyShown);
        // A hang guard alone: the client's tries have no limit of time.
        shown.wait(120000);
    }
    return pane->toPlainText();
}

// Closes every message browser, reader and editor.
inline void CloseMessageWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<MessageBrowserView*>(widget) || qobject_cast<MessageReaderView*>(widget)
            || qobject_cast<MessageEditorView*>(widget))
            windows << widget;
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes the message windows and logs off from the console's menu; `running`
// as LogOn takes it.
inline bool LogOff(ConsoleView* console, testing_support::ModalDriver* running = nullptr)
{
    CloseMessageWindows();
    std::optional<testing_support::ModalDriver> own;
    if (running == nullptr)
        own.emplace();
    testing_support::ModalDriver& driver = running != nullptr ? *running : *own;
    driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    Child<QAction>(console, "logOffAction")->trigger();
    return driver.unexpected().isEmpty() && !console->isLoggedOn();
}

inline void Click(QTreeWidget* tree, QTreeWidgetItem* item, int column = 0)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualRect(tree->indexFromItem(item, column)).center());
}

// The user's message browser from the console, its root listed, and a second
// click on the received message: the program's reader opens on it. Null when
// any step finds nothing.
inline MessageReaderView* OpenReceived(ConsoleView* console, const QString& subject)
{
    Child<QAction>(console, "messageBrowserAction")->trigger();
    const QList<MessageBrowserView*> browsers = Windows<MessageBrowserView>();
    if (browsers.size() != 1)
        return nullptr;
    MessageBrowserView* browser = browsers.front();
    Click(browser->sidePane(), browser->sidePane()->rootItem());
    QTreeWidgetItem* row = testing_support::RowBySubject(browser->mainPane(), subject);
    if (row == nullptr)
        return nullptr;
    Click(browser->mainPane(), row, 1);
    Click(browser->mainPane(), row, 1);
    const QList<MessageReaderView*> readers = Windows<MessageReaderView>();
    return readers.size() == 1 ? readers.front() : nullptr;
}

inline MessageEditorView* OnlyEditor()
{
    const QList<MessageEditorView*> editors = Windows<MessageEditorView>();
    return editors.size() == 1 ? editors.front() : nullptr;
}

// The reader's message lacks the copy permission: the Copy action, the copy
// keys, the context menu, a mouse sweep to drag from and the mouse selection
// all leave the clipboard alone; the copy filter then hides `text`, the
// message's own, and shows it again when unchecked. Fails the running test.
inline void NoRoadCopies(MessageReaderView* reader, const QString& text)
{
    const QString sentinel = QStringLiteral("left alone");
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(sentinel);
    if (clipboard->supportsSelection())
        clipboard->setText(sentinel, QClipboard::Selection);
    auto* pane = Child<TextReader>(reader, "messageChainTextReader");
    QAction* copy = Child<QAction>(reader, "copyAction");
    QVERIFY(Chain(reader).contains(text));
    QVERIFY(!copy->isEnabled());
    copy->trigger();
    pane->setFocus();
    QTest::keySequence(pane, QKeySequence::SelectAll);
    QTest::keySequence(pane, QKeySequence::Copy);
    QTest::keyClick(pane, Qt::Key_Insert, Qt::ControlModifier);

    QStringList menu;
    QTimer::singleShot(0, [&menu]() {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        for (QAction* action : popup->actions()) {
            if (action->isSeparator())
                continue;
            menu << QStringLiteral("%1:%2").arg(action->objectName()).arg(action->isEnabled());
            if (action->objectName() == QStringLiteral("copyAction"))
                action->trigger();
        }
        popup->close();
    });
    const QPoint inside = pane->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, pane->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(pane->viewport(), &event);
    QCOMPARE(menu, QStringList({"copyAction:0", "selectAllAction:0", "findAction:1"}));

    // A sweep of the mouse selects nothing there could be dragged away.
    QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(pane->viewport(), inside);
    QTest::mouseMove(pane->viewport(), inside + QPoint(0, 40));
    QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, inside + QPoint(0, 40));
    QVERIFY(!pane->textCursor().hasSelection());
    QTest::mouseClick(pane->viewport(), Qt::MiddleButton, {}, inside);
    QCOMPARE(clipboard->text(), sentinel);
    if (clipboard->supportsSelection())
        QCOMPARE(clipboard->text(QClipboard::Selection), sentinel);

    // With the copy filter the chain holds only what may be copied.
    Child<QCheckBox>(reader, "FilterContentsCopiedToClipboard")->setChecked(true);
    QVERIFY(copy->isEnabled());
    QVERIFY(!Chain(reader).contains(text));
    pane->selectAll();
    copy->trigger();
    QVERIFY(!clipboard->text().contains(text));
    Child<QCheckBox>(reader, "FilterContentsCopiedToClipboard")->setChecked(false);
    QVERIFY(Chain(reader).contains(text));
}

} // namespace e2e

#endif
