// The message reader end to end: the whole client bus against the stand-in
// server on 127.0.0.1, with the program's own browser, reader and editor
// windows. The demo user answers Ada's letter from the reader and sends the
// answer to Ada, with Chen in Cc; Ada opens it from her message browser,
// reads it with its chain and replies; Chen, who may not copy it, finds no
// road to the clipboard, and answers to all.
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consolewindowfactory.h"
#include "cryptographer.h"
#include "dbid.h"
#include "e2econsole.h"
#include "messagebrowserview.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "messageeditor.h"
#include "messageeditorview.h"
#include "messagereaderview.h"
#include "messagerows.h"
#include "modaldriver.h"
#include "registry.h"
#include "scopedclock.h"
#include "seed.h"
#include "standinserver.h"
#include "temporarysettings.h"
#include "textreader.h"

using testing_support::ModalDriver;
using testing_support::RowBySubject;

namespace {

const QString Sentinel = QStringLiteral("left alone");

template <class Window>
QList<Window*> Windows()
{
    QList<Window*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            found << window;
    }
    return found;
}

template <class T>
T* Child(QWidget* window, const char* name)
{
    auto* child = window->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

void Click(QTreeWidget* tree, QTreeWidgetItem* item, int column = 0)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualRect(tree->indexFromItem(item, column)).center());
}

} // namespace

class MessageReaderEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        MessageChannel::setTimeouts(std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
        // A second click comes seconds after the first, never as a double-click.
        QApplication::setDoubleClickInterval(0);
    }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-12-09 12:00:00");
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        m_server = std::make_unique<standin::StandinServer>();
        standin::seed::Demo(*m_server);
        m_server->start();
        ConsoleWindowFactory::install(&m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        m_console = m_factory.created;
        QVERIFY(m_console);
    }

    void cleanup()
    {
        closeMessageWindows();
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        ConsoleWindowFactory::install(nullptr);
        m_server.reset();
        m_clock.reset();
        m_settings.reset();
    }

    void threeUsersAnswerOneAnother()
    {
        // The demo user answers Ada's follow-up from the reader.
        logOn("demo");
        MessageReaderView* reader = openReceived(QStringLiteral("RE: Engine timings"));
        QVERIFY(reader);
        // Ada allows a reply and a reply to all, no forward (0x381).
        QVERIFY(Child<QPushButton>(reader, "replyToPushButton")->isEnabled());
        QVERIFY(Child<QPushButton>(reader, "replyToAllPushButton")->isEnabled());
        QVERIFY(!Child<QPushButton>(reader, "forwardToPushButton")->isEnabled());
        QCOMPARE(Child<QLineEdit>(reader, "senderLineEdit")->text(), QStringLiteral("Lovelace, Ada Augusta"));
        QVERIFY(Chain(reader).contains(QStringLiteral("Never mind, I found them.")));
        QVERIFY(Chain(reader).contains(QStringLiteral("Could you check the engine timings?")));
        QTest::mouseClick(Child<QPushButton>(reader, "replyToPushButton"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Windows<MessageReaderView>().isEmpty());

        MessageEditorView* editor = onlyEditor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("RE: RE: Engine timings [127.0.0.1]"));
        QCOMPARE(Child<QLineEdit>(editor, "toLineEdit")->text(), QStringLiteral("Lovelace, Ada Augusta"));
        const std::string answerId = std::to_string(editor->getMessage().message_id());
        // Chen reads along in Cc: the stand-in's store takes the place of the Cc picker.
        m_server->query("INSERT INTO message_users (message_user_message_id, message_user_user_id,"
                        " message_user_message_folder_id, message_user_field, message_user_properties,"
                        " message_user_creation_date) SELECT "
                        + answerId + ", user_id, user_message_folder_id, 1, 1, '2026-12-09 12:00:00' FROM users"
                        " WHERE user_last_name = 'Chen'");
        auto* body = Child<MessageEditor>(editor, "messageEditor");
        body->setFocus();
        QTest::keyClicks(body, QStringLiteral("Here are the timings."));
        QTest::mouseClick(Child<QPushButton>(editor, "sendPushButton"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Windows<MessageEditorView>().isEmpty());
        const auto sent = m_server->query("SELECT message_parent_relation, permissions, message_body FROM messages"
                                          " WHERE message_id = " + answerId);
        QCOMPARE(sent.front()[0], std::string("1"));
        QCOMPARE(sent.front()[1], std::string("897"));
        QVERIFY(QString::fromStdString(sent.front()[2]).contains(QStringLiteral("Here are the timings.")));
        logOff();

        // Ada reads it with its whole chain and replies.
        logOn("ada");
        reader = openReceived(QStringLiteral("RE: RE: Engine timings"));
        QVERIFY(reader);
        QCOMPARE(Child<QLineEdit>(reader, "senderLineEdit")->text(), QStringLiteral("User, Demo"));
        QCOMPARE(Child<QLineEdit>(reader, "replyToAllLineEdit")->text(), QStringLiteral("User, Demo; Chen, Wei"));
        for (const char* text : {"Here are the timings.", "Never mind, I found them.",
                                 "Could you check the engine timings?"})
            QVERIFY2(Chain(reader).contains(QLatin1String(text)), text);
        QTest::mouseClick(Child<QPushButton>(reader, "replyToPushButton"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = onlyEditor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("RE: RE: RE: Engine timings [127.0.0.1]"));
        QCOMPARE(Child<QLineEdit>(editor, "toLineEdit")->text(), QStringLiteral("User, Demo"));
        QVERIFY(Child<QLineEdit>(editor, "ccLineEdit")->text().isEmpty());
        // Below her answer, the chain it answers, read from the server.
        QVERIFY(Chain(editor).contains(QStringLiteral("Here are the timings.")));
        QVERIFY(Chain(editor).contains(QStringLiteral("Could you check the engine timings?")));
        logOff();

        // Chen sees only what he received, may not copy it, and answers to all.
        logOn("chen");
        reader = openReceived(QStringLiteral("RE: RE: Engine timings"));
        QVERIFY(reader);
        QVERIFY(Chain(reader).contains(QStringLiteral("Here are the timings.")));
        QVERIFY(!Chain(reader).contains(QStringLiteral("Never mind")));
        QCOMPARE(Child<QLineEdit>(reader, "replyToAllLineEdit")->text(),
                 QStringLiteral("User, Demo; Lovelace, Ada Augusta"));
        noRoadCopies(reader);
        QTest::mouseClick(Child<QPushButton>(reader, "replyToAllPushButton"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = onlyEditor();
        QVERIFY(editor);
        QCOMPARE(Child<QLineEdit>(editor, "toLineEdit")->text(), QStringLiteral("User, Demo"));
        QCOMPARE(Child<QLineEdit>(editor, "ccLineEdit")->text(), QStringLiteral("Lovelace, Ada Augusta"));
        const auto copies = m_server->query(
            "SELECT u.user_last_name, mu.message_user_field FROM message_users mu JOIN users u ON u.user_id ="
            " mu.message_user_user_id WHERE mu.message_user_message_id = "
            + std::to_string(editor->getMessage().message_id()) + " ORDER BY mu.rowid");
        QCOMPARE(copies.size(), std::size_t(2));
        QCOMPARE(copies[0], (std::vector<std::string>{"User", "0"}));
        QCOMPARE(copies[1], (std::vector<std::string>{"Lovelace", "1"}));
        logOff();
    }

private:
    static QString Chain(QWidget* reader) { return Child<TextReader>(reader, "messageChainTextReader")->toPlainText(); }

    void logOn(const char* name)
    {
        QVERIFY(m_console->logOnWithNamePassword(QLatin1String(name), QLatin1String(name), QStringLiteral("127.0.0.1"),
                                                 m_server->port(), QStringLiteral("UTC")));
    }

    void logOff()
    {
        closeMessageWindows();
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Child<QAction>(m_console, "logOffAction")->trigger();
        QVERIFY(driver.unexpected().isEmpty());
        QVERIFY(!m_console->isLoggedOn());
    }

    void closeMessageWindows()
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

    // The user's message browser, its root listed, and a second click on the
    // received message: the program's reader opens on it.
    MessageReaderView* openReceived(const QString& subject)
    {
        Child<QAction>(m_console, "messageBrowserAction")->trigger();
        const QList<MessageBrowserView*> browsers = Windows<MessageBrowserView>();
        if (browsers.size() != 1)
            return nullptr;
        MessageBrowserView* browser = browsers.front();
        Click(browser->sidePane(), browser->sidePane()->rootItem());
        QTreeWidgetItem* row = RowBySubject(browser->mainPane(), subject);
        if (row == nullptr)
            return nullptr;
        Click(browser->mainPane(), row, 1);
        Click(browser->mainPane(), row, 1);
        const QList<MessageReaderView*> readers = Windows<MessageReaderView>();
        return readers.size() == 1 ? readers.front() : nullptr;
    }

    static MessageEditorView* onlyEditor()
    {
        const QList<MessageEditorView*> editors = Windows<MessageEditorView>();
        return editors.size() == 1 ? editors.front() : nullptr;
    }

    // The message lacks the copy permission: the Copy action, the copy keys,
    // the context menu, a mouse sweep to drag from and the mouse selection
    // all leave the clipboard alone; the copy filter then hides the message.
    void noRoadCopies(MessageReaderView* reader)
    {
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText(Sentinel);
        if (clipboard->supportsSelection())
            clipboard->setText(Sentinel, QClipboard::Selection);
        auto* pane = Child<TextReader>(reader, "messageChainTextReader");
        QAction* copy = Child<QAction>(reader, "copyAction");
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
        QCOMPARE(clipboard->text(), Sentinel);
        if (clipboard->supportsSelection())
            QCOMPARE(clipboard->text(QClipboard::Selection), Sentinel);

        // With the copy filter the chain holds only what may be copied.
        Child<QCheckBox>(reader, "FilterContentsCopiedToClipboard")->setChecked(true);
        QVERIFY(copy->isEnabled());
        QVERIFY(!Chain(reader).contains(QStringLiteral("Here are the timings.")));
        pane->selectAll();
        copy->trigger();
        QVERIFY(!clipboard->text().contains(QStringLiteral("Here are the timings.")));
        Child<QCheckBox>(reader, "FilterContentsCopiedToClipboard")->setChecked(false);
        QVERIFY(Chain(reader).contains(QStringLiteral("Here are the timings.")));
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<standin::StandinServer> m_server;
    E2eConsoleFactory m_factory;
    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<E2eConsole> m_console;
};

QTEST_MAIN(MessageReaderEndToEndTest)
#include "messagereader_e2e_test.moc"
