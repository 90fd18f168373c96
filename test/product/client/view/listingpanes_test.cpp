// The listing panes of the document editor and the message windows (the
// revision history, the web links, the attached documents and the recipient
// lines) against a peer whose listing fails in each way a read fails: the
// rows shown stay, the bar in the pane says so, Refresh reads again, and the
// bar goes once a listing is read.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "answeringexchange.h"
#include "buscodes.h"
#include "documenteditorview.h"
#include "keyfixtures.h"
#include "messageeditorview.h"
#include "messagereaderview.h"
#include "outofdatebar.h"
#include "registry.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "temporarysettings.h"
#include "urldockwidget.h"
#include "urllistwidget.h"

namespace {

// ME is the user set in the Registry by init, and ADA is the sender of Received. NullId is written
// as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
constexpr int ME = 2;
constexpr int ADA = 5;
constexpr int NullId = -2147483647 - 1;

// One value per way a listing read can fail; None answers normally.
enum class Fault { None, RefusedInDiagnostic, RefusedEmpty, NoAnswer, Unreadable };

// The listing of `major` with `rows` rows, refused in its diagnostic when
// `sqlc` is not 0.
std::string Listing(int major, int minor, int rows, int sqlc)
{
    // SELECT_DOCUMENT counts as a listing only with the REVISION_HISTORY tag. Other minors of it,
    // like every request not listed here, get an empty payload from the final return.
    if (major == common::op::SELECT_DOCUMENT && minor == common::tag::REVISION_HISTORY) {
        kvis::data::SelectDocumentReply reply;
        for (int i = 0; i < rows; ++i) {
            kvis::data::Document* revision = reply.add_document();
            revision->set_document_name("Notes");
            // The day digit is i + 1 appended to a fixed prefix, so each row gets a distinct time;
            // this holds for up to nine rows, and the test asks for at most three.
            revision->mutable_sys_period()->set_from("2026-01-0" + std::to_string(i + 1) + " 09:00:00");
        }
        // An sqlc of 0 is a granted listing; the tests pass -1 to refuse it inside the diagnostic.
        reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
        return reply.SerializeAsString();
    }
    if (major == common::op::SELECT_DOCUMENT_WEBPAGE) {
        kvis::data::SelectDocumentWebpageReply reply;
        for (int i = 0; i < rows; ++i) {
            kvis::data::DocumentWebpage* link = reply.add_document_webpage();
            // The link belongs to document 42, the id of OwnDocument.
            link->set_document_webpage_document_id(42);
            link->set_document_webpage_url("https://example.com/" + std::to_string(i));
        }
        reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
        return reply.SerializeAsString();
    }
    if (major == common::op::SELECT_MESSAGE_DOCUMENT) {
        kvis::data::SelectMessageDocumentReply reply;
        for (int i = 0; i < rows; ++i)
            reply.add_message_document()->mutable_message_document_document()->set_document_name(
                "Attached " + std::to_string(i));
        reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
        return reply.SerializeAsString();
    }
    if (major == common::op::SELECT_MESSAGE_USER) {
        kvis::data::SelectMessageUserReply reply;
        for (int i = 0; i < rows; ++i) {
            kvis::data::User* user = reply.add_message()->mutable_message_recipient();
            user->set_user_id(100 + i);
            user->set_user_last_name("Reader" + std::to_string(i));
            user->set_user_first_name("Some");
        }
        reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
        return reply.SerializeAsString();
    }
    return std::string();
}

// Item texts in row order, so two readings of a pane can be compared with ==.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QStringList Names(const QLineEdit* line)
{
    // Splits a line on "; " and drops empty parts, so an empty line gives an empty list.
    return line->text().split(QStringLiteral("; "), Qt::SkipEmptyParts);
}

// A document owned by ME, so the editor opens it as the user's own document.
kvis::data::Document OwnDocument()
{
    kvis::data::Document document;
    document.set_document_id(42);
    document.set_document_user_id(ME);
    document.set_document_name("Notes");
    document.set_document_body("<p>Hello</p>");
    document.mutable_document_security_descriptor()->set_permissions(3);
    return document;
}

// A message from ADA, with ME as a recipient.
kvis::data::Message Received()
{
    kvis::data::Message message;
    message.set_message_id(7);
    message.set_message_user_id(ADA);
    message.set_message_subject("Plans");
    message.set_message_body("<p>The plan</p>");
    message.set_message_parent_id(NullId);
    message.mutable_message_security_descriptor()->set_permissions(0x7ff);
    message.mutable_message_sender()->set_user_id(ADA);
    message.mutable_message_sender()->set_user_last_name("Lovelace");
    message.mutable_message_sender()->set_user_first_name("Ada");
    message.set_message_user_is_recipient(true);
    message.set_message_user_user_id(ME);
    return message;
}

// The same message with a new id and owned by ME, so that MessageEditorView opens it as a draft.
kvis::data::Message Draft()
{
    kvis::data::Message message = Received();
    message.set_message_id(8);
    message.set_message_user_id(ME);
    return message;
}

// One pane: the window it is in, how it is shown, the bar above it, what
// it lists, and how the window reads it again while its bar is hidden.
struct Pane
{
    // Used as the failure message of each check.
    const char* name;
    // The operation the pane lists; the peer answers only this request according to the current
    // fault.
    int major;
    // Builds the window, shows it, and opens the pane, which triggers the first listing read.
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<OutOfDateBar*(QWidget*)> bar;
    std::function<QStringList(QWidget*)> rows;
    // Makes the window ask for the listing again without pressing the bar's Refresh.
    std::function<void(QWidget*)> reread;
};

std::unique_ptr<QWidget> Shown(std::unique_ptr<QWidget> window)
{
    window->show();
    return window;
}

// Triggering twice hides the dock and shows it again; showing it is what makes the web links pane
// read again.
void Toggle(QAction* action)
{
    action->trigger();
    action->trigger();
}

// Six panes: two document-editor docks, and two lists in each message window. Each pane brings its
// own way to reach the bar, the rows and a reread.
std::vector<Pane> Panes()
{
    const auto editor = [](QWidget* window) { return static_cast<DocumentEditorView*>(window); };
    const auto refresh = [](OutOfDateBar* bar) { bar->refreshButton()->click(); };
    return {
        {"revision history", common::op::SELECT_DOCUMENT,
         [] {
             auto window = std::make_unique<DocumentEditorView>(OwnDocument());
             window->show();
             // The revision history lists only while its dock is shown, so the dock is opened
             // right after the window.
             window->revisionDock()->toggleViewAction()->trigger();
             return std::unique_ptr<QWidget>(std::move(window));
         },
         [editor](QWidget* w) { return editor(w)->revisionBar(); },
         [editor](QWidget* w) { return Texts(editor(w)->revisionList()); },
         // Hidden, the history is cleared (it lists only while shown); read
         // again in place, it keeps its rows.
         [editor, refresh](QWidget* w) { refresh(editor(w)->revisionBar()); }},
        {"web links", common::op::SELECT_DOCUMENT_WEBPAGE,
         [] {
             auto window = std::make_unique<DocumentEditorView>(OwnDocument());
             window->show();
             window->urlDock()->toggleViewAction()->trigger();
             return std::unique_ptr<QWidget>(std::move(window));
         },
         [editor](QWidget* w) { return editor(w)->urlDock()->outOfDateBar(); },
         [editor](QWidget* w) { return Texts(editor(w)->urlDock()->findChild<UrlListWidget*>()); },
         [editor](QWidget* w) { Toggle(editor(w)->urlDock()->toggleViewAction()); }},
        {"reader's attached documents", common::op::SELECT_MESSAGE_DOCUMENT,
         [] { return Shown(std::make_unique<MessageReaderView>(Received(), nullptr)); },
         [](QWidget* w) { return w->findChild<OutOfDateBar*>(); },
         [](QWidget* w) { return Texts(w->findChild<QListWidget*>(QStringLiteral("documentsListWidget"))); },
         [refresh](QWidget* w) { refresh(w->findChild<OutOfDateBar*>()); }},
        {"reader's recipient line", common::op::SELECT_MESSAGE_USER,
         [] { return Shown(std::make_unique<MessageReaderView>(Received(), nullptr)); },
         [](QWidget* w) { return w->findChild<OutOfDateBar*>(); },
         [](QWidget* w) { return Names(w->findChild<QLineEdit*>(QStringLiteral("replyToAllLineEdit"))); },
         [refresh](QWidget* w) { refresh(w->findChild<OutOfDateBar*>()); }},
        {"editor's attached documents", common::op::SELECT_MESSAGE_DOCUMENT,
         [] { return Shown(std::make_unique<MessageEditorView>(Draft(), nullptr)); },
         [](QWidget* w) { return w->findChild<OutOfDateBar*>(); },
         [](QWidget* w) { return Texts(w->findChild<QListWidget*>(QStringLiteral("documentsListWidget"))); },
         [refresh](QWidget* w) { refresh(w->findChild<OutOfDateBar*>()); }},
        {"editor's recipient lines", common::op::SELECT_MESSAGE_USER,
         [] { return Shown(std::make_unique<MessageEditorView>(Draft(), nullptr)); },
         [](QWidget* w) { return w->findChild<OutOfDateBar*>(); },
         [](QWidget* w) {
             QStringList all;
             for (const char* line : {"toLineEdit", "ccLineEdit", "bccLineEdit"})
                 all << Names(w->findChild<QLineEdit*>(QLatin1String(line)));
             return all;
         },
         [refresh](QWidget* w) { refresh(w->findChild<OutOfDateBar*>()); }},
    };
}

} // namespace

class ListingPanesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(keyfixtures::InstallEnglishCatalogue()); }

    void init()
    {
        // Settings are fresh for each test function and are dropped in cleanup.
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        kvis::data::User me;
        me.set_user_id(ME);
        me.set_user_last_name("User");
        me.set_user_first_name("Demo");
        // The Registry's current user is ME, which OwnDocument and Draft rely on to open as the
        // user's own.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(me);
    }

    void cleanup()
    {
        // Clears the singleton, so no user carries over into the next test function.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        m_settings.reset();
    }

    void aFailedListingKeepsTheRowsUnderTheBarUntilRefreshReadsThem()
    {
        const struct
        {
            const char* name;
            Fault fault;
        } faults[] = {
            {"refused in the diagnostic", Fault::RefusedInDiagnostic},
            {"refused with an empty payload", Fault::RefusedEmpty},
            {"no answer", Fault::NoAnswer},
            {"unreadable bytes", Fault::Unreadable},
        };
        // Every pane is paired with every fault; each pairing gets its own peer and window.
        for (const Pane& pane : Panes()) {
            for (const auto& each : faults) {
                const QByteArray what = QByteArray(pane.name) + ", " + each.name;
                Fault fault = Fault::None;
                // Two rows on opening and three later, so a later successful read shows up as more
                // rows.
                int rows = 2;
                int asked = 0;
                testing_support::AnsweringExchange peer(
                    [&](int major, int minor, const std::string&, std::string& reply) {
                        // Only the pane's own listing is faulted; every other request gets an
                        // empty, granted reply.
                        const bool listing = major == pane.major
                                             && (major != common::op::SELECT_DOCUMENT
                                                 || minor == common::tag::REVISION_HISTORY);
                        if (!listing) {
                            reply = Listing(major, minor, 0, 0);
                            return true;
                        }
                        // Counts listing requests, so the checks can prove that a reread or
                        // Refresh really asked the peer.
                        ++asked;
                        switch (fault) {
                        case Fault::None:
                            reply = Listing(major, minor, rows, 0);
                            return true;
                        case Fault::RefusedInDiagnostic:
                            reply = Listing(major, minor, rows, -1);
                            return true;
                        case Fault::RefusedEmpty:
                            return testing_support::AnsweringExchange::Refuse(reply);
                        case Fault::NoAnswer:
                            return false;
                        case Fault::Unreadable:
                            reply = "\xff\xff\xff";
                            return true;
                        }
                        // Reached only for a Fault value not listed in the switch.
                        return false;
                    });

                // Read on opening: the rows, no bar.
                std::unique_ptr<QWidget> window = pane.open();
                OutOfDateBar* bar = pane.bar(window.get());
                QVERIFY2(bar != nullptr, what);
                const QStringList two = pane.rows(window.get());
                QVERIFY2(two.size() >= 2, what);
                QVERIFY2(!bar->isOutOfDate(), what);

                // Read again, and it fails: the rows stay, the bar says so.
                fault = each.fault;
                rows = 3;
                int before = asked;
                pane.reread(window.get());
                QVERIFY2(asked > before, what);
                // A failed read must leave exactly the rows of the last good read.
                QVERIFY2(pane.rows(window.get()) == two, what);
                QVERIFY2(bar->isOutOfDate() && bar->isVisibleTo(window.get()), what);
                QVERIFY2(bar->text() == OutOfDateBar::listingNotReadText(), what);

                // Refresh while it still fails: still the same rows.
                before = asked;
                bar->refreshButton()->click();
                QVERIFY2(asked > before, what);
                QVERIFY2(pane.rows(window.get()) == two, what);
                QVERIFY2(bar->isOutOfDate(), what);

                // Refresh once the server answers: what it holds now, no bar.
                fault = Fault::None;
                bar->refreshButton()->click();
                QVERIFY2(pane.rows(window.get()).size() > two.size(), what);
                QVERIFY2(!bar->isOutOfDate() && !bar->isVisibleTo(window.get()), what);
            }
        }
    }

    // A window that opens while its listing fails shows the bar at once,
    // not an empty pane that looks complete.
    void aListingThatFailsOnOpeningShowsTheBar()
    {
        for (const Pane& pane : Panes()) {
            // Here the listing fails from the very first read, so the bar must be out of date as
            // soon as the window opens.
            bool failing = true;
            testing_support::AnsweringExchange peer(
                [&](int major, int minor, const std::string&, std::string& reply) {
                    if (failing && major == pane.major
                        && (major != common::op::SELECT_DOCUMENT || minor == common::tag::REVISION_HISTORY))
                        return testing_support::AnsweringExchange::Refuse(reply);
                    reply = Listing(major, minor, 2, 0);
                    return true;
                });
            std::unique_ptr<QWidget> window = pane.open();
            OutOfDateBar* bar = pane.bar(window.get());
            QVERIFY2(bar->isOutOfDate(), pane.name);
            failing = false;
            // Refresh is the only way a read is asked for after opening; once it succeeds, the bar
            // clears and the rows appear.
            bar->refreshButton()->click();
            QVERIFY2(!bar->isOutOfDate(), pane.name);
            QVERIFY2(pane.rows(window.get()).size() >= 2, pane.name);
        }
    }

private:
    // Holds the temporary settings for one test function: created in init, reset in cleanup.
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
};

QTEST_MAIN(ListingPanesTest)
#include "listingpanes_test.moc"
