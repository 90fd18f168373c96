// The keyrings and the key lists end to end: the whole client bus against the
// stand-in server on 127.0.0.1. The owner of a document or folder opens its
// keyring from the program's document browser, creates a key, ticks, saves,
// sets its conditions, sees a refused save kept, and deletes a key; the
// holder then finds the key in his or her list and opens it behind its
// passcode, into the program's own editor or a new browser.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "buscodes.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "cryptographer.h"
#include "datarole.h"
#include "dbid.h"
#include "e2econsole.h"
#include "e2epasscodes.h"
#include "documentbrowserview.h"
#include "documenteditorview.h"
#include "e2eclient.h"
#include "documentkeyringview.h"
#include "failurenotice.h"
#include "keysview.h"
#include "documentkeysview.h"
#include "folderkeyringview.h"
#include "folderkeysview.h"
#include "itemtype.h"
#include "keyringwizardfactory.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "metatypes.h"
#include "modaldriver.h"
#include "outofdatebar.h"
#include "passcodedialog.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedoverride.h"
#include "seed.h"
#include "spellchecker.h"
#include "standinserver.h"
#include "temporarysettings.h"

using e2e::TypePasscode;
using testing_support::ModalDriver;

namespace {

// The wizards of "Key and account wizards II", answering as the owner would.
class WizardDouble : public KeyringWizardFactory
{
public:
    bool createDocumentKeys(QWidget*, int documentId, const QString&,
                            const Finish<kvis::data::DocumentKey>& finish) const override
    {
        kvis::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(documentId);
        key.mutable_document_key_document()->set_document_name("Read me");
        *key.mutable_document_key_user() = holder;
        auto* sd = key.mutable_document_key_security_descriptor();
        sd->set_active((1 << 20) - 1);
        sd->set_permissions(1); // View
        sd->set_active_from("00:00:00");
        sd->set_active_to("00:00:00");
        sd->set_active_region("");
        sd->set_password("");
        sd->set_session_duration(0);
        sd->set_expiration_date("9999-12-31 00:00:00");
        return finishWith(finish, QList<kvis::data::DocumentKey>{key});
    }
    bool createFolderKeys(QWidget*, int folderId, const QString&,
                          const Finish<kvis::data::FolderKey>& finish) const override
    {
        kvis::data::FolderKey key;
        key.mutable_folder_key_folder()->set_folder_id(folderId);
        *key.mutable_folder_key_user() = holder;
        auto* sd = key.mutable_folder_key_security_descriptor();
        sd->set_active((1 << 20) - 1);
        sd->set_permissions(1);
        sd->set_active_from("00:00:00");
        sd->set_active_to("00:00:00");
        sd->set_active_region("");
        sd->set_password("");
        sd->set_session_duration(0);
        sd->set_expiration_date("9999-12-31 00:00:00");
        return finishWith(finish, QList<kvis::data::FolderKey>{key});
    }
    bool setActiveHours(QWidget*, const QString&, const QString&, ActiveHours& result) const override
    {
        result = {true, QTime(0, 0), QTime(23, 59), QStringLiteral("UTC")};
        return true;
    }
    bool setSessionDuration(QWidget*, const QString&, const QString&, SessionDuration& result) const override
    {
        result = {true, 2, 1};
        return true;
    }
    bool setExpirationDate(QWidget*, const QString&, const QString&, QDate& result) const override
    {
        result = QDate(2099, 12, 31);
        return true;
    }
    bool setPasscode(QWidget*, const QString&, const QString&, Passcode& result) const override
    {
        Cryptographer* cryptographer = ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
        result = {false, true, cryptographer->encodePassword(cryptographer->hashPassword("2468"))};
        return true;
    }

    kvis::data::User holder;
    // How often the owner pressed Finish, and what happens (the test's own
    // doing) while the wizard stays open after one that failed; without it
    // the owner cancels then.
    mutable int finishes = 0;
    mutable std::function<void()> whileOpenAgain;

private:
    template <class Key>
    bool finishWith(const Finish<Key>& finish, const QList<Key>& keys) const
    {
        for (;;) {
            ++finishes;
            if (finish(keys))
                return true;
            if (!whileOpenAgain)
                return false;
            const std::function<void()> step = std::exchange(whileOpenAgain, nullptr);
            step();
        }
    }
};

template <class T>
T* TopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

QAction* Action(QWidget* window, const char* name)
{
    auto* action = window->findChild<QAction*>(QLatin1String(name));
    if (!action)
        qFatal("no action %s", name);
    return action;
}

template <class T>
QList<T*> TopLevels()
{
    QList<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<T*>(widget); window && window->isVisible())
            found << window;
    return found;
}

// Selects the row of a browser pane with a click, as the user does.
void Click(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.size() != 1)
        qFatal("no single item %s", qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// The browser's own action as its menus show it (the panes have theirs).
QAction* Named(QWidget* window, const QString& text)
{
    for (QAction* action : window->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (action->text() == text)
            return action;
    qFatal("no action %s", qPrintable(text));
}

QTreeWidget* Pane(QWidget* window)
{
    return window->findChild<QTreeWidget*>();
}

// Clicks the tick box of a cell as the user does.
void ClickTick(QTreeWidget* tree, QTreeWidgetItem* item, int column)
{
    tree->scrollToItem(item);
    const QModelIndex index = tree->indexFromItem(item, column);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.state |= QStyle::State_Enabled;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

void PressSpace(QTreeWidget* tree, QTreeWidgetItem* item, int column)
{
    tree->scrollToItem(item);
    tree->setCurrentItem(item, column);
    tree->setFocus();
    QTest::keyClick(tree->viewport(), Qt::Key_Space);
}


} // namespace

class KeyViewsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(e2e::PrepareProcess(m_catalogue)); }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    static QString made() { return FailureNotice::changeMadeText(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // A Wednesday: the folder key below is off on Saturdays.
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-12-09 12:00:00");
        e2e::ForgetSession();
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();
        m_wizards.holder.set_user_id(std::stoi(
            m_server->query("SELECT user_id FROM users WHERE user_last_name = 'Hale'").front().front()));
        m_wizards.holder.set_user_last_name("Hale");
        m_wizards.holder.set_user_first_name("Brook");
        m_wizardsInUse.emplace(m_wizards);
        m_factoryInUse.emplace(m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        m_console = m_factory.created;
        QVERIFY(m_console);
    }

    void cleanup()
    {
        ModalDriver driver; // closing an editor with unsaved text asks
        // Picked first: deleting a window deletes the top-level children it owns.
        QList<QPointer<QWidget>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<KeyringView*>(widget) || qobject_cast<DocumentKeysView*>(widget)
                || qobject_cast<FolderKeysView*>(widget) || qobject_cast<DocumentBrowserView*>(widget)
                || qobject_cast<DocumentEditorView*>(widget))
                windows << widget;
        }
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        m_factoryInUse.reset();
        m_wizardsInUse.reset();
        m_server.reset();
        m_clock.reset();
        m_settings.reset();
    }

    // Each change of a document keyring under no answer, an unreadable
    // answer and a refusal: the keyring says what became of it, its rows are
    // the keys the server holds (an unsaved edit stays unsaved), and a new-key
    // wizard whose Finish failed stays open with its choices.
    void aKeyChangeSaysWhatBecameOfIt_data()
    {
        QTest::addColumn<QString>("keyring");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("made");
        const QString unknown = QStringLiteral("The server's answer could not be read; the change may have been made.");
        // After the time-out the rest of the operation sends nothing.
        const QString notReadAgain =
            QStringLiteral("The server did not answer, so the listing was not read again; it may be out of date.");
        const QString made = QStringLiteral("The server's answer could not be read, but the change was made.");
        const struct
        {
            const char* keyring;
            const char* operation;
            const char* refusal;
        } operations[] = {
            {"document", "new key", "The server did not create the document key."},
            {"document", "save key", "The server did not save the document key; your changes are kept."},
            {"document", "delete key", "The server did not delete the document key."},
            {"folder", "new key", "The server did not create the folder key."},
            {"folder", "save key", "The server did not save the folder key; your changes are kept."},
            {"folder", "delete key", "The server did not delete the folder key."},
        };
        for (const auto& row : operations) {
            const QString keyring = QString::fromLatin1(row.keyring);
            const QString name = QString::fromLatin1(row.operation);
            // After the time-out the re-read of the same operation fails at once.
            QTest::addRow("%s %s / no answer", row.keyring, row.operation)
                << keyring << name << "never" << unknown + QLatin1Char(' ') + notReadAgain << false;
            // The key read back shows the change made, and the notice says so.
            QTest::addRow("%s %s / wrong tag", row.keyring, row.operation)
                << keyring << name << "tag" << made << true;
            QTest::addRow("%s %s / (0, 0), unreadable", row.keyring, row.operation)
                << keyring << name << "unreadable" << made << true;
            QTest::addRow("%s %s / refused", row.keyring, row.operation)
                << keyring << name << "refused" << QString::fromUtf8(row.refusal) << false;
        }
        // The key is made, its answer never comes, and the keyring cannot read
        // it back before the time-out ends the operation: the next Finish
        // reads it first and goes on, without sending that insert again.
        for (const char* kind : {"document", "folder"})
            QTest::addRow("%s new key / 256 MiB announced", kind)
                << QString::fromLatin1(kind) << QStringLiteral("new key") << "announce"
                << unknown + QLatin1Char(' ') + notReadAgain << true;
    }

    void aKeyChangeSaysWhatBecameOfIt()
    {
        QFETCH(QString, keyring);
        QFETCH(QString, operation);
        QFETCH(QString, fault);
        QFETCH(QString, notice);
        QFETCH(bool, made);
        const bool folder = keyring == QLatin1String("folder");
        logOn("demo");
        const std::string table = folder ? "folder_keys" : "document_keys";
        const std::string objectColumn = folder ? "folder_key_folder_id" : "document_key_document_id";
        const std::string holderColumn = folder ? "folder_key_user_id" : "document_key_user_id";
        const std::string objectId =
            folder ? m_server->query("SELECT folder_id FROM folders WHERE folder_name = 'Letters'").front().front()
                   : m_server->query("SELECT document_id FROM documents WHERE document_name = 'Read me'").front().front();
        DocumentBrowserView* browser = openBrowser();
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        Click(browser->mainPane(), folder ? QStringLiteral("Letters") : QStringLiteral("Read me"));
        Named(browser, QStringLiteral("Open Keyring..."))->trigger();
        KeyringView* window = folder ? static_cast<KeyringView*>(TopLevel<FolderKeyringView>())
                                     : static_cast<KeyringView*>(TopLevel<DocumentKeyringView>());
        QVERIFY(window);
        QTreeWidget* pane = Pane(window);
        QCOMPARE(pane->topLevelItemCount(), 1); // chen's
        // The permissions of the keys the server holds for the object.
        const auto storedPermissions = [&] {
            QStringList permissions;
            for (const auto& row : m_server->query("SELECT permissions FROM " + table + " WHERE " + objectColumn
                                                   + " = " + objectId))
                permissions << QString::fromStdString(row.front());
            return permissions;
        };
        const QStringList permissionsBefore = storedPermissions();

        const int major = operation == QLatin1String("new key")    ? (folder ? 24 : 21)
                          : operation == QLatin1String("save key") ? (folder ? 55 : 52)
                                                                   : (folder ? 9 : 6);
        standin::FaultSwitches faults;
        if (fault == QLatin1String("refused")) {
            faults.refuseNextChangeOf = major;
        } else {
            faults.onlyForMajor = major;
            faults.neverAnswer = fault == QLatin1String("never");
            faults.wrongTag = fault == QLatin1String("tag");
            faults.unreadablePayload = fault == QLatin1String("unreadable");
            if (fault == QLatin1String("announce"))
                faults.announcedCodeLength = standin::FaultSwitches::CapCodeLength;
        }
        m_server->setFaults(faults);

        ModalDriver driver;
        QString noticeAtFirstFinish;
        m_wizards.finishes = 0;
        if (operation == QLatin1String("new key")) {
            // While the wizard stays open the server recovers, and the owner
            // presses Finish again with the same choices.
            m_wizards.whileOpenAgain = [&] {
                noticeAtFirstFinish = window->failureNotice()->text();
                m_server->clearFaults();
                // The owner's press on Finish ends the operation that timed out.
                MessageDispatcher::stopFailingFast();
            };
            Action(window, "newAction")->trigger();
            m_wizards.whileOpenAgain = nullptr;
            if (noticeAtFirstFinish.isEmpty())
                noticeAtFirstFinish = window->failureNotice()->text();
            QCOMPARE(noticeAtFirstFinish, notice);
            const bool retried = !made || fault == QLatin1String("announce");
            QCOMPARE(m_wizards.finishes, retried ? 2 : 1);
            // A key made at the first Finish counts as made at the second.
            if (made && retried)
                QCOMPARE(window->failureNotice()->text(), this->made());
        } else if (operation == QLatin1String("save key")) {
            window->show();
            Action(window, "viewPermissionsAction")->trigger();
            ClickTick(pane, pane->topLevelItem(0)->child(0)->child(1), 0);
            pane->setCurrentItem(pane->topLevelItem(0));
            Action(window, "saveAction")->trigger();
            QCOMPARE(window->failureNotice()->text(), notice);
            QCOMPARE(window->isModified(), !made);
            QCOMPARE(storedPermissions() != permissionsBefore, made);
        } else {
            pane->setCurrentItem(pane->topLevelItem(0));
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            Action(window, "deleteAction")->trigger();
            QCOMPARE(window->failureNotice()->text(), notice);
        }
        m_server->clearFaults();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));

        // The rows are the holders the server keeps keys for.
        QStringList shown;
        for (int row = 0; row < pane->topLevelItemCount(); ++row)
            shown << pane->topLevelItem(row)->text(0);
        shown.sort();
        QStringList stored;
        for (const auto& row : m_server->query("SELECT u.user_last_name || ', ' || u.user_first_name FROM " + table
                                               + " k JOIN users u ON u.user_id = k." + holderColumn + " WHERE k."
                                               + objectColumn + " = " + objectId))
            stored << QString::fromStdString(row.front());
        stored.sort();
        QCOMPARE(shown, stored);
    }

    // A key's delete made with its answer lost, and the keyring not read
    // back before the time-out ended the operation: the delete is held, and a
    // save of that key looks it up first, sends nothing, and says the key was
    // already deleted, not that the save was made.
    void aSaveAfterAHeldDeleteSaysTheKeyIsGone_data()
    {
        QTest::addColumn<QString>("keyring");
        QTest::newRow("document") << "document";
        QTest::newRow("folder") << "folder";
    }

    void aSaveAfterAHeldDeleteSaysTheKeyIsGone()
    {
        QFETCH(QString, keyring);
        const bool folder = keyring == QLatin1String("folder");
        logOn("demo");
        const KeyedRecord record = keyedRecord(folder);
        const std::string keys =
            "SELECT count(*) FROM " + record.table + " WHERE " + record.objectColumn + " = " + record.objectId;
        openKeyring(folder);
        KeyringView* window = folder ? static_cast<KeyringView*>(TopLevel<FolderKeyringView>())
                                     : static_cast<KeyringView*>(TopLevel<DocumentKeyringView>());
        QVERIFY(window);
        window->show();
        QTreeWidget* pane = Pane(window);
        QCOMPARE(pane->topLevelItemCount(), 1); // chen's
        QCOMPARE(m_server->query(keys).front().front(), std::string("1"));

        standin::FaultSwitches faults;
        faults.onlyForMajor = folder ? common::op::DELETE_FOLDER_KEY : common::op::DELETE_DOCUMENT_KEY;
        faults.announcedCodeLength = standin::FaultSwitches::CapCodeLength;
        m_server->setFaults(faults);
        ModalDriver driver;
        pane->setCurrentItem(pane->topLevelItem(0));
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        Action(window, "deleteAction")->trigger();
        m_server->clearFaults();
        MessageDispatcher::stopFailingFast();
        // Gone from the server; the keyring could not tell, and keeps the row.
        QCOMPARE(m_server->query(keys).front().front(), std::string("0"));
        QCOMPARE(pane->topLevelItemCount(), 1);

        Action(window, "viewPermissionsAction")->trigger();
        ClickTick(pane, pane->topLevelItem(0)->child(0)->child(1), 0);
        if (pane->topLevelItemCount() != 0) {
            pane->setCurrentItem(pane->topLevelItem(0));
            Action(window, "saveAction")->trigger();
        }
        QCOMPARE(window->failureNotice()->text(),
                 FailureNotice::alreadyDeletedText(folder ? RecordKind::FolderKey : RecordKind::DocumentKey));
        QCOMPARE(pane->topLevelItemCount(), 0);
        QCOMPARE(m_server->query(keys).front().front(), std::string("0"));
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
    }

    // The lists of keys a user holds: one that cannot be read says so and
    // shows no rows as if there were none; Refresh reads it again.
    void aKeyListingThatFailsSaysSo_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("neverAnswer");
        QTest::newRow("document keys / no answer") << "documentKeysAction" << 36 << true;
        QTest::newRow("document keys / wrong tag") << "documentKeysAction" << 36 << false;
        QTest::newRow("folder keys / no answer") << "folderKeysAction" << 39 << true;
        QTest::newRow("folder keys / wrong tag") << "folderKeysAction" << 39 << false;
    }

    void aKeyListingThatFailsSaysSo()
    {
        QFETCH(QString, window);
        QFETCH(int, major);
        QFETCH(bool, neverAnswer);
        logOn("chen");
        standin::FaultSwitches faults;
        faults.onlyForMajor = major;
        faults.neverAnswer = neverAnswer;
        faults.wrongTag = !neverAnswer;
        m_server->setFaults(faults);
        Action(m_console, qPrintable(window))->trigger();
        m_server->clearFaults();
        KeysView* keys = TopLevel<KeysView>();
        QVERIFY(keys);
        QCOMPARE(Pane(keys)->topLevelItemCount(), 0);
        QCOMPARE(keys->failureNotice()->text(),
                 QStringLiteral("The listing could not be read from the server; what is shown may be incomplete."));
        // Another user action: control is back in the event loop first, which
        // ends the failing fast that followed the time-out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Action(keys, "refreshAction")->trigger();
        QVERIFY(Pane(keys)->topLevelItemCount() > 0);
        QVERIFY(!keys->failureNotice()->isShown());
    }

    // A listing of keys that fails after one that worked: the pane keeps the
    // rows it knew, under the bar, whatever the user clicks, until a
    // listing is read again.
    void aKeyListingThatFailsKeepsItsRowsUnderTheBar_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("fault");
        for (const auto& [window, major] :
             {std::pair<const char*, int>{"documentKeysAction", 36}, {"folderKeysAction", 39}})
            for (standin::ReplyFault fault :
                 {standin::ReplyFault::NeverAnswer, standin::ReplyFault::WrongTag,
                  standin::ReplyFault::UnreadablePayload, standin::ReplyFault::RefusedEmpty})
                QTest::addRow("%s / %d", window, int(fault)) << QString::fromLatin1(window) << major << int(fault);
    }

    void aKeyListingThatFailsKeepsItsRowsUnderTheBar()
    {
        QFETCH(QString, window);
        QFETCH(int, major);
        QFETCH(int, fault);
        logOn("chen");
        Action(m_console, qPrintable(window))->trigger();
        KeysView* keys = TopLevel<KeysView>();
        QVERIFY(keys);
        QTreeWidget* pane = Pane(keys);
        const int rows = pane->topLevelItemCount();
        QVERIFY(rows > 0);
        QVERIFY(keys->outOfDateBar()->isHidden());

        m_server->setFaults(standin::FaultSwitches::Arm(static_cast<standin::ReplyFault>(fault), major, 1));
        Action(keys, "refreshAction")->trigger();
        m_server->clearFaults();
        QCOMPARE(pane->topLevelItemCount(), rows);
        QVERIFY(keys->outOfDateBar()->isOutOfDate());
        QVERIFY(!keys->outOfDateBar()->isHidden());
        QCOMPARE(keys->failureNotice()->text(),
                 QStringLiteral("The listing could not be read from the server; what is shown may be incomplete."));
        // A click in the pane takes the foot line, not the bar.
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!keys->outOfDateBar()->isHidden());
        QCOMPARE(pane->topLevelItemCount(), rows);

        MessageDispatcher::stopFailingFast();
        QTest::mouseClick(keys->outOfDateBar()->refreshButton(), Qt::LeftButton);
        QVERIFY(keys->outOfDateBar()->isHidden());
        QCOMPARE(pane->topLevelItemCount(), rows);
    }

    // A saved key whose answer was lost and whose keyring could not be read
    // back: the keyring keeps its rows under the bar, and closing it looks
    // the key up before asking anything, so the update is never sent twice.
    void aKeyUpdateOfUnknownOutcomeIsLookedUpBeforeClosing_data()
    {
        QTest::addColumn<QString>("keyring");
        QTest::addColumn<int>("onChange");
        QTest::addColumn<int>("onReread");
        using standin::ReplyFault;
        for (const char* keyring : {"document", "folder"}) {
            for (ReplyFault onChange : {ReplyFault::WrongTag, ReplyFault::UnreadablePayload, ReplyFault::CutHalfWay})
                for (ReplyFault onReread :
                     {ReplyFault::WrongTag, ReplyFault::UnreadablePayload, ReplyFault::RefusedEmpty})
                    QTest::addRow("%s / change %d / re-read %d", keyring, int(onChange), int(onReread))
                        << QString::fromLatin1(keyring) << int(onChange) << int(onReread);
            // Never run: after the time-out its read-back fails at once.
            QTest::addRow("%s / no answer", keyring)
                << QString::fromLatin1(keyring) << int(ReplyFault::NeverAnswer) << int(ReplyFault::None);
        }
    }

    void aKeyUpdateOfUnknownOutcomeIsLookedUpBeforeClosing()
    {
        QFETCH(QString, keyring);
        QFETCH(int, onChange);
        QFETCH(int, onReread);
        const bool folder = keyring == QLatin1String("folder");
        const bool madeFirst = onReread != int(standin::ReplyFault::None);
        logOn("demo");
        const KeyedRecord record = keyedRecord(folder);
        const std::string& table = record.table;
        const std::string& objectColumn = record.objectColumn;
        const std::string& objectId = record.objectId;
        const auto storedPermissions = [&] {
            return m_server->query("SELECT permissions FROM " + table + " WHERE " + objectColumn + " = " + objectId)
                .front()
                .front();
        };
        const std::string before = storedPermissions();
        openKeyring(folder);
        QPointer<KeyringView> window = folder ? static_cast<KeyringView*>(TopLevel<FolderKeyringView>())
                                              : static_cast<KeyringView*>(TopLevel<DocumentKeyringView>());
        QVERIFY(window);
        QTreeWidget* pane = Pane(window);
        QCOMPARE(pane->topLevelItemCount(), 1);
        window->show();
        Action(window, "viewPermissionsAction")->trigger();
        ClickTick(pane, pane->topLevelItem(0)->child(0)->child(1), 0);
        pane->setCurrentItem(pane->topLevelItem(0));

        m_server->setFaults(
            standin::FaultSwitches::Arm(static_cast<standin::ReplyFault>(onChange), folder ? 55 : 52, 1));
        if (madeFirst)
            m_server->queueFaults(
                standin::FaultSwitches::Arm(static_cast<standin::ReplyFault>(onReread), folder ? 39 : 36, 1));
        Action(window, "saveAction")->trigger();
        // Read back and failed, or, after a time-out, not read back at all.
        QCOMPARE(window->failureNotice()->text(),
                 madeFirst ? QStringLiteral("The server's answer could not be read; the change may have been made. "
                                            "The listing could not be read again from the server; it may be out of "
                                            "date.")
                           : QStringLiteral("The server's answer could not be read; the change may have been made. "
                                            "The server did not answer, so the listing was not read again; it may be "
                                            "out of date."));
        QVERIFY(window->isModified());
        QCOMPARE(pane->topLevelItemCount(), 1);
        QVERIFY(!window->outOfDateBar()->isHidden());
        QCOMPARE(storedPermissions() != before, madeFirst);
        m_server->clearFaults();

        // Closed as the user closes it: a key made asks nothing; one not made
        // is asked about, and saved once.
        MessageDispatcher::stopFailingFast();
        ModalDriver driver;
        if (!madeFirst)
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); });
        window->close();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QVERIFY(!window || !window->isVisible());
        QVERIFY(storedPermissions() != before);
        if (window && madeFirst)
            QCOMPARE(window->failureNotice()->text(), made());
    }

    // A key delete or a new key whose answer was lost, and whose keyring
    // could not be read back: asked for again, it is looked up first, so the
    // server holds the change once and the window calls made only what is.
    void aKeyDeleteOrInsertAskedForAgainIsLookedUpFirst_data()
    {
        QTest::addColumn<QString>("keyring");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("onChange");
        QTest::addColumn<int>("onReread");
        using standin::ReplyFault;
        for (const char* keyring : {"document", "folder"}) {
            for (const char* operation : {"delete key", "new key"}) {
                for (ReplyFault onChange :
                     {ReplyFault::WrongTag, ReplyFault::UnreadablePayload, ReplyFault::CutHalfWay})
                    for (ReplyFault onReread :
                         {ReplyFault::None, ReplyFault::WrongTag, ReplyFault::UnreadablePayload,
                          ReplyFault::RefusedEmpty})
                        QTest::addRow("%s %s / change %d / re-read %d", keyring, operation, int(onChange),
                                      int(onReread))
                            << QString::fromLatin1(keyring) << QString::fromLatin1(operation) << int(onChange)
                            << int(onReread);
                // Never run: after the time-out its read-back fails at once.
                // Refused by the server itself: not made, nothing to read.
                for (ReplyFault onChange : {ReplyFault::NeverAnswer, ReplyFault::RefusedEmpty})
                    QTest::addRow("%s %s / change %d", keyring, operation, int(onChange))
                        << QString::fromLatin1(keyring) << QString::fromLatin1(operation) << int(onChange)
                        << int(ReplyFault::None);
            }
        }
    }

    void aKeyDeleteOrInsertAskedForAgainIsLookedUpFirst()
    {
        QFETCH(QString, keyring);
        QFETCH(QString, operation);
        QFETCH(int, onChange);
        QFETCH(int, onReread);
        using standin::ReplyFault;
        const bool folder = keyring == QLatin1String("folder");
        const bool deletion = operation == QLatin1String("delete key");
        const bool madeFirst = onChange != int(ReplyFault::NeverAnswer) && onChange != int(ReplyFault::RefusedEmpty);
        const bool rereadFails = onReread != int(ReplyFault::None) || onChange == int(ReplyFault::NeverAnswer);
        logOn("demo");
        const KeyedRecord record = keyedRecord(folder);
        const std::string& table = record.table;
        const std::string& objectColumn = record.objectColumn;
        const std::string& objectId = record.objectId;
        const auto storedKeys = [&] {
            return m_server->query("SELECT 1 FROM " + table + " WHERE " + objectColumn + " = " + objectId).size();
        };
        const std::size_t keysBefore = storedKeys();
        openKeyring(folder);
        KeyringView* window = folder ? static_cast<KeyringView*>(TopLevel<FolderKeyringView>())
                                     : static_cast<KeyringView*>(TopLevel<DocumentKeyringView>());
        QVERIFY(window);
        QTreeWidget* pane = Pane(window);
        QCOMPARE(pane->topLevelItemCount(), 1);

        const int major = deletion ? (folder ? 9 : 6) : (folder ? 24 : 21);
        ModalDriver driver;
        const auto ask = [&] {
            if (deletion) {
                pane->setCurrentItem(pane->topLevelItem(0));
                driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
                Action(window, "deleteAction")->trigger();
            } else {
                // The wizard is left after its one Finish, as the owner
                // cancels it once it stays open.
                Action(window, "newAction")->trigger();
            }
        };
        m_server->clearReceivedRequests();
        m_server->setFaults(standin::FaultSwitches::Arm(ReplyFault(onChange), major, 1));
        if (onReread != int(ReplyFault::None))
            m_server->queueFaults(standin::FaultSwitches::Arm(ReplyFault(onReread), folder ? 39 : 36, 1));
        ask();
        m_server->clearFaults();
        const QString said = window->failureNotice()->text();
        if (onChange == int(ReplyFault::RefusedEmpty))
            QVERIFY2(!said.startsWith(QStringLiteral("The server's answer")), qPrintable(said));
        else if (rereadFails)
            QVERIFY(!window->outOfDateBar()->isHidden());
        else
            QCOMPARE(said, made());

        // Asked for again, as the owner does, while the keyring shows the
        // change not made.
        const bool shownMade = deletion ? pane->topLevelItemCount() == 0 : pane->topLevelItemCount() == 2;
        QCOMPARE(shownMade, madeFirst && !rereadFails);
        if (!shownMade) {
            MessageDispatcher::stopFailingFast();
            ask();
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);

        int sent = 0;
        for (const auto& request : m_server->receivedRequests())
            sent += request.header.majorOpcode == major ? 1 : 0;
        QCOMPARE(sent, madeFirst ? 1 : 2);
        QCOMPARE(storedKeys(), deletion ? keysBefore - 1 : keysBefore + 1);
        QCOMPARE(std::size_t(pane->topLevelItemCount()), storedKeys());
        if (madeFirst)
            QCOMPARE(window->failureNotice()->text(), made());
        else
            QVERIFY(window->failureNotice()->text() != made());
    }

    void documentKeyFromOwnerToHolder()
    {
        logOn("demo");
        const std::string welcome =
            m_server->query("SELECT document_id FROM documents WHERE document_name = 'Read me'").front().front();

        // The document picked in the browser, then its keyring action.
        DocumentBrowserView* browser = openBrowser();
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        Click(browser->mainPane(), QStringLiteral("Read me"));
        Named(browser, QStringLiteral("Open Keyring..."))->trigger();
        DocumentKeyringView* keyring = TopLevel<DocumentKeyringView>();
        QVERIFY(keyring);
        QCOMPARE(keyring->windowTitle(), QStringLiteral("Read me Document Keyring [127.0.0.1]"));
        QTreeWidget* pane = Pane(keyring);
        QCOMPARE(pane->topLevelItemCount(), 1); // chen's
        QCOMPARE(pane->topLevelItem(0)->text(3), QStringLiteral("08:00 AM - 05:30 PM"));

        // A new key for brook.
        Action(keyring, "newAction")->trigger();
        QCOMPARE(pane->topLevelItemCount(), 2);
        QTreeWidgetItem* brook = pane->topLevelItem(1);
        QCOMPARE(brook->text(0), QStringLiteral("Hale, Brook"));
        QVERIFY(!keyring->isModified());

        // Update by the mouse, Print by the keyboard, then Save.
        keyring->show();
        Action(keyring, "viewPermissionsAction")->trigger();
        ClickTick(pane, brook->child(0)->child(1), 0);
        PressSpace(pane, brook->child(0)->child(6), 0);
        QVERIFY(keyring->isModified());
        pane->setCurrentItem(brook);
        Action(keyring, "saveAction")->trigger();
        QVERIFY(!keyring->isModified());
        QCOMPARE(keyPermissions(welcome), QStringLiteral("2051")); // View, Update, Print

        // Hours, duration, expiration and passcode, each saved at once.
        for (const char* action : {"setActiveHoursAction", "setSessionDurationAction", "setExpirationDateAction",
                                   "setPasscodeAction"})
            Action(keyring, action)->trigger();
        const auto stored = m_server->query(
            "SELECT active_from, active_to, active_region, session_duration, expiration_date, length(password)"
            " FROM document_keys WHERE document_key_user_id = " + std::to_string(m_wizards.holder.user_id()));
        QCOMPARE(stored.front(), (std::vector<std::string>{"00:00:00", "23:59:00", "UTC", "7200",
                                                          "2099-12-31 00:00:00", stored.front()[5]}));
        QVERIFY(std::stoi(stored.front()[5]) > 0);
        QCOMPARE(brook->text(5), QStringLiteral("2 hours"));

        // Chen's key goes once the server confirms.
        ModalDriver driver;
        pane->setCurrentItem(pane->topLevelItem(0));
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        Action(keyring, "deleteAction")->trigger();
        QCOMPARE(pane->topLevelItemCount(), 1);
        QVERIFY(m_server->query("SELECT 1 FROM document_keys WHERE document_key_document_id = " + welcome
                                + " AND document_key_user_id <> " + std::to_string(m_wizards.holder.user_id()))
                    .empty());
        brook = pane->topLevelItem(0);

        // A refused save keeps the key modified, says so, and the close
        // question keeps the window.
        standin::FaultSwitches faults;
        faults.refuseNextChangeOf = 52;
        m_server->setFaults(faults);
        ClickTick(pane, brook->child(0)->child(7), 0); // Search
        Action(keyring, "saveAllAction")->trigger();
        QVERIFY(keyring->isModified());
        QCOMPARE(keyring->failureNotice()->text(),
                 QStringLiteral("The server did not save the document key; your changes are kept."));
        m_server->setFaults(faults);
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); });
        QVERIFY(!keyring->close());
        QCOMPARE(driver.pending(), 0);
        QVERIFY(keyring->isModified());

        Action(keyring, "revertAllAction")->trigger();
        QVERIFY(keyring->close());

        // Brook finds the key and opens it behind its passcode.
        logOff(driver);
        logOn("brook");
        Action(m_console, "documentKeysAction")->trigger();
        DocumentKeysView* keys = TopLevel<DocumentKeysView>();
        QVERIFY(keys);
        QCOMPARE(keys->windowTitle(), QStringLiteral("My Document Keyring [127.0.0.1]"));
        QTreeWidget* list = Pane(keys);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(1) == QStringLiteral("Read me"))
                row = list->topLevelItem(i);
        }
        QVERIFY(row);
        QCOMPARE(row->text(0), QStringLiteral("User, Demo"));
        list->setCurrentItem(row);
        driver.answer<PasscodeDialog>([](PasscodeDialog* keypad) {
            TypePasscode(keypad, QStringLiteral("2468"));
        });
        Action(keys, "openDocumentAction")->trigger();
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        // The program's editor of that document, under the key's conditions.
        QCOMPARE(TopLevels<DocumentEditorView>().size(), 1);
        DocumentEditorView* editor = TopLevels<DocumentEditorView>().first();
        QCOMPARE(editor->getDocument()->document_id(), std::stoi(welcome));
        const auto& granted = editor->getDocument()->document_security_descriptor();
        QCOMPARE(granted.permissions(), 2051);
        QCOMPARE(granted.session_duration(), 7200);
        QVERIFY(!editor->editor()->isReadOnly()); // Update is granted
        QVERIFY(!editor->optionsAction()->isEnabled()); // not the owner
    }

    void folderKeyFromOwnerToHolder()
    {
        logOn("demo");
        const std::string reports =
            m_server->query("SELECT folder_id FROM folders WHERE folder_name = 'Letters'").front().front();
        DocumentBrowserView* browser = openBrowser();
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        Click(browser->mainPane(), QStringLiteral("Letters"));
        Named(browser, QStringLiteral("Open Keyring..."))->trigger();
        FolderKeyringView* keyring = TopLevel<FolderKeyringView>();
        QVERIFY(keyring);
        QTreeWidget* pane = Pane(keyring);
        QCOMPARE(pane->topLevelItemCount(), 1); // chen's

        Action(keyring, "newAction")->trigger();
        QCOMPARE(pane->topLevelItemCount(), 2);
        // Sorted by name when the keyring opens; new keys come at the end.
        QTreeWidgetItem* brook = pane->topLevelItem(1);
        QCOMPARE(brook->text(0), QStringLiteral("Hale, Brook"));
        keyring->show();
        Action(keyring, "viewPermissionsAction")->trigger();
        ClickTick(pane, brook->child(0)->child(1), 0); // Search
        PressSpace(pane, brook->child(1)->child(5), 1); // Saturday off
        QVERIFY(keyring->isModified());
        Action(keyring, "saveAllAction")->trigger();
        QVERIFY(!keyring->isModified());
        pane->setCurrentItem(brook);
        for (const char* action : {"setActiveHoursAction", "setSessionDurationAction", "setExpirationDateAction",
                                   "setPasscodeAction"})
            Action(keyring, action)->trigger();
        const auto stored = m_server->query(
            "SELECT permissions, active, session_duration, expiration_date FROM folder_keys"
            " WHERE folder_key_user_id = " + std::to_string(m_wizards.holder.user_id()));
        QCOMPARE(stored.front()[0], std::string("65"));
        QCOMPARE(std::stoi(stored.front()[1]) & (1 << 19), 0);
        QCOMPARE(stored.front()[2], std::string("7200"));
        QCOMPARE(stored.front()[3], std::string("2099-12-31 00:00:00"));

        standin::FaultSwitches faults;
        faults.refuseNextChangeOf = 55;
        m_server->setFaults(faults);
        PressSpace(pane, brook->child(0)->child(0), 0); // View off
        Action(keyring, "saveAction")->trigger();
        QVERIFY(keyring->isModified());
        Action(keyring, "revertAction")->trigger();
        QVERIFY(!keyring->isModified());
        QVERIFY(keyring->close());

        ModalDriver driver;
        logOff(driver);
        logOn("brook");
        Action(m_console, "folderKeysAction")->trigger();
        FolderKeysView* keys = TopLevel<FolderKeysView>();
        QVERIFY(keys);
        QTreeWidget* list = Pane(keys);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(1) == QStringLiteral("Letters"))
                row = list->topLevelItem(i);
        }
        QVERIFY(row);
        list->setCurrentItem(row->child(2)->child(0)); // January
        // Asked by the key list, then again by the browser opening the key.
        for (int ask = 0; ask < 2; ++ask)
            driver.answer<PasscodeDialog>([](PasscodeDialog* keypad) {
                TypePasscode(keypad, QStringLiteral("2468"));
            });
        const int browsers = TopLevels<DocumentBrowserView>().size();
        Action(keys, "openFolderAction")->trigger();
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        // A new browser of its own, open on the key's folder.
        QCOMPARE(TopLevels<DocumentBrowserView>().size(), browsers + 1);
        DocumentBrowserView* opened = TopLevels<DocumentBrowserView>().last();
        QListWidgetItem* shortcut = opened->sidePane()->getSelectedListWidgetItemType(FolderKeyItem);
        QVERIFY(shortcut);
        QCOMPARE(shortcut->data(FolderKeyDataRole).value<kvis::data::FolderKey>().folder_key_folder().folder_id(),
                 std::stoi(reports));
    }

private:
    DocumentBrowserView* openBrowser() { return e2e::OpenBrowser(m_console); }

    // Letters (a folder) or Read me (a document), each with one key, and
    // where the stand-in keeps its keys.
    struct KeyedRecord
    {
        std::string table;
        std::string objectColumn;
        std::string objectId;
    };
    KeyedRecord keyedRecord(bool folder) const
    {
        if (folder)
            return {"folder_keys", "folder_key_folder_id",
                    m_server->query("SELECT folder_id FROM folders WHERE folder_name = 'Letters'").front().front()};
        return {"document_keys", "document_key_document_id",
                m_server->query("SELECT document_id FROM documents WHERE document_name = 'Read me'").front().front()};
    }

    // Opens that record's keyring from the browser, as the owner does.
    void openKeyring(bool folder)
    {
        DocumentBrowserView* browser = openBrowser();
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        Click(browser->mainPane(), folder ? QStringLiteral("Letters") : QStringLiteral("Read me"));
        Named(browser, QStringLiteral("Open Keyring..."))->trigger();
    }

    void logOn(const char* name)
    {
        QVERIFY(m_console->logOnWithNamePassword(QString::fromLatin1(name), QString::fromLatin1(name),
                                                 QStringLiteral("127.0.0.1"), m_server->port(),
                                                 QStringLiteral("UTC")));
        QVERIFY(m_console->isLoggedOn());
    }

    void logOff(ModalDriver& driver)
    {
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Action(m_console, "logOffAction")->trigger();
        QVERIFY(!m_console->isLoggedOn());
    }

    QString keyPermissions(const std::string& documentId) const
    {
        return QString::fromStdString(
            m_server->query("SELECT permissions FROM document_keys WHERE document_key_document_id = " + documentId
                            + " AND document_key_user_id = " + std::to_string(m_wizards.holder.user_id()))
                .front()
                .front());
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<standin::StandinServer> m_server;
    int m_demoId = 0;
    WizardDouble m_wizards;
    std::optional<testing_support::ScopedOverride<KeyringWizardFactory>> m_wizardsInUse;
    E2eConsoleFactory m_factory;
    std::optional<testing_support::ScopedOverride<ConsoleWindowFactory>> m_factoryInUse;
    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<E2eConsole> m_console;
};

QTEST_MAIN(KeyViewsEndToEndTest)
#include "keyviews_e2e_test.moc"
