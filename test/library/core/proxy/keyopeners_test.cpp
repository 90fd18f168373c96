// The document key and folder key openers: which condition a refusal names,
// the passcode check, and the requests sent once a key may be used.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "documentbrowserview.h"
#include "documentkeyopener.h"
#include "documentkeysview.h"
#include "folderkeyopener.h"
#include "folderkeysview.h"
#include "messagereaderview.h"
#include "modaldriver.h"
#include "openerscatalogue.h"
#include "openfolderkeyrequest3.pb.h"
#include "passcodedialog.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"

using openers_testing::Press;

namespace {

// Every window that opens keys, with the kind of key it opens.
enum class Entry { DocumentBrowserDocumentKey, DocumentKeysWindow, MessageReader, DocumentBrowserFolderKey, FolderKeysWindow };

// Every Entry in one array, so that each test can run the same attempt from all five windows.
const Entry ENTRIES[] = {Entry::DocumentBrowserDocumentKey, Entry::DocumentKeysWindow, Entry::MessageReader,
                         Entry::DocumentBrowserFolderKey, Entry::FolderKeysWindow};

// Gives a label for QVERIFY2 failures, naming the window and key kind; the final return covers
// values outside the enum.
const char* Name(Entry entry)
{
    switch (entry) {
    case Entry::DocumentBrowserDocumentKey: return "document key from the document browser";
    case Entry::DocumentKeysWindow: return "document key from the document keys window";
    case Entry::MessageReader: return "document key from the message reader";
    case Entry::DocumentBrowserFolderKey: return "folder key from the document browser";
    case Entry::FolderKeysWindow: return "folder key from the folder keys window";
    }
    return "";
}

// One captured deliverRequest emission: its two opcodes and the serialized request.
struct Sent {
    int major;
    int minor;
    std::string payload;
};

// 2025-06-11 is a Wednesday in June.
const char* const NOW = "2025-06-11 12:00:00";
// Month n sits at bit n and weekdays from Sunday start at bit 13, so June is bit 6 and Wednesday
// bit 16.
const int JUNE_BIT = 1 << 6;
const int WEDNESDAY_BIT = 1 << 16;

// Usable now: switched on, every month and day, no daily window, never
// expires, may be viewed.
kvis::data::SecurityDescriptor UsableDescriptor()
{
    kvis::data::SecurityDescriptor descriptor;
    // 0xFFFFF sets the switch at bit 0, every month and every weekday.
    descriptor.set_active(0xFFFFF);
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_active_region("");
    // The latest date the reader accepts, so at NOW the key is far from expiry.
    descriptor.set_expiration_date("9999-12-31 00:00:00");
    // Only bit 0 is set, which the refusal table treats as the viewing permission: 0xFFE, every
    // other bit, is refused for viewing.
    descriptor.set_permissions(0x1);
    // No password is set here, so a key built from this descriptor opens without a keypad.
    descriptor.set_session_duration(3600);
    return descriptor;
}

// Document 71 held by user 9 and owned by user 4, with properties 0x5 so that bit 0, the emphasis,
// is set; the given descriptor is copied in.
kvis::data::DocumentKey DocumentKey(const kvis::data::SecurityDescriptor& descriptor)
{
    kvis::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(71);
    key.mutable_document_key_document()->set_document_name("Budget");
    key.mutable_document_key_user()->set_user_id(9);
    key.mutable_document_key_owner()->set_user_id(4);
    key.set_document_key_description("for the audit");
    key.set_document_key_properties(0x5);
    key.set_document_key_document_revision("9999-12-31 00:00:00");
    key.set_document_key_creation_date("2025-01-02 03:04:05");
    key.mutable_document_key_security_descriptor()->CopyFrom(descriptor);
    return key;
}

// Folder 12 for user 9, with properties 0x1 so the emphasis is set; folder openers must leave it
// as it is.
kvis::data::FolderKey FolderKey(const kvis::data::SecurityDescriptor& descriptor)
{
    kvis::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(12);
    key.mutable_folder_key_folder()->set_folder_name("Reports");
    key.mutable_folder_key_user()->set_user_id(9);
    key.mutable_folder_key_owner()->set_user_id(4);
    key.set_folder_key_description("quarterly");
    key.set_folder_key_properties(0x1);
    key.set_folder_key_creation_date("2025-01-02 03:04:05");
    key.mutable_folder_key_security_descriptor()->CopyFrom(descriptor);
    return key;
}

// Produces the stored form of a passcode through the process-wide Cryptographer singleton: hash
// first, then encode.
std::string EncodedPasscode(const std::string& passcode)
{
    Cryptographer* cryptographer = ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
    return cryptographer->encodePassword(cryptographer->hashPassword(passcode));
}

// The logged-on user is held in a Registry singleton; init puts user 9 there and cleanup clears
// it, so no test sees another's user.
Registry& LoggedOnUser()
{
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

} // namespace

// What the update that clears a key's emphasis carries: the key's ids and
// its properties less bit 0, nothing of the copy in hand besides.
kvis::data::DocumentKey EmphasisCleared(const kvis::data::DocumentKey& held)
{
    // Built from scratch rather than from held, so that name, owner, descriptor and dates stay
    // absent from the expected update.
    kvis::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(held.document_key_document().document_id());
    key.mutable_document_key_user()->set_user_id(held.document_key_user().user_id());
    // 0x5 without bit 0 is 0x4; this fixed value holds because every caller passes a key made by
    // DocumentKey.
    key.set_document_key_properties(0x4);
    return key;
}

// Drives the real openers through real windows. init installs a UTC zone, a clock fixed at NOW, a
// ModalDriver that answers modal dialogs, and logged-on user 9. Each test queues answers with
// expectWarning and expectKeypad, calls open, and compares the requests sent and the dialogs
// recorded in m_seen. cleanup fails the test if any dialog appeared with no answer queued for it.
class KeyOpenersTest : public QObject
{
    Q_OBJECT

private:
    // Held by unique_ptr so that init can make fresh ones for each test and cleanup can drop them
    // in reverse order.
    std::unique_ptr<testing_support::ScopedTimeZone> m_timeZone;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<testing_support::ModalDriver> m_driver;
    // The window of the attempt in progress, and what its modal widgets showed.
    QPointer<AbstractViewWindow> m_window;
    // Compared as a whole list, so both the order and the number of dialogs matter.
    QStringList m_seen;

    // Queues the answer to one warning box: notes what it shows, then clicks Ok.
    void expectWarning()
    {
        // Records the title, the text and the standard buttons in hex, so a lone Ok reads as 400,
        // its QMessageBox value; it also notes a missing warning icon or a parent other than the
        // window under test.
        m_driver->answer<QMessageBox>([this](QMessageBox* box) {
            QStringList buttons;
            for (QAbstractButton* button : box->buttons())
                buttons << QString::number(box->standardButton(button), 16);
            m_seen << QStringLiteral("warning [%1] %2 (buttons %3%4%5)")
                          .arg(box->windowTitle(), box->text(), buttons.join(QLatin1Char(',')),
                               box->icon() == QMessageBox::Warning ? QString() : QStringLiteral(", no warning icon"),
                               box->parentWidget() == m_window ? QString() : QStringLiteral(", foreign parent"));
            // The keypad has gone before the holder is told.
            if (m_window && !m_window->findChildren<PasscodeDialog*>().isEmpty())
                m_seen << QStringLiteral("keypad still there");
            // Clicking Ok closes the box and lets the opener carry on to its return.
            box->button(QMessageBox::Ok)->click();
        });
    }

    // Queues the answer to one keypad: notes it, then presses `keys` (see
    // Press); a final "C" closes it without Enter.
    void expectKeypad(const QString& keys)
    {
        // The keypad's parent is checked as for the warning box.
        m_driver->answer<PasscodeDialog>([this, keys](PasscodeDialog* keypad) {
            m_seen << (keypad->parentWidget() == m_window ? QStringLiteral("keypad")
                                                          : QStringLiteral("keypad, foreign parent"));
            // Press is given only the keys before the final C, and the dialog is then closed
            // directly, so no Enter ever reaches it.
            if (keys.endsWith(QLatin1Char('C'))) {
                Press(*keypad, keys.chopped(1));
                keypad->close();
            } else {
                Press(*keypad, keys);
            }
        });
    }

    // Opens the key of `descriptor` from the window of `entry`; answers
    // whether open() said it sent its request, and records what was sent.
    bool open(Entry entry, const kvis::data::SecurityDescriptor& descriptor, std::vector<Sent>* sent,
              const std::function<void(kvis::data::DocumentKey&)>& editDocumentKey = {},
              const std::function<void(kvis::data::FolderKey&)>& editFolderKey = {})
    {
        // The keys are locals of this call; the edit callbacks may change them now, or keep their
        // addresses to change them later while a dialog waits.
        kvis::data::DocumentKey documentKey = DocumentKey(descriptor);
        kvis::data::FolderKey folderKey = FolderKey(descriptor);
        if (editDocumentKey)
            editDocumentKey(documentKey);
        if (editFolderKey)
            editFolderKey(folderKey);

        // Records every emission in order into the caller's vector; the 36/-35 pair also reports
        // Opened, which lets the document opener go on to its update.
        auto record = [sent](common::Opcode major, common::Opcode minor, const std::string& payload) {
            sent->push_back({major, minor, payload});
                             // The editor opens on the key's answer, as its manager reports.
                             if (major == 36 && minor == -35)
                                 DocumentKeyOpener::reportOpening(DocumentKeyOpener::Opening::Opened);
        };
        // Points m_window at this window so that dialog parents can be checked, connects the
        // capture, then runs the opener and returns what open answered.
        auto run = [&](auto& window, auto&& openIt) {
            m_window = &window;
            // The window is the connection's context in this thread, so the capture runs directly
            // inside the emit and requests are recorded before open returns.
            QObject::connect(&window, &AbstractMainWindow::deliverRequest, &window, record);
            return openIt(&window);
        };

        // Each case is braced so that its window is a local, destroyed once the case returns.
        switch (entry) {
        case Entry::DocumentBrowserDocumentKey: {
            DocumentBrowserView window;
            return run(window, [&](DocumentBrowserView* view) { return DocumentKeyOpener(documentKey).open(view); });
        }
        case Entry::DocumentKeysWindow: {
            DocumentKeysView window;
            return run(window, [&](DocumentKeysView* view) { return DocumentKeyOpener(documentKey).open(view); });
        }
        case Entry::MessageReader: {
            MessageReaderView window;
            return run(window, [&](MessageReaderView* view) { return DocumentKeyOpener(documentKey).open(view); });
        }
        case Entry::DocumentBrowserFolderKey: {
            DocumentBrowserView window;
            return run(window, [&](DocumentBrowserView* view) { return FolderKeyOpener(folderKey).open(view); });
        }
        case Entry::FolderKeysWindow: {
            FolderKeysView window;
            return run(window, [&](FolderKeysView* view) { return FolderKeyOpener(folderKey).open(view); });
        }
        }
        // Reached only for a value outside the enum.
        return false;
    }

    // The request each window sends for a key that may be used.
    static int OpeningMajor(Entry entry)
    {
        switch (entry) {
        case Entry::DocumentBrowserFolderKey: return 39;
        case Entry::FolderKeysWindow: return -26;
        default: return 36;
        }
    }

    // True once every queued answer has been used and no unqueued dialog has appeared.
    bool driverDone() const
    {
        return m_driver->pending() == 0 && m_driver->unexpected().isEmpty();
    }

private slots:
    void initTestCase()
    {
        // The expected refusal and passcode texts are English, so the run stops if the catalogues
        // cannot be installed.
        QVERIFY(openers_testing::InstallEnglishCatalogues());
    }

    void init()
    {
        // The zone goes first so that the fixed clock's NOW is read in UTC.
        m_timeZone = std::make_unique<testing_support::ScopedTimeZone>("UTC");
        m_clock = std::make_unique<testing_support::ScopedClock>(NOW);
        m_driver = std::make_unique<testing_support::ModalDriver>();
        m_seen.clear();
        // User 9 is also the user of every key built here, so selections carry 9.
        kvis::data::User user;
        user.set_user_id(9);
        LoggedOnUser().setUser(user);
    }

    void cleanup()
    {
        // A QCOMPARE in cleanup still fails the current test, naming any dialog that met no queued
        // answer.
        if (m_driver)
            QCOMPARE(m_driver->unexpected(), QStringList());
        // Dropped in the reverse order of creation: driver, clock, then zone.
        m_driver.reset();
        m_clock.reset();
        m_timeZone.reset();
        LoggedOnUser().clear();
    }

    // Each row breaks several conditions at once; the expected text is that of the first in the
    // order switch, months, weekdays, hours, expiry, viewing.
    void refusalNamesTheFirstFailedConditionOnly_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("expiration");
        QTest::addColumn<int>("permissions");
        QTest::addColumn<QString>("text");

        const int all = 0xFFFFF;
        // All bits but bit 0, so only the switch fails.
        QTest::newRow("switched off, valid until later") << (all & ~1) << "00:00:00" << "00:00:00" << ""
                                                         << "2030-01-01 00:00:00" << 1 << "Key not active.";
        QTest::newRow("off, out of its months and expired")
            << (all & ~1 & ~JUNE_BIT) << "00:00:00" << "00:00:00" << "" << "2025-01-01 00:00:00" << 1
            << "Key not active.";
        // The month is named first, although the weekday, the hours and the region fail too.
        QTest::newRow("out of its months, weekdays and hours")
            << (all & ~JUNE_BIT & ~WEDNESDAY_BIT) << "08:00:00" << "09:00:00" << "Etc/Nowhere"
            << "9999-12-31 00:00:00" << 1 << "Key not active this month.";
        // An expiry of midnight today has passed at NOW, and viewing is denied too, yet the
        // weekday message wins.
        QTest::newRow("not on this weekday, expired, not viewable")
            << (all & ~WEDNESDAY_BIT) << "00:00:00" << "00:00:00" << "" << "2025-06-11 00:00:00" << 0
            << "Key not active today.";
        // A region the table lacks reads the hours in UTC; it is 12:00 there.
        QTest::newRow("after its hours, not viewable")
            << all << "08:00:00" << "11:59:59" << "Etc/Nowhere" << "9999-12-31 00:00:00" << 2
            << "Key not active now.";
        // 23:00 today is still ahead of 12:00, yet the key reads as expired, so expiry is reached
        // on its date.
        QTest::newRow("expires today, not viewable")
            << all << "00:00:00" << "00:00:00" << "" << "2025-06-11 23:00:00" << 0 << "Key has expired.";
        // 0xFFE sets bits 1 to 11; with bit 0 clear, viewing is the only failure.
        QTest::newRow("every permission but viewing")
            << all << "00:00:00" << "00:00:00" << "" << "9999-12-31 00:00:00" << 0xFFE
            << "Key view permission denied.";
    }

    void refusalNamesTheFirstFailedConditionOnly()
    {
        QFETCH(int, active);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, region);
        QFETCH(QString, expiration);
        QFETCH(int, permissions);
        QFETCH(QString, text);

        // Starts from the usable descriptor and overwrites exactly the row's six fields.
        kvis::data::SecurityDescriptor descriptor = UsableDescriptor();
        descriptor.set_active(active);
        descriptor.set_active_from(from.toStdString());
        descriptor.set_active_to(to.toStdString());
        descriptor.set_active_region(region.toStdString());
        descriptor.set_expiration_date(expiration.toStdString());
        descriptor.set_permissions(permissions);
        // The conditions are checked before the passcode is asked for.
        descriptor.set_password(EncodedPasscode("2468"));

        // The same descriptor must be refused in the same way from all five windows.
        for (Entry entry : ENTRIES) {
            m_seen.clear();
            expectWarning();
            std::vector<Sent> sent;
            const bool opened = open(entry, descriptor, &sent);
            QVERIFY2(!opened, Name(entry));
            QVERIFY2(sent.empty(), Name(entry));
            QVERIFY2(driverDone(), Name(entry));
            // The list holds the warning alone, Access denied with Ok only, a warning icon and the
            // window as parent; no keypad comes before it.
            QCOMPARE(m_seen, QStringList{QStringLiteral("warning [Access denied.] %1 (buttons 400)").arg(text)});
        }
    }

    // The keys use Press's letters: digits are typed, D deletes the last digit, E is Enter;
    // 2461D8E types 2461, drops the 1 and adds 8, giving 2468.
    void passcodeDecides_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("malformed");

        const QString encoded = QString::fromStdString(EncodedPasscode("2468"));
        QTest::newRow("right passcode") << encoded << "2468E" << true << false;
        QTest::newRow("right after a correction") << encoded << "2461D8E" << true << false;
        QTest::newRow("wrong passcode") << encoded << "1357E" << false << false;
        QTest::newRow("a prefix of it") << encoded << "246E" << false << false;
        QTest::newRow("keypad closed") << encoded << "24C" << false << false;
        QTest::newRow("Enter on an empty keypad") << encoded << "E" << false << false;
        QTest::newRow("typed, then deleted") << encoded << "2DE" << false << false;
        // A stored passcode that is no encoding at all matches nothing, and
        // the holder is told so like any wrong passcode.
        QTest::newRow("stored passcode too short") << encoded.left(63) << "2468E" << false << true;
        QTest::newRow("stored passcode too long") << encoded + "0" << "2468E" << false << true;
        QTest::newRow("stored passcode in clear") << "2468" << "2468E" << false << true;
    }

    void passcodeDecides()
    {
        QFETCH(QString, stored);
        QFETCH(QString, keys);
        QFETCH(bool, opens);
        QFETCH(bool, malformed);

        kvis::data::SecurityDescriptor descriptor = UsableDescriptor();
        descriptor.set_password(stored.toStdString());

        for (Entry entry : ENTRIES) {
            m_seen.clear();
            expectKeypad(keys);
            if (!opens)
                expectWarning();
            // A malformed stored passcode must also raise a Qt warning matching this text;
            // ignoreMessage fails the test if none comes.
            if (malformed)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stored passcode unusable")));
            std::vector<Sent> sent;
            bool opened = false;
            // An exception escaping the opener fails with the window's name instead of ending the
            // run.
            try {
                opened = open(entry, descriptor, &sent);
            } catch (const std::exception& error) {
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(Name(entry), error.what())));
            }
            QVERIFY2(driverDone(), Name(entry));
            QCOMPARE(opened, opens);
            // The keypad always comes first; any failure, malformed storage included, adds the
            // same Incorrect password box.
            QStringList expected{QStringLiteral("keypad")};
            if (opens) {
                QVERIFY2(!sent.empty(), Name(entry));
                QCOMPARE(sent.front().major, OpeningMajor(entry));
            } else {
                QVERIFY2(sent.empty(), Name(entry));
                expected << QStringLiteral("warning [Passcode Dialog] Incorrect password! (buttons 400)");
            }
            QCOMPARE(m_seen, expected);
        }
    }

    // A window can close while its keypad or a warning waits (its session
    // runs out on a clock tick) and takes its children with it. The opener
    // must survive that; nothing is sent and nobody is left to be told.
    void windowClosedWhileTheOpenerWaits_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("active");
        const QString encoded = QString::fromStdString(EncodedPasscode("2468"));
        QTest::newRow("on the keypad") << encoded << 0xFFFFF;
        // No passcode and active 0xFFFFE, switch off, so the refusal box is the dialog that waits.
        QTest::newRow("on the refusal of a condition") << "" << 0xFFFFE;
    }

    void windowClosedWhileTheOpenerWaits()
    {
        QFETCH(QString, stored);
        QFETCH(int, active);
        kvis::data::SecurityDescriptor descriptor = UsableDescriptor();
        descriptor.set_password(stored.toStdString());
        descriptor.set_active(active);
        const kvis::data::DocumentKey documentKey = DocumentKey(descriptor);
        const kvis::data::FolderKey folderKey = FolderKey(descriptor);

        for (Entry entry : ENTRIES) {
            std::vector<Sent> sent;
            // The window is on the heap with WA_DeleteOnClose; the queued answer closes the window
            // instead of the dialog, so both disappear while open is still waiting.
            auto run = [&](auto* window, auto&& openIt) {
                // QPointer becomes null when its window is deleted, which the answer and the final
                // check both rely on.
                QPointer<QWidget> alive(window);
                window->setAttribute(Qt::WA_DeleteOnClose);
                QObject::connect(window, &AbstractMainWindow::deliverRequest, window,
                                 [&sent](common::Opcode major, common::Opcode minor, const std::string& payload) {
                                     sent.push_back({major, minor, payload});
                             // The editor opens on the key's answer, as its manager reports.
                             if (major == 36 && minor == -35)
                                 DocumentKeyOpener::reportOpening(DocumentKeyOpener::Opening::Opened);
                                 });
                // An answer with no dialog type takes the first modal widget, keypad or warning
                // alike.
                m_driver->answer([alive](QWidget*) {
                    if (alive)
                        alive->close();
                });
                const bool opened = openIt(window);
                // Deletion after close is only posted; flushing DeferredDelete events makes it
                // happen before alive is tested.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // Passes only if open reported failure and the window was really deleted.
                return !opened && alive.isNull();
            };
            // Both openers are built inside the lambdas from the same keys for every entry.
            const auto openDocumentKey = [&](auto* view) { return DocumentKeyOpener(documentKey).open(view); };
            const auto openFolderKey = [&](auto* view) { return FolderKeyOpener(folderKey).open(view); };
            bool closedQuietly = false;
            switch (entry) {
            case Entry::DocumentBrowserDocumentKey:
                closedQuietly = run(new DocumentBrowserView, openDocumentKey);
                break;
            case Entry::DocumentKeysWindow:
                closedQuietly = run(new DocumentKeysView, openDocumentKey);
                break;
            case Entry::MessageReader:
                closedQuietly = run(new MessageReaderView, openDocumentKey);
                break;
            case Entry::DocumentBrowserFolderKey:
                closedQuietly = run(new DocumentBrowserView, openFolderKey);
                break;
            case Entry::FolderKeysWindow:
                closedQuietly = run(new FolderKeysView, openFolderKey);
                break;
            }
            QVERIFY2(closedQuietly, Name(entry));
            QVERIFY2(sent.empty(), Name(entry));
            QVERIFY2(driverDone(), Name(entry));
        }
    }

    void usableKeyWithoutPasscodeOpensAtOnce()
    {
        for (Entry entry : ENTRIES) {
            std::vector<Sent> sent;
            // No dialog is queued, so any keypad or warning would show up in driverDone at
            // cleanup; m_seen must stay empty.
            QVERIFY2(open(entry, UsableDescriptor(), &sent), Name(entry));
            QVERIFY2(!sent.empty(), Name(entry));
            QCOMPARE(sent.front().major, OpeningMajor(entry));
            QVERIFY2(m_seen.isEmpty(), Name(entry));
        }
    }

    // The key is asked for, then its emphasis is cleared by an update that
    // carries the key's ids and its properties less bit 0, nothing else.
    void documentKeyIsAskedForThenLosesItsEmphasis()
    {
        // Document entries only; the folder tests show that folder keys keep their emphasis.
        for (Entry entry : {Entry::DocumentBrowserDocumentKey, Entry::DocumentKeysWindow, Entry::MessageReader}) {
            std::vector<Sent> sent;
            QVERIFY(open(entry, UsableDescriptor(), &sent));
            // Exactly two requests, in order: the selection first, then the update.
            QCOMPARE(sent.size(), std::size_t(2));

            QCOMPARE(sent[0].major, 36);
            QCOMPARE(sent[0].minor, -35);
            kvis::data::SelectDocumentKeyRequest expectedSelect;
            expectedSelect.set_document_key_document_id(71);
            expectedSelect.set_document_key_user_id(9);
            // The selection carries only document 71 and user 9.
            QCOMPARE(sent[0].payload, expectedSelect.SerializeAsString());

            QCOMPARE(sent[1].major, 52);
            QCOMPARE(sent[1].minor, -33);
            kvis::data::UpdateDocumentKeyRequest update;
            QVERIFY(update.ParseFromString(sent[1].payload));
            // The update carries the ids with properties 0x5 reduced to 0x4.
            QCOMPARE(update.document_key().SerializeAsString(),
                     EmphasisCleared(DocumentKey(UsableDescriptor())).SerializeAsString());
        }
    }

    // A document that did not open (no answer, an unreadable one, none sent)
    // leaves the key's emphasis as it was, and the opener says why.
    void aDocumentThatDidNotOpenKeepsTheEmphasis()
    {
        using Opening = DocumentKeyOpener::Opening;
        // Opened comes last as the only outcome that is followed by the update, so only then are
        // two requests expected.
        for (Opening answer : {Opening::NotAnswered, Opening::Unreadable, Opening::NotOpened, Opening::Opened}) {
            kvis::data::DocumentKey key = DocumentKey(UsableDescriptor());
            DocumentKeysView window;
            m_window = &window;
            std::vector<Sent> sent;
            QObject::connect(&window, &AbstractMainWindow::deliverRequest, &window,
                             [&](common::Opcode major, common::Opcode minor, const std::string& payload) {
                                 sent.push_back({major, minor, payload});
                                 // The outcome is reported while the selection is being sent, and
                                 // not at all for NotAnswered.
                                 if (major == 36 && answer != Opening::NotAnswered)
                                     DocumentKeyOpener::reportOpening(answer);
                             });
            const DocumentKeyOpener opener(key);
            // open still returns true, because the selection went out whatever became of the
            // document.
            QVERIFY(opener.open(&window));
            // opening() gives back exactly the outcome that was reported during the emit.
            QCOMPARE(opener.opening(), answer);
            QCOMPARE(sent.size(), std::size_t(answer == Opening::Opened ? 2 : 1));
        }
    }

    // The reply to the key request arrives before the emit returns, and a
    // window that rebuilds its list on it may overwrite the very record it
    // handed to the opener: the emphasis is still cleared on the key opened.
    void emphasisIsClearedOnTheKeyAsOpened()
    {
        kvis::data::DocumentKey key = DocumentKey(UsableDescriptor());
        DocumentKeysView window;
        m_window = &window;
        std::vector<Sent> sent;
        QObject::connect(&window, &AbstractMainWindow::deliverRequest, &window,
                         [&](common::Opcode major, common::Opcode minor, const std::string& payload) {
                             sent.push_back({major, minor, payload});
                             // The editor opens on the key's answer, as its manager reports.
                             if (major == 36 && minor == -35)
                                 DocumentKeyOpener::reportOpening(DocumentKeyOpener::Opening::Opened);
                             // The record is cleared after Opened is reported, while the emit is
                             // still running.
                             if (major == 36)
                                 key.Clear();
                         });
        // The update still carries 71, 9 and 0x4, taken from the key as opened rather than from
        // the cleared record.
        QVERIFY(DocumentKeyOpener(key).open(&window));
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(sent[1].major, 52);
        kvis::data::UpdateDocumentKeyRequest update;
        QVERIFY(update.ParseFromString(sent[1].payload));
        QCOMPARE(update.document_key().SerializeAsString(),
                 EmphasisCleared(DocumentKey(UsableDescriptor())).SerializeAsString());
    }

    // The holder may take a while on the keypad, and the window's lists may be
    // rebuilt meanwhile: what goes out is still the key that was checked, not
    // the other key (one without a passcode) that the record holds by then.
    void keyReplacedWhileTheKeypadWaits()
    {
        kvis::data::SecurityDescriptor descriptor = UsableDescriptor();
        descriptor.set_password(EncodedPasscode("2468"));
        for (Entry entry : ENTRIES) {
            kvis::data::DocumentKey* documentKey = nullptr;
            kvis::data::FolderKey* folderKey = nullptr;
            // The keypad answer rewrites the records the opener was given, through the pointers
            // saved below, into keys without a passcode and with id 99, and only then types the
            // right passcode.
            m_driver->answer<PasscodeDialog>([&](PasscodeDialog* keypad) {
                if (documentKey) {
                    documentKey->CopyFrom(DocumentKey(UsableDescriptor()));
                    documentKey->mutable_document_key_document()->set_document_id(99);
                }
                if (folderKey) {
                    folderKey->CopyFrom(FolderKey(UsableDescriptor()));
                    folderKey->mutable_folder_key_folder()->set_folder_id(99);
                }
                Press(*keypad, QStringLiteral("2468E"));
            });
            std::vector<Sent> sent;
            // The callbacks only keep the addresses of open's local keys, which live for the whole
            // call.
            QVERIFY2(open(entry, descriptor, &sent, [&](kvis::data::DocumentKey& key) { documentKey = &key; },
                          [&](kvis::data::FolderKey& key) { folderKey = &key; }),
                     Name(entry));
            QVERIFY2(driverDone(), Name(entry));
            QVERIFY2(!sent.empty(), Name(entry));

            std::vector<std::string> expected;
            switch (entry) {
            case Entry::DocumentBrowserFolderKey: {
                kvis::data::SelectFolderKeyRequest select;
                select.set_folder_key_user_id(9);
                select.set_folder_parent_id(12);
                expected.push_back(select.SerializeAsString());
                break;
            }
            case Entry::FolderKeysWindow: {
                kvis::data::OpenFolderKeyRequest request;
                // A full copy of the checked key, passcode included, and not the id-99
                // replacement.
                request.add_folder_key()->CopyFrom(FolderKey(descriptor));
                expected.push_back(request.SerializeAsString());
                break;
            }
            default: {
                kvis::data::SelectDocumentKeyRequest select;
                select.set_document_key_document_id(71);
                select.set_document_key_user_id(9);
                expected.push_back(select.SerializeAsString());
                kvis::data::UpdateDocumentKeyRequest update;
                *update.mutable_document_key() = EmphasisCleared(DocumentKey(descriptor));
                // The update is built from the checked key: ids 71 and 9 with 0x4.
                expected.push_back(update.SerializeAsString());
                break;
            }
            }
            QCOMPARE(sent.size(), expected.size());
            // Payloads are compared one by one, so an id of 99 anywhere fails.
            for (std::size_t n = 0; n < expected.size(); ++n)
                QVERIFY2(sent[n].payload == expected[n], Name(entry));
        }
    }

    void documentKeyWithoutEmphasisIsOnlyAskedFor_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("properties");
        // 0x6 has bit 0 clear; dropping the field is the other way to lack emphasis.
        QTest::newRow("bit 0 clear") << true << 0x6;
        QTest::newRow("no properties") << false << 0;
    }

    void documentKeyWithoutEmphasisIsOnlyAskedFor()
    {
        QFETCH(bool, present);
        QFETCH(int, properties);
        std::vector<Sent> sent;
        QVERIFY(open(Entry::DocumentKeysWindow, UsableDescriptor(), &sent, [&](kvis::data::DocumentKey& key) {
            if (present)
                key.set_document_key_properties(properties);
            else
                key.clear_document_key_properties();
        }));
        // Only the selection goes out; with no emphasis there is nothing to update.
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent[0].major, 36);
    }

    // Without a logged-on user id or a document id the selectors still go
    // out, as 0 and as the null id.
    void documentKeyRequestWithoutIds()
    {
        // With no logged-on user the user selector becomes 0, while the cleared document id
        // becomes the smallest int.
        LoggedOnUser().clear();
        std::vector<Sent> sent;
        QVERIFY(open(Entry::MessageReader, UsableDescriptor(), &sent, [](kvis::data::DocumentKey& key) {
            key.mutable_document_key_document()->clear_document_id();
        }));
        QVERIFY(!sent.empty());
        kvis::data::SelectDocumentKeyRequest expected;
        expected.set_document_key_document_id(-2147483647 - 1);
        expected.set_document_key_user_id(0);
        QCOMPARE(sent[0].payload, expected.SerializeAsString());
    }

    // Each opening tests the key anew: the passcode is asked for every time.
    void sameKeyTwiceAsksForThePasscodeTwice()
    {
        kvis::data::SecurityDescriptor descriptor = UsableDescriptor();
        descriptor.set_password(EncodedPasscode("2468"));
        std::vector<Sent> sent;
        expectKeypad(QStringLiteral("2468E"));
        // The first attempt types the right passcode and sends its two requests.
        QVERIFY(open(Entry::DocumentBrowserDocumentKey, descriptor, &sent));
        expectKeypad(QStringLiteral("1E"));
        expectWarning();
        // The same key is asked for again, gets the wrong passcode 1 and is refused.
        QVERIFY(!open(Entry::DocumentBrowserDocumentKey, descriptor, &sent));
        QVERIFY(driverDone());
        // Two requests, both from the first attempt, and three dialogs recorded: keypad, keypad,
        // warning.
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(m_seen.size(), 3);
    }

    void folderKeyFromBrowserAsksForTheKeysOfItsSubfolders_data()
    {
        QTest::addColumn<bool>("userHasId");
        QTest::addColumn<bool>("keyHasFolderId");
        QTest::addColumn<int>("userId");
        QTest::addColumn<int>("parentId");
        QTest::newRow("ids known") << true << true << 9 << 12;
        // The same fallbacks as the document selection: 0 for the user, the smallest int for the
        // folder.
        QTest::newRow("no user id, no folder id") << false << false << 0 << (-2147483647 - 1);
    }

    void folderKeyFromBrowserAsksForTheKeysOfItsSubfolders()
    {
        QFETCH(bool, userHasId);
        QFETCH(bool, keyHasFolderId);
        QFETCH(int, userId);
        QFETCH(int, parentId);
        if (!userHasId)
            LoggedOnUser().clear();

        std::vector<Sent> sent;
        QVERIFY(open(Entry::DocumentBrowserFolderKey, UsableDescriptor(), &sent, {}, [&](kvis::data::FolderKey& key) {
            if (!keyHasFolderId)
                key.mutable_folder_key_folder()->clear_folder_id();
        }));
        // A folder key keeps its emphasis: nothing but the selection is sent.
        QCOMPARE(sent.size(), std::size_t(1));
        // The selection asks for the keys under folder 12 as their parent, for user 9.
        QCOMPARE(sent[0].major, 39);
        QCOMPARE(sent[0].minor, -6);
        kvis::data::SelectFolderKeyRequest expected;
        expected.set_folder_key_user_id(userId);
        expected.set_folder_parent_id(parentId);
        QCOMPARE(sent[0].payload, expected.SerializeAsString());
    }

    void folderKeyFromKeysWindowAsksForABrowserOverAFullCopy()
    {
        kvis::data::SecurityDescriptor descriptor = UsableDescriptor();
        descriptor.set_password(EncodedPasscode("2468"));
        // With the right passcode typed, the single request goes out.
        expectKeypad(QStringLiteral("2468E"));
        std::vector<Sent> sent;
        QVERIFY(open(Entry::FolderKeysWindow, descriptor, &sent));
        QVERIFY(driverDone());
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent[0].major, -26);
        QCOMPARE(sent[0].minor, -36);
        kvis::data::OpenFolderKeyRequest request;
        QVERIFY(request.ParseFromString(sent[0].payload));
        // One folder key in the request, byte for byte the key that was checked.
        QCOMPARE(request.folder_key_size(), 1);
        // Descriptor, passcode and properties included, emphasis untouched.
        QCOMPARE(request.folder_key(0).SerializeAsString(), FolderKey(descriptor).SerializeAsString());
    }
};

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is set, so that widgets work without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The temporary directory lives until main returns and gives Qt a runtime directory for the
    // whole run.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication application(argc, argv);
    KeyOpenersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keyopeners_test.moc"
