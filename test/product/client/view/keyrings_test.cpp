// The document and folder keyring windows on a scripted bus: what each
// operation sends, what the replies do to the rows, refusals, and the close
// question.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "answeringexchange.h"
#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "documentkeyringpanetreewidget.h"
#include "documentkeyringview.h"
#include "failurenotice.h"
#include "folderkeyringpanetreewidget.h"
#include "folderkeyringview.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "keyfixtures.h"
#include "keyringtree.h"
#include "keyringwizardfactory.h"
#include "metatypes.h"
#include "modaldriver.h"
#include "scopedoverride.h"
#include "scopedtimezone.h"
#include "selectdocumentkeyreply3.pb.h"
#include "temporarysettings.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"

using keyfixtures::DocumentKey;
using keyfixtures::FolderKey;
using testing_support::ModalDriver;

namespace {

// One deliverRequest emission as recorded: the major and minor codes and the serialized request.
struct Sent
{
    int major;
    int minor;
    std::string payload;
};

// The bus as the keyring sees it: every request is answered at once, as the
// server component answers, with a change made (return code 1) or refused
// (error pair (0, 0), return code 0).
class ScriptedBus
{
public:
    // The lambda captures the bus, so the bus must not be destroyed while the window can still
    // emit. receiveReply is called inside the emission, so each reply is handled before the call
    // that sent the request returns.
    explicit ScriptedBus(AbstractMainWindow* window) : m_window(window)
    {
        QObject::connect(window, &AbstractMainWindow::deliverRequest, window,
                         [this](int major, int minor, const std::string& request) {
                             sent.push_back({major, minor, request});
                             kvis::data::UpdateDocumentKeyReply reply; // the status shape of all changes
                             // loseNext is checked before refuseNext and returns without clearing
                             // it, so a refusal set together with a loss applies to the next
                             // request.
                             if (loseNext) {
                                 // An answer that came but cannot be read.
                                 loseNext = false;
                                 m_window->receiveReply(major, minor, request, 0, 0, std::string("\xff\xff"));
                                 return;
                             }
                             // Both flags are one-shot. Every reply uses the
                             // UpdateDocumentKeyReply layout except for major 21.
                             reply.set_return_code(refuseNext ? 0 : 1);
                             if (refuseNext)
                                 reply.mutable_sql_diag_rec()->set_sqlc(83906754);
                             refuseNext = false;
                             std::string bytes;
                             reply.SerializeToString(&bytes);
                             // For major 21 the same return code and diagnostic record are
                             // re-encoded as an InsertDocumentKeyReply, replacing the bytes built
                             // above.
                             if (major == 21) {
                                 kvis::data::InsertDocumentKeyReply insert;
                                 insert.set_return_code(reply.return_code());
                                 *insert.mutable_sql_diag_rec() = reply.sql_diag_rec();
                                 insert.SerializeToString(&bytes);
                             }
                             // The error pair passed is always (0, 0); only the return code tells
                             // a change from a refusal.
                             m_window->receiveReply(major, minor, request, 0, 0, bytes);
                         });
    }

    // Public so tests read the requests and set the flags directly.
    std::vector<Sent> sent;
    bool refuseNext = false;
    bool loseNext = false;

private:
    AbstractMainWindow* m_window;
};

// The wizards answer what the test put in.
class WizardDouble : public KeyringWizardFactory
{
public:
    // Finish is clicked up to `finishes` times, until it closes the wizard;
    // `beforeFinish` runs before each.
    bool createDocumentKeys(QWidget*, int, const QString&,
                            const Finish<kvis::data::DocumentKey>& finish) const override
    {
        bool closed = false;
        // With finishes 2, a first finish that returns false is followed by a second; a true
        // result ends the loop and is returned. With finishes 0, finish is never called and false
        // is returned.
        for (int click = 0; click < finishes && !closed; ++click) {
            if (beforeFinish)
                beforeFinish(click);
            closed = finish(newDocumentKeys);
        }
        return closed;
    }
    bool setActiveHours(QWidget*, const QString&, const QString&, ActiveHours& result) const override
    {
        // Each Set wizard copies the value the test placed in the field and always reports
        // acceptance, so the keyring goes on with it.
        result = hours;
        return true;
    }
    bool setSessionDuration(QWidget*, const QString&, const QString&, SessionDuration& result) const override
    {
        result = duration;
        return true;
    }
    bool setExpirationDate(QWidget*, const QString&, const QString&, QDate& result) const override
    {
        result = date;
        return true;
    }
    bool setPasscode(QWidget*, const QString&, const QString&, Passcode& result) const override
    {
        result = passcode;
        return true;
    }
    bool setRevision(QWidget*, const QString&, const QString&, int, Revision& result) const override
    {
        result = revision;
        return true;
    }

    // The keys handed to every finish call; finishes and beforeFinish control how many Finish
    // clicks happen and what runs before each.
    QList<kvis::data::DocumentKey> newDocumentKeys;
    int finishes = 1;
    std::function<void(int click)> beforeFinish;
    ActiveHours hours;
    SessionDuration duration;
    QDate date;
    Passcode passcode;
    Revision revision;
};

// The parse result is not checked; the payload is read as an UpdateDocumentKeyRequest and its key
// returned.
kvis::data::DocumentKey SentDocumentKey(const Sent& sent)
{
    kvis::data::UpdateDocumentKeyRequest update;
    update.ParseFromString(sent.payload);
    return update.document_key();
}

// Separators become empty strings so the expected lists show where they fall.
QStringList Names(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* action : actions)
        names << (action->isSeparator() ? QString() : action->objectName());
    return names;
}

// The actions of the menu bar's menu at `index`, separators as "".
QStringList MenuNames(QMainWindow* window, int index)
{
    // The menu bar action at index must exist and carry a menu, or this dereferences null or fails
    // the bounds check.
    return Names(window->menuBar()->actions().at(index)->menu()->actions());
}

QTreeWidget* Pane(QWidget* window)
{
    return window->findChild<QTreeWidget*>();
}

// Flips the item's check state in the given column; the tree argument is unused.
void Tick(QTreeWidget* /*tree*/, QTreeWidgetItem* item, int column)
{
    item->setCheckState(column, item->checkState(column) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace

class KeyringsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(keyfixtures::InstallEnglishCatalogue()); }

    // m_wizards is reset to its defaults (one finish, no beforeFinish, empty values) before the
    // override is made on it, so no answer carries over from an earlier test.
    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_wizards = WizardDouble();
        m_wizardsInUse.emplace(m_wizards);
    }

    // The override is dropped before the settings, the reverse of init.
    void cleanup()
    {
        m_wizardsInUse.reset();
        m_settings.reset();
    }

    void menusAndTexts()
    {
        // The caption is the document name followed by "Document Keyring".
        DocumentKeyringView keyring(7, QStringLiteral("Welcome"), nullptr);
        QCOMPARE(keyring.windowTitle(), QStringLiteral("Welcome Document Keyring"));
        auto* saveAll = keyring.findChild<QAction*>(QStringLiteral("saveAllAction"));
        QCOMPARE(saveAll->text(), QStringLiteral("Select All"));
        QCOMPARE(saveAll->statusTip(), QStringLiteral("Save all changes."));
        // No catalogue key shows as a text.
        const struct
        {
            const char* action;
            const char* text;
            const char* statusTip;
        } shown[] = {
            {"revertAction", "Revert", "Discard the changes of the current key."},
            {"revertAllAction", "Revert All", "Discard changes."},
            {"deleteAction", "Delete", "Delete the currently selection."},
        };
        // Each listed action's text and status tip must equal the English wording exactly.
        for (const auto& each : shown) {
            auto* action = keyring.findChild<QAction*>(QLatin1String(each.action));
            QCOMPARE(action->text(), QLatin1String(each.text));
            QCOMPARE(action->statusTip(), QLatin1String(each.statusTip));
        }
        // Menus are compared by position: 0, 1 and 2 are checked action by action and 3 only for
        // being hidden.
        QCOMPARE(MenuNames(&keyring, 0), QStringList({"newAction", "", "revertAction", "revertAllAction", "",
                                                      "saveAction", "saveAllAction", "", "closeAction"}));
        QCOMPARE(MenuNames(&keyring, 1),
                 QStringList({"setRevisionAction", "setActiveHoursAction", "setSessionDurationAction",
                              "setExpirationDateAction", "setPasscodeAction", "", "deleteAction"}));
        QCOMPARE(MenuNames(&keyring, 2),
                 QStringList({"viewMonthsAction", "viewDaysAction", "", "viewPermissionsAction"}));
        QVERIFY(!keyring.menuBar()->actions().at(3)->isVisible()); // Tools
        // The toolbar holds the menus' actions except revert, revert all and close.
        QCOMPARE(Names(keyring.findChild<QToolBar*>()->actions()),
                 QStringList({"newAction", "", "saveAction", "saveAllAction", "", "setRevisionAction",
                              "setActiveHoursAction", "setSessionDurationAction", "setExpirationDateAction",
                              "setPasscodeAction", "", "deleteAction", "", "viewMonthsAction", "viewDaysAction",
                              "viewPermissionsAction"}));

        FolderKeyringView folders(9, QStringLiteral("Reports"), nullptr);
        // The folder keyring has no revision action, so its menu 1 starts with the active hours
        // action, and its pane has 6 columns.
        QVERIFY(folders.findChild<QAction*>(QStringLiteral("setRevisionAction")) == nullptr);
        QCOMPARE(MenuNames(&folders, 1), QStringList({"setActiveHoursAction", "setSessionDurationAction",
                                                      "setExpirationDateAction", "setPasscodeAction", "",
                                                      "deleteAction"}));
        QCOMPARE(Pane(&folders)->columnCount(), 6);
    }

    // What each Set operation sends; the row shows it once the reply comes.
    void setOperations_data()
    {
        // operation picks the wizard answer; sends says whether one request is expected; field
        // names what to check; value holds the expected parts split at '|'.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Hours on with equal bounds at 09:00 must send nothing, while hours off sends 00:00 to
        // 00:00 with an empty region.
        QTest::newRow("hours 09:00 to 09:00") << "hours09" << false << "" << "";
        QTest::newRow("hours unrestricted") << "hoursOff" << true << "hours" << "00:00:00|00:00:00|";
        QTest::newRow("hours 08:00 to 17:30") << "hoursOn" << true << "hours" << "08:00:00|17:30:00|Europe/Paris";
        // The third duration field chooses the unit: 90 with 0 gives 90 x 60 = 5400 seconds, shown
        // "90 minutes"; 2 with 1 gives 2 x 3600 = 7200, shown "2 hours".
        QTest::newRow("90 minutes") << "minutes90" << true << "duration" << "5400|90 minutes";
        QTest::newRow("2 hours") << "hours2" << true << "duration" << "7200|2 hours";
        // An empty revision is stored as 9999-12-31 00:00:00 and leaves column 2 empty.
        QTest::newRow("current revision") << "revisionCurrent" << true << "revision" << "9999-12-31 00:00:00|";
        QTest::newRow("passcode") << "passcode" << true << "password" << "ENCODED";
        // This answer differs from the passcode row only in its second field and must send
        // nothing.
        QTest::newRow("passcodes differ") << "passcodeInvalid" << false << "" << "";
    }

    void setOperations()
    {
        QFETCH(QString, operation);
        QFETCH(bool, sends);
        QFETCH(QString, field);
        QFETCH(QString, value);
        // UTC is pinned so the texts compared do not depend on the machine's zone.
        testing_support::ScopedTimeZone zone("UTC");
        DocumentKeyringView keyring(7, QStringLiteral("Welcome"), nullptr);
        ScriptedBus bus(&keyring);
        kvis::data::DocumentKey key = DocumentKey(7, 3, "Chen", "Wei");
        // A dated revision makes the current-revision answer a real change.
        key.set_document_key_document_revision("2026-01-02 03:04:05");
        emit keyring.addDocumentKey(key);
        QTreeWidget* pane = Pane(&keyring);
        pane->setCurrentItem(pane->topLevelItem(0)->child(1)->child(2)); // Wednesday

        if (operation == "hours09") {
            m_wizards.hours = {true, QTime(9, 0), QTime(9, 0), QStringLiteral("Europe/Paris")};
            keyring.setActiveHours();
        } else if (operation == "hoursOff") {
            m_wizards.hours = {false, {}, {}, {}};
            keyring.setActiveHours();
        } else if (operation == "hoursOn") {
            m_wizards.hours = {true, QTime(8, 0), QTime(17, 30), QStringLiteral("Europe/Paris")};
            keyring.setActiveHours();
        } else if (operation == "minutes90") {
            m_wizards.duration = {true, 90, 0};
            keyring.setSessionDuration();
        } else if (operation == "hours2") {
            m_wizards.duration = {true, 2, 1};
            keyring.setSessionDuration();
        } else if (operation == "revisionCurrent") {
            m_wizards.revision = {true, ""};
            keyring.setRevision();
        } else if (operation == "passcode") {
            m_wizards.passcode = {false, true, "ENCODED"};
            keyring.setPasscode();
        } else if (operation == "passcodeInvalid") {
            m_wizards.passcode = {false, false, "ENCODED"};
            keyring.setPasscode();
        }

        if (!sends) {
            QVERIFY(bus.sent.empty());
            return;
        }
        QCOMPARE(bus.sent.size(), std::size_t(1));
        // Exactly one request goes out, with major 52.
        QCOMPARE(bus.sent[0].major, 52);
        // The update carries the ids and the changed fields only; the server
        // keeps the others, which is what the key then holds.
        const kvis::data::DocumentKey update = SentDocumentKey(bus.sent[0]);
        QCOMPARE(update.document_key_document().document_id(), 7);
        QCOMPARE(update.document_key_user().user_id(), 3);
        QVERIFY(!update.document_key_document().has_document_name());
        QVERIFY(!update.has_document_key_owner());
        kvis::data::DocumentKey sent = key;
        // MergeFrom overwrites only the fields the update carries, so the other fields keep the
        // original key's values.
        sent.MergeFrom(update);
        const auto& sd = sent.document_key_security_descriptor();
        const QStringList parts = value.split('|');
        QTreeWidgetItem* row = pane->topLevelItem(0);
        if (field == "hours") {
            QCOMPARE(QString::fromStdString(sd.active_from()), parts[0]);
            QCOMPARE(QString::fromStdString(sd.active_to()), parts[1]);
            QCOMPARE(QString::fromStdString(sd.active_region()), parts[2]);
            // Row texts: column 4 is compared with the region, column 5 with the duration text and
            // column 2 with the revision text.
            QCOMPARE(row->text(4), parts[2]);
        } else if (field == "duration") {
            QCOMPARE(sd.session_duration(), parts[0].toInt());
            QCOMPARE(row->text(5), parts[1]);
        } else if (field == "revision") {
            QCOMPARE(QString::fromStdString(sent.document_key_document_revision()), parts[0]);
            QCOMPARE(row->text(2), parts[1]);
        } else if (field == "password") {
            QCOMPARE(QString::fromStdString(sd.password()), value);
        }
        // Once the confirming reply is handled the keyring holds no unsaved change.
        QCOMPARE(keyring.isModified(), false);
    }

    // The chosen calendar day is stored, whatever the zone.
    void expirationDateIsTheChosenDay_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::newRow("Tokyo") << "Asia/Tokyo";
        QTest::newRow("UTC") << "UTC";
        QTest::newRow("Los Angeles") << "America/Los_Angeles";
    }

    // Zones on both sides of UTC are used, so any shift of local midnight would change the stored
    // day in one of them; each zone checks the document keyring (kind 0) and then the folder
    // keyring (kind 1).
    void expirationDateIsTheChosenDay()
    {
        QFETCH(QString, zone);
        testing_support::ScopedTimeZone pinned(zone.toStdString());
        for (int kind = 0; kind < 2; ++kind) {
            // Reset on each pass so both keyrings get the same answer.
            m_wizards.date = QDate(2027, 5, 10);
            std::string stored;
            if (kind == 0) {
                DocumentKeyringView keyring(7, QStringLiteral("Welcome"), nullptr);
                ScriptedBus bus(&keyring);
                emit keyring.addDocumentKey(DocumentKey(7, 3, "Chen", "Wei"));
                // The top-level key row is made current, so the date applies to that key.
                Pane(&keyring)->setCurrentItem(Pane(&keyring)->topLevelItem(0));
                keyring.setExpirationDate();
                QCOMPARE(bus.sent.size(), std::size_t(1));
                stored = SentDocumentKey(bus.sent[0]).document_key_security_descriptor().expiration_date();
            } else {
                FolderKeyringView keyring(9, QStringLiteral("Reports"), nullptr);
                ScriptedBus bus(&keyring);
                emit keyring.addFolderKey(FolderKey(9, 3, "Chen", "Wei"));
                Pane(&keyring)->setCurrentItem(Pane(&keyring)->topLevelItem(0));
                keyring.setExpirationDate();
                QCOMPARE(bus.sent.size(), std::size_t(1));
                kvis::data::UpdateFolderKeyRequest update;
                QVERIFY(update.ParseFromString(bus.sent[0].payload));
                stored = update.folder_key().folder_key_security_descriptor().expiration_date();
            }
            QCOMPARE(QString::fromStdString(stored), QStringLiteral("2027-05-10 00:00:00"));
        }
    }

    // The twins differ: the document keyring saves every key, the folder
    // keyring only the modified ones.
    void savingSendsEveryDocumentKeyButOnlyModifiedFolderKeys()
    {
        DocumentKeyringView documents(7, QStringLiteral("Welcome"), nullptr);
        ScriptedBus documentBus(&documents);
        emit documents.addDocumentKey(DocumentKey(7, 3, "Chen", "Wei"));
        emit documents.addDocumentKey(DocumentKey(7, 5, "Lovelace", "Ada"));
        Pane(&documents)->setCurrentItem(Pane(&documents)->topLevelItem(1));
        documents.saveKey();
        documents.saveAllKeys();
        // The document keyring sends even unmodified keys: one for saveKey plus one for each of
        // the two keys in saveAllKeys, 1 + 2 = 3.
        QCOMPARE(documentBus.sent.size(), std::size_t(3));

        FolderKeyringView folders(9, QStringLiteral("Reports"), nullptr);
        ScriptedBus folderBus(&folders);
        emit folders.addFolderKey(FolderKey(9, 3, "Chen", "Wei"));
        emit folders.addFolderKey(FolderKey(9, 5, "Lovelace", "Ada"));
        QTreeWidget* pane = Pane(&folders);
        pane->setCurrentItem(pane->topLevelItem(1));
        folders.saveKey();
        folders.saveAllKeys();
        m_wizards.hours = {false, {}, {}, {}};
        folders.setActiveHours(); // already unrestricted: nothing changes
        // The same calls on the folder keyring send nothing: no key is modified, and unrestricted
        // hours on an unrestricted key change nothing.
        QVERIFY(folderBus.sent.empty());
        Tick(pane, pane->topLevelItem(1)->child(0)->child(1), 0); // Search
        QVERIFY(folders.isModified());
        folders.saveAllKeys();
        QCOMPARE(folderBus.sent.size(), std::size_t(1));
        // Only the ticked key goes out, with major 55, and the confirmation clears the modified
        // state.
        QCOMPARE(folderBus.sent[0].major, 55);
        QVERIFY(!folders.isModified());
    }

    // A refused save leaves the key modified and says so; the close question
    // then keeps the window open.
    void refusedChangesStayUnsaved()
    {
        // Built on the heap and watched by a QPointer, because a successful close is expected to
        // delete the window and the pointer then becomes null.
        QPointer<DocumentKeyringView> keyring = new DocumentKeyringView(7, QStringLiteral("Welcome"), nullptr);
        ScriptedBus bus(keyring);
        emit keyring->addDocumentKey(DocumentKey(7, 3, "Chen", "Wei"));
        QTreeWidget* pane = Pane(keyring);
        Tick(pane, pane->topLevelItem(0)->child(0)->child(1), 0);
        QVERIFY(keyring->isModified());

        bus.refuseNext = true;
        keyring->saveAllKeys();
        // The refusal keeps the change unsaved and shows the failure notice.
        QVERIFY(keyring->isModified());
        QVERIFY(keyring->failureNotice()->isShown());

        bus.refuseNext = true;
        // The close question is answered Save; that save is refused too, so close returns false
        // and the window survives; pending 0 shows the question was asked.
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Do you want to save your changes?"));
            box->button(QMessageBox::Save)->click();
        });
        QVERIFY(!keyring->close());
        QCOMPARE(driver.pending(), 0);
        QVERIFY(keyring);

        // A refused insert adds no row; a refused delete keeps it.
        m_wizards.newDocumentKeys = {DocumentKey(7, 5, "Lovelace", "Ada")};
        // The insert of Ada's key is refused, so the row count stays 1.
        bus.refuseNext = true;
        keyring->newKey();
        QCOMPARE(pane->topLevelItemCount(), 1);
        pane->setCurrentItem(pane->topLevelItem(0));
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        // The delete is confirmed with Ok, then refused, so the key's row stays.
        bus.refuseNext = true;
        keyring->deleteKey();
        QCOMPARE(pane->topLevelItemCount(), 1);

        // Saved for real: the question does not come again.
        keyring->saveAllKeys();
        QVERIFY(!keyring->isModified());
        QVERIFY(keyring->close());
        // Sending the deferred deletes lets the scheduled deletion run, after which the QPointer
        // must be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!keyring);
    }

    // A key saved whose answer was lost and whose keyring could not be read
    // back: closing looks it up before asking anything, so a key the server
    // holds is neither asked about nor sent again, and one still unknown is
    // never sent blind.
    void aLostKeySaveIsLookedUpBeforeTheCloseQuestion_data()
    {
        // lookUp is how the server answers the read-back; asked is whether the save question
        // appears; closed is the expected result of close.
        QTest::addColumn<QString>("lookUp");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // When the server holds the edited key, close neither asks nor sends. When it lacks it,
        // the question comes and Discard closes. When the look-up is refused again, Save is
        // clicked, but nothing is sent and the window stays open.
        QTest::newRow("holds it") << "holds" << false << true;
        QTest::newRow("lacks it") << "lacks" << true << true;
        QTest::newRow("refused again") << "refused" << true << false;
    }

    void aLostKeySaveIsLookedUpBeforeTheCloseQuestion()
    {
        QFETCH(QString, lookUp);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QPointer<DocumentKeyringView> keyring = new DocumentKeyringView(7, QStringLiteral("Welcome"), nullptr);
        ScriptedBus bus(keyring);
        const kvis::data::DocumentKey stored = DocumentKey(7, 3, "Chen", "Wei");
        emit keyring->addDocumentKey(stored);
        QTreeWidget* pane = Pane(keyring);
        Tick(pane, pane->topLevelItem(0)->child(0)->child(1), 0);
        // The edited key as the row holds it after the tick; a holds look-up returns it and a
        // lacks look-up returns the key as first stored.
        const auto edited =
            pane->topLevelItem(0)->data(0, keyringtree::KeyEditRole).value<kvis::data::DocumentKey>();
        // Starts as refused so the read-back right after the lost save fails, leaving the key
        // modified and the out-of-date bar showing.
        QString answer = QStringLiteral("refused");
        testing_support::AnsweringExchange exchange([&](int, int, const std::string&, std::string& reply) {
            if (answer == QLatin1String("refused"))
                return testing_support::AnsweringExchange::Refuse(reply);
            kvis::data::SelectDocumentKeyReply keys;
            *keys.add_document_key() = answer == QLatin1String("holds") ? edited : stored;
            reply = keys.SerializeAsString();
            return true;
        });
        // The save's reply cannot be read, so the save is neither confirmed nor refused.
        bus.loseNext = true;
        keyring->saveAllKeys();
        QCOMPARE(bus.sent.size(), std::size_t(1));
        QVERIFY(keyring->isModified());
        QVERIFY(!keyring->outOfDateBar()->isHidden());

        answer = lookUp;
        ModalDriver driver;
        if (asked)
            driver.answer<QMessageBox>([closed](QMessageBox* box) {
                box->button(closed ? QMessageBox::Discard : QMessageBox::Save)->click();
            });
        QCOMPARE(keyring->close(), closed);
        // Any dialog the driver was not told to answer is listed as unexpected and fails the test.
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        // In every case exactly the first lost save has gone out; close sends nothing more.
        QCOMPARE(bus.sent.size(), std::size_t(1));
        // The bar hides once a look-up succeeds, and stays shown when it is refused.
        QCOMPARE(keyring->outOfDateBar()->isHidden(), lookUp != QLatin1String("refused"));
        // Deleted explicitly, since close may have returned false, and a successful close only
        // schedules deletion.
        delete keyring.data();
    }

    void aKeyMadeByAnotherSessionIsNoEarlierFinish_data()
    {
        // madeBefore says whether the other session's key exists before the first Finish or
        // appears only after a lost first Finish.
        QTest::addColumn<bool>("madeBefore");
        QTest::newRow("made before the first Finish") << true;
        QTest::newRow("made after a lost Finish, with other conditions") << false;
    }

    // New Key's Finish takes a key of the holder as its own earlier one only
    // when it is the key asked for and was not there before: a key another
    // session made is sent for again, and the server's refusal keeps the
    // wizard open.
    void aKeyMadeByAnotherSessionIsNoEarlierFinish()
    {
        QFETCH(bool, madeBefore);
        QPointer<DocumentKeyringView> keyring = new DocumentKeyringView(7, QStringLiteral("Welcome"), nullptr);
        ScriptedBus bus(keyring);
        const kvis::data::DocumentKey asked = DocumentKey(7, 5, "Lovelace", "Ada");
        // The same user with a different last argument, so it is a key of the holder but not the
        // key asked for.
        kvis::data::DocumentKey other = DocumentKey(7, 5, "Lovelace", "Ada", 0x1);
        bool held = madeBefore;
        testing_support::AnsweringExchange exchange([&](int, int, const std::string&, std::string& reply) {
            kvis::data::SelectDocumentKeyReply keys;
            if (held)
                *keys.add_document_key() = other;
            reply = keys.SerializeAsString();
            return true;
        });
        m_wizards.newDocumentKeys = {asked};
        m_wizards.finishes = 2;
        // If madeBefore, both Finish clicks are refused while the look-up already returns the
        // other key. Otherwise the first reply is lost, and the second click is refused just as
        // the other key appears. Both ways two inserts are sent.
        m_wizards.beforeFinish = [&](int click) {
            // The other session's key is there to be refused as a second one.
            bus.refuseNext = madeBefore || click == 1;
            bus.loseNext = !madeBefore && click == 0;
            if (!madeBefore && click == 1)
                held = true;
        };
        keyring->newKey();
        std::size_t inserts = 0;
        for (const Sent& sent : bus.sent)
            inserts += sent.major == 21 ? 1 : 0;
        // Inserts are counted by major 21, the code ScriptedBus answers with an insert reply.
        QCOMPARE(inserts, std::size_t(2));
        // The second refusal shows the failure notice.
        QVERIFY(keyring->failureNotice()->isShown());
        delete keyring.data();
    }

    void repliesForAnotherDocumentAreIgnoredAndDeleteWaitsForTheReply()
    {
        DocumentKeyringView keyring(7, QStringLiteral("Welcome"), nullptr);
        // The first name carries markup so the delete question can be checked for showing it
        // literally.
        emit keyring.addDocumentKey(DocumentKey(7, 3, "Chen", "<b>Wei</b>"));
        QTreeWidget* pane = Pane(&keyring);
        Tick(pane, pane->topLevelItem(0)->child(0)->child(1), 0);

        // Another document's confirmed update, for the same user.
        kvis::data::UpdateDocumentKeyRequest other;
        *other.mutable_document_key() = DocumentKey(8, 3, "Chen", "Wei", 0);
        kvis::data::UpdateDocumentKeyReply done;
        done.set_return_code(1);
        std::string request, reply;
        other.SerializeToString(&request);
        done.SerializeToString(&reply);
        keyring.receiveReply(52, 1, request, 0, 0, reply);
        QVERIFY(keyring.isModified());

        // Delete: Cancel sends nothing; Ok sends, and the row goes with the reply.
        std::vector<Sent> sent;
        connect(&keyring, &AbstractMainWindow::deliverRequest, &keyring,
                [&sent](int major, int minor, const std::string& payload) { sent.push_back({major, minor, payload}); });
        // A row under the key is current; the delete acts on its key.
        pane->setCurrentItem(pane->topLevelItem(0)->child(2));
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) {
            // The informative text shows the tags as typed, the label is plain text so they are
            // not rendered, and Cancel is the default button.
            QCOMPARE(box->informativeText(), QStringLiteral("Delete document key for <b>Wei</b> Chen?"));
            QCOMPARE(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))->textFormat(),
                     Qt::PlainText);
            QVERIFY(box->defaultButton() == box->button(QMessageBox::Cancel));
            box->button(QMessageBox::Cancel)->click();
        });
        keyring.deleteKey();
        QVERIFY(sent.empty());
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        keyring.deleteKey();
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent[0].major, 6);
        // The request is sent but the row stays until the reply confirms it.
        QCOMPARE(pane->topLevelItemCount(), 1);
        kvis::data::DeleteDocumentKeyReply deleted;
        deleted.set_return_code(1);
        deleted.SerializeToString(&reply);
        // A reply with return code 1 for the sent request removes the row.
        keyring.receiveReply(6, 1, sent[0].payload, 0, 0, reply);
        QCOMPARE(pane->topLevelItemCount(), 0);
    }

private:
    // m_wizards is a member so its address stays fixed while m_wizardsInUse wraps it; the optional
    // lets each test make and drop the override.
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    WizardDouble m_wizards;
    std::optional<testing_support::ScopedOverride<KeyringWizardFactory>> m_wizardsInUse;
};

// QTEST_MAIN runs every private slot, each data slot's rows included; the moc include is needed
// because the Q_OBJECT class is declared here.
QTEST_MAIN(KeyringsTest)
#include "keyrings_test.moc"
