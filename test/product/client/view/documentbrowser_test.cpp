// The document browser window: its enabling table, the listings it asks for
// and takes (only its own), the requests of its editing slots and what the
// change replies do in every open browser. A scripted bus stands in for the
// server: every reply reaches every browser, as on the real bus.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "createfolderdialog.h"
#include "datarole.h"
#include "deletefolderrequest3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "deletefolderreply3.pb.h"
#include "documentbrowserview.h"
#include "documentsearchchooser.h"
#include "documentviewtesting.h"
#include "failurenotice.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "itemtype.h"
#include "modaldriver.h"
#include "outsidereading.h"
#include "plainlabels.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "registry.h"
#include "scopedoverride.h"
#include "answeringexchange.h"
#include "buscodes.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "sharedicons.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"

using documentviewtest::Document;
using documentviewtest::Folder;
using testing_support::ModalDriver;

namespace {

// The id of the user set into the Registry; the listing requests and the pasted copy are checked
// against it.
const int MY_ID = 5;
// The user's folder; the scripted folders and documents are placed in it as their parent.
const int HOME_ID = 100;

// One request as a browser delivered it, recorded in the order it was sent.
struct Sent
{
    int major;
    int minor;
    // The serialized protobuf request, which the tests parse back to check its fields.
    std::string payload;
};

// The default answer has zero error codes and an empty reply.
struct Answer
{
    int majorErcode = 0;
    int minorErcode = 0;
    std::string reply;
};

// Joins browsers as the bus does and answers each request from a script.
class ScriptedBus
{
public:
    // By default every request gets the default Answer; tests replace this before they open
    // browsers.
    std::function<Answer(const Sent&)> script = [](const Sent&) { return Answer{}; };
    // The requests from every browser on this bus, in sending order.
    std::vector<Sent> sent;

    DocumentBrowserView* open()
    {
        // Owned by m_browsers, so each browser lives exactly as long as the bus.
        auto* browser = new DocumentBrowserView(nullptr);
        // Without this, closing a browser would delete it while the unique_ptr still owns it, and
        // the pointer would be deleted twice.
        browser->setAttribute(Qt::WA_DeleteOnClose, false);
        m_browsers.emplace_back(browser);
        // The browser is the connection's context, so the connection goes away with it.
        QObject::connect(browser, &AbstractMainWindow::deliverRequest, browser,
                         [this](int major, int minor, const std::string& payload) {
                             const Sent request{major, minor, payload};
                             // The request is recorded before the script runs, so a script that
                             // reads sent already finds it there.
                             sent.push_back(request);
                             const Answer answer = script(request);
                             // Each reply goes to every open browser, with the request's own
                             // major, minor and payload, so each browser has to tell its own
                             // replies from those of the others.
                             for (auto& each : m_browsers)
                                 each->receiveReply(major, minor, payload, answer.majorErcode,
                                                    answer.minorErcode, answer.reply);
                         });
        return browser;
    }

private:
    // Destroyed with the bus, which is why each test's browsers are gone at the end of its scope.
    std::vector<std::unique_ptr<DocumentBrowserView>> m_browsers;
};

// Builds the reply to a change request: the given return code and sqlc, with zero bus error codes.
template <class Reply>
Answer Change(int returnCode, int sqlc = 0)
{
    Reply reply;
    reply.set_return_code(returnCode);
    reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    return Answer{0, 0, reply.SerializeAsString()};
}

// Row 0 of the side pane is the home folder; opening it sends its listing requests on the bus.
void OpenHomeFolder(DocumentBrowserView* browser)
{
    SidePaneListWidget* side = browser->sidePane();
    side->setCurrentRow(0);
    side->open(side->item(0));
}

// A left click in the middle of a row, as the mouse gives it.
void ClickRow(QListWidget* list, int row)
{
    // A real mouse event at the centre of the row's rectangle in viewport coordinates, so
    // selection runs through the same signals as a user's click; the list must be shown for the
    // rectangle to be valid.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// One character per action in this fixed order: '1' enabled, '0' disabled, '?' not found. For
// example "1110011110" means New Folder, New Document, Open, Delete, Rename, Redescribe and Open
// Keyring are enabled while Copy, Paste and Search are not.
QString EnabledRow(DocumentBrowserView* browser)
{
    QString row;
    for (const char* name : {"NewFolder", "NewDocument", "OpenItem", "CopyItem", "PasteItem", "DeleteItem",
                             "RenameItem", "RedescribeItem", "OpenItemKeyring", "FolderDocumentSearchItem"}) {
        QAction* found = nullptr;
        // Actions are matched by the catalogue's translation of the source text; when several
        // match, the last one found is used.
        for (QAction* action : browser->findChildren<QAction*>())
            if (action->text() == QCoreApplication::translate("DocumentBrowserView", name))
                found = action;
        row += found == nullptr ? QLatin1Char('?') : found->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return row;
}

// Returns the first action whose text matches exactly, or null; the callers use the result without
// checking.
QAction* ActionNamed(DocumentBrowserView* browser, const QString& text)
{
    for (QAction* action : browser->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

class DocumentBrowserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every expected text below comes from this catalogue, so a catalogue that fails to load
        // fails the whole run here.
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        QCoreApplication::setApplicationName(QStringLiteral("Quillon"));
        // The user is set once for the whole run and again before each test, in case a test
        // changed it.
        SetUser(true);
    }

    void init()
    {
        // Cleared so that a copy made in one test cannot enable Paste in the next.
        QApplication::clipboard()->clear();
        SetUser(true);
        // What a folder holds is read from the server before a create: empty.
        m_server.emplace([](int major, int, const std::string&, std::string& reply) {
            if (major == common::op::SELECT_FOLDER)
                reply = kvis::data::SelectFolderReply().SerializeAsString();
            else if (major == common::op::SELECT_DOCUMENT)
                reply = kvis::data::SelectDocumentReply().SerializeAsString();
            else
                return false;
            return true;
        });
    }

    // Drops the exchange after each test, so the next init starts with a new one.
    void cleanup() { m_server.reset(); }

    void aFreshBrowserHasOnlyCloseAndAboutEnabled()
    {
        ScriptedBus bus;
        DocumentBrowserView* browser = bus.open();
        // A fresh browser has nothing selected, so all ten actions in EnabledRow are off.
        QCOMPARE(EnabledRow(browser), QStringLiteral("0000000000"));
        QVERIFY(ActionNamed(browser, QStringLiteral("Close"))->isEnabled());
        QVERIFY(ActionNamed(browser, QStringLiteral("About Quillon..."))->isEnabled());
        QCOMPARE(browser->windowTitle(), QStringLiteral("Document Browser"));
        QStringList menus;
        for (QAction* action : browser->menuBar()->actions())
            if (action->isVisible())
                menus << action->text().remove(QLatin1Char('&'));
        // Only visible menus count, so a hidden menu does not fail the comparison.
        QCOMPARE(menus, (QStringList{"File", "Edit", "Help"}));
        // Nothing is listed before a folder is opened.
        QCOMPARE(browser->mainPane()->count(), 0);
    }

    void theSelectionSlotsFollowTheEnablingTable()
    {
        ScriptedBus bus;
        DocumentBrowserView* browser = bus.open();
        // The two folder keys differ only in permissions, 1|64 against 1; the cases name them
        // "with search" and "without".
        kvis::data::FolderKey searchable = documentviewtest::FolderKey(7, "Shared");
        searchable.mutable_folder_key_security_descriptor()->set_permissions(1 | 64);
        kvis::data::FolderKey blind = documentviewtest::FolderKey(8, "Blind");
        blind.mutable_folder_key_security_descriptor()->set_permissions(1);
        const struct
        {
            const char* name;
            std::function<void()> select;
            const char* row;
        } cases[] = {
            {"folder", [&] { browser->folderItemSelected(Folder(2, "A")); }, "1110011110"},
            {"document", [&] { browser->documentItemSelected(Document(3, "D")); }, "1111011110"},
            {"group key", [&] { browser->groupKeyItemSelected(kvis::data::GroupKey()); }, "0010000000"},
            {"user", [&] { browser->userItemSelected(kvis::data::User()); }, "0010000000"},
            {"document key", [&] { browser->documentKeyItemSelected(kvis::data::DocumentKey()); }, "0010000000"},
            {"folder key with search", [&] { browser->folderKeyItemSelected(searchable); }, "0010000001"},
            {"folder key without", [&] { browser->folderKeyItemSelected(blind); }, "0010000000"},
            {"folder shortcut", [&] { browser->folderShortcutItemSelected(Folder(2, "A")); }, "1100000001"},
            {"folder key shortcut", [&] { browser->folderKeyShortcutItemSelected(searchable); }, "0000000001"},
        };
        for (const auto& each : cases) {
            // Every case starts from the same state, a document and then a folder selected, so a
            // row is never compared against what the previous case left.
            browser->documentItemSelected(Document(3, "D")); // a known start
            browser->folderItemSelected(Folder(2, "A"));
            each.select();
            // On failure the message gives the case's name and the row that was actually found.
            QVERIFY2(EnabledRow(browser) == QLatin1String(each.row),
                     qPrintable(QStringLiteral("%1: %2").arg(each.name, EnabledRow(browser))));
        }
    }

    // Clicks and the Copy action, as a user goes about it.
    void aCopyInAnyWindowEnablesPasteInEveryBrowser()
    {
        ScriptedBus bus;
        bus.script = [](const Sent& request) {
            kvis::data::SelectFolderReply folders;
            kvis::data::SelectDocumentReply documents;
            // Major 40 is answered with a folder and major 37 with a document in the home folder,
            // so the home listing shows "Plans" in row 0 and "Notes" in row 1.
            if (request.major == 40)
                *folders.add_folder() = Folder(11, "Plans", HOME_ID);
            else if (request.major == 37)
                *documents.add_document() = Document(21, "Notes", HOME_ID);
            else
                return Answer{};
            return Answer{0, 0, request.major == 40 ? folders.SerializeAsString() : documents.SerializeAsString()};
        };
        DocumentBrowserView* first = bus.open();
        DocumentBrowserView* second = bus.open();
        // Shown because ClickRow sends real mouse events, which need the widgets on screen.
        first->show();
        second->show();
        QAction* pasteInSecond = ActionNamed(second, QStringLiteral("Paste"));
        ClickRow(second->sidePane(), 1); // Home Groups
        QVERIFY(!pasteInSecond->isEnabled());

        ClickRow(first->sidePane(), 0); // Home Folder
        // Row 1 is the document, since the folder is listed first.
        ClickRow(first->mainPane(), 1); // the document
        // The window's Copy, not the one of the pane's context menu.
        for (QAction* action : first->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            if (action->text() == QLatin1String("Copy"))
                action->trigger();
        QVERIFY(ActionNamed(first, QStringLiteral("Paste"))->isEnabled());
        // The second browser enables Paste from the clipboard change alone, although nothing was
        // copied in it.
        QVERIFY(pasteInSecond->isEnabled());

        // Opening the home folder keeps Paste; a folder selected takes it
        // away, a click on empty space brings it back.
        ClickRow(second->sidePane(), 0);
        // With the home folder open and nothing selected, New Folder, New Document, Paste and
        // Search are on.
        QCOMPARE(EnabledRow(second), QStringLiteral("1100100001"));
        ClickRow(second->mainPane(), 0);
        QVERIFY(!pasteInSecond->isEnabled());
        QWidget* empty = second->mainPane()->viewport();
        // A click near the bottom of the viewport lands below the two rows, on empty space, which
        // clears the selection.
        QTest::mouseClick(empty, Qt::LeftButton, {}, QPoint(10, empty->height() - 10));
        QVERIFY(pasteInSecond->isEnabled());
    }

    // Any program can read the clipboard: it gets a document's body only when
    // the document allows viewing and copying, and that copy is audited once.
    // A paste in the program still copies the whole document.
    void theClipboardCarriesTheBodyOnlyWhenTheDocumentAllowsCopying()
    {
        // Each case gives the permissions set on the copied document and whether its body may
        // reach the clipboard.
        const struct
        {
            const char* name;
            int permissions;
            bool leaves;
        } cases[] = {
            {"view only", 0x001, false},
            {"view and copy", 0x101, true},
            {"copy without view", 0x100, false},
        };
        const std::string body = "<p>SECRET-BODY</p>";
        for (const auto& each : cases) {
            ScriptedBus bus;
            DocumentBrowserView* browser = bus.open();
            OpenHomeFolder(browser);
            kvis::data::Document source = Document(3, "Notes", 9);
            source.set_document_body(body);
            source.mutable_document_security_descriptor()->set_permissions(each.permissions);
            // Only the requests sent from here on count toward the copy's audit.
            const size_t before = bus.sent.size();
            browser->copyDocument(source);

            const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
            QVERIFY(data != nullptr);
            QCOMPARE(data->formats(), QStringList{"kvis/proto/Document"});
            // What another program would read from the clipboard's data.
            const QByteArray outside = testing_support::OutsideReading(*data);
            QVERIFY2(outside.contains("SECRET-BODY") == each.leaves, each.name);
            // The name is readable outside in every case; only the body depends on the
            // permissions.
            QVERIFY2(outside.contains("Notes"), each.name);
            std::vector<Sent> audits;
            // Requests with major -12 are the audit requests; the record parsed below is the
            // copy-to-clipboard log event.
            for (size_t i = before; i < bus.sent.size(); ++i)
                if (bus.sent[i].major == -12)
                    audits.push_back(bus.sent[i]);
            QCOMPARE(int(audits.size()), each.leaves ? 1 : 0);
            if (each.leaves) {
                kvis::data::LogEventCopyDocumentToClipboardRequest audit;
                QVERIFY(audit.ParseFromString(audits.front().payload));
                QCOMPARE(audit.document().document_id(), 3);
                // The audited size is the body's length in bytes, 18 for this body.
                QCOMPARE(audit.size(), int(body.size()));
            }

            // The paste sends the full body in every case, including "view only", so the copy
            // inside the program does not depend on what the clipboard carries.
            browser->pasteItem();
            QCOMPARE(bus.sent.back().major, 22);
            kvis::data::InsertDocumentRequest insert;
            QVERIFY(insert.ParseFromString(bus.sent.back().payload));
            QCOMPARE(insert.document().document_body(), body);
        }

        // What another program offers under the format is pasted only when
        // it carries the body: a record that kept it back is no copy.
        ScriptedBus bus;
        DocumentBrowserView* browser = bus.open();
        OpenHomeFolder(browser);
        // A drag of the main pane that gave the body away is audited too.
        emit browser->mainPane()->copyBytesToClipboard(Document(5, "Dragged"), 11);
        QCOMPARE(bus.sent.back().major, -12);
        kvis::data::LogEventCopyDocumentToClipboardRequest dragged;
        QVERIFY(dragged.ParseFromString(bus.sent.back().payload));
        QCOMPARE(dragged.document().document_id(), 5);
        QCOMPARE(dragged.size(), 11);
        // A passcode never leaves with a record: one that was withheld would
        // leave the copy without it.
        // A paste refused says why in the window's status bar.
        DocumentBrowserView* folderless = bus.open();
        // body and passcodeField say whether the record keeps its body and its password field;
        // folder chooses the browser with an open folder; bytes, when set, replace the record;
        // says is the catalogue key of the expected refusal, or null when the paste must send an
        // insert.
        const struct
        {
            const char* name;
            bool body;
            bool passcodeField;
            bool folder;
            const char* bytes;
            const char* says;
        } foreignCases[] = {
            {"body withheld", false, true, true, nullptr, "PasteWithheld"},
            {"passcode withheld", true, false, true, nullptr, "PasteWithheld"},
            {"body and no passcode", true, true, true, nullptr, nullptr},
            {"no folder current", true, true, false, nullptr, "PasteNoFolder"},
            {"bytes that are no record", true, true, true, "\x0a\xff\xff", "PasteNotADocument"},
        };
        for (const auto& each : foreignCases) {
            kvis::data::Document record = Document(4, "Elsewhere", 9);
            if (!each.body)
                record.clear_document_body();
            record.mutable_document_security_descriptor()->set_permissions(0x101);
            // Setting an empty password makes the field present with an empty value, which is what
            // the "passcode withheld" case leaves out.
            if (each.passcodeField)
                record.mutable_document_security_descriptor()->set_password("");
            // The clipboard takes ownership of this object when setMimeData is called, so it is
            // never deleted here.
            auto* foreign = new QMimeData;
            const std::string bytes = each.bytes != nullptr ? std::string(each.bytes) : record.SerializeAsString();
            foreign->setData(QStringLiteral("kvis/proto/Document"), QByteArray(bytes.data(), int(bytes.size())));
            QApplication::clipboard()->setMimeData(foreign, QClipboard::Clipboard);
            DocumentBrowserView* pasting = each.folder ? browser : folderless;
            // Cleared so that the previous case's notice cannot satisfy this one.
            pasting->failureNotice()->clear();
            // Paste is enabled in every case, so a refusal comes from pasteItem itself and not
            // from a disabled action.
            QVERIFY2(ActionNamed(pasting, QStringLiteral("Paste"))->isEnabled(), each.name);
            const size_t before = bus.sent.size();
            pasting->pasteItem();
            // Exactly one request is sent when the paste is accepted, and none when it is refused.
            QVERIFY2(bus.sent.size() == before + (each.says == nullptr ? 1 : 0), each.name);
            if (each.says != nullptr) {
                QVERIFY2(pasting->failureNotice()->isShown(), each.name);
                const QString text = QCoreApplication::translate("DocumentBrowserView", each.says);
                // The translation must differ from its key; if they are equal, the catalogue has
                // no text for that key.
                QVERIFY2(text != QLatin1String(each.says), each.says);
                QCOMPARE(pasting->failureNotice()->text(), text);
            }
        }
    }

    // Every box that names a folder or a document shows the name as plain
    // text: the delete questions and the refusal of a duplicate name.
    void boxesShowNamesAsPlainText()
    {
        ScriptedBus bus;
        // The server refuses the new document as a duplicate.
        bus.script = [](const Sent& request) {
            // Only the insert request, major 22, is refused, with the sqlc that the refusal table
            // below calls unique.
            return request.major == 22 ? Change<kvis::data::InsertDocumentReply>(0, 83906754) : Answer{};
        };
        DocumentBrowserView* browser = bus.open();
        OpenHomeFolder(browser);
        // The markup-bearing name from the testing support; PlainLabelsProblem reports whether a
        // box showed it as anything but plain text.
        const std::string name = testing_support::MarkupName().toStdString();
        const struct
        {
            const char* name;
            std::function<void(ModalDriver&)> ask;
        } cases[] = {
            {"delete document", [&](ModalDriver&) { browser->deleteDocument(Document(3, name)); }},
            {"delete folder", [&](ModalDriver&) { browser->deleteFolder(Folder(2, name)); }},
            {"duplicate document", [&](ModalDriver&) { browser->newDocument(); }},
        };
        for (const auto& each : cases) {
            ModalDriver driver;
            QString problem = QStringLiteral("no box");
            // problem stays "no box" unless a message box appears, so a case in which no box comes
            // up fails too.
            const auto box = [&problem](QMessageBox* box) {
                problem = testing_support::PlainLabelsProblem(*box, testing_support::MarkupName());
                box->reject();
            };
            const bool create = QLatin1String(each.name) == QLatin1String("duplicate document");
            // The refusal's box comes between the dialog and the dialog opened
            // again with what was typed.
            if (create)
                driver.answer([](QWidget* modal) {
                    qobject_cast<QDialog*>(modal)->findChildren<QLineEdit*>().first()->setText(
                        testing_support::MarkupName());
                    qobject_cast<QDialog*>(modal)->accept();
                });
            driver.answer<QMessageBox>(box);
            if (create)
                driver.reject();
            each.ask(driver);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(each.name), problem)));
            // Any modal with no queued answer is recorded as unexpected.
            QVERIFY(driver.unexpected().isEmpty());
        }
    }

    void noItemSelectedUnderHomeGroupsDisablesSearch()
    {
        ScriptedBus bus;
        DocumentBrowserView* browser = bus.open();
        OpenHomeFolder(browser);
        browser->noItemSelected();
        // With the home folder open and nothing selected, Search, the last character, stays on.
        QCOMPARE(EnabledRow(browser).right(1), QStringLiteral("1"));
        SidePaneListWidget* side = browser->sidePane();
        // Row 1 of the side pane is Home Groups; with it open and nothing selected, every action
        // is off.
        side->setCurrentRow(1);
        side->open(side->item(1));
        browser->noItemSelected();
        QCOMPARE(EnabledRow(browser), QStringLiteral("0000000000"));
    }

    void foldersAreListedBeforeDocumentsAndOnlyInTheRequester()
    {
        ScriptedBus bus;
        bus.script = [](const Sent& request) {
            if (request.major == 40) {
                kvis::data::SelectFolderReply reply;
                *reply.add_folder() = Folder(11, "Zeta", HOME_ID);
                return Answer{0, 0, reply.SerializeAsString()};
            }
            if (request.major == 37) {
                kvis::data::SelectDocumentReply reply;
                *reply.add_document() = Document(21, "Alpha", HOME_ID);
                return Answer{0, 0, reply.SerializeAsString()};
            }
            return Answer{};
        };
        DocumentBrowserView* requester = bus.open();
        DocumentBrowserView* other = bus.open();
        // The other browser lists first, so its count already holds its own listing before the
        // requester asks.
        OpenHomeFolder(other);
        const int otherCount = other->mainPane()->count();
        OpenHomeFolder(requester);
        // The folder comes first although "Zeta" sorts after "Alpha", so the order follows the
        // item type, not the name.
        QCOMPARE(requester->mainPane()->count(), 2);
        QCOMPARE(requester->mainPane()->item(0)->type(), int(FolderItem));
        QCOMPARE(requester->mainPane()->item(1)->type(), int(DocumentItem));
        // The second listing, asked for by the requester, left the other browser alone.
        QCOMPARE(other->mainPane()->count(), otherCount);
        // The requester's listing is a major 40 request followed by a major 37 request, both with
        // minor -38.
        QCOMPARE(bus.sent.at(bus.sent.size() - 2).major, 40);
        QCOMPARE(bus.sent.at(bus.sent.size() - 2).minor, -38);
        QCOMPARE(bus.sent.back().major, 37);
        QCOMPARE(bus.sent.back().minor, -38);
    }

    void missingIdsAreAskedForAsZeroOrTheNullId()
    {
        ScriptedBus bus;
        DocumentBrowserView* browser = bus.open();
        // A user without user_folder_id; two requests follow, one with major 39 and one whose
        // payload parses as a document key select.
        browser->openUser(kvis::data::User()); // no user_folder_id
        QCOMPARE(bus.sent.size(), size_t(2));
        kvis::data::SelectFolderKeyRequest folderKeys;
        QVERIFY(folderKeys.ParseFromString(bus.sent[0].payload));
        QCOMPARE(bus.sent[0].major, 39);
        // A missing folder id is sent as 0, while the user id comes from the Registry.
        QCOMPARE(folderKeys.folder_parent_id(), 0);
        QCOMPARE(folderKeys.folder_key_user_id(), MY_ID);
        kvis::data::SelectDocumentKeyRequest documentKeys;
        QVERIFY(documentKeys.ParseFromString(bus.sent[1].payload));
        QCOMPARE(documentKeys.document_folder_id(), 0);

        browser->openGroupKey(kvis::data::GroupKey()); // no group
        kvis::data::SelectUserRequest users;
        QVERIFY(users.ParseFromString(bus.sent.back().payload));
        QCOMPARE(bus.sent.back().major, 50);
        // A missing group id is sent as the smallest 32-bit int, not as 0.
        QCOMPARE(users.user_group_id(), -2147483648);
    }

    // Every browser sees every reply, but only the one that sent the change
    // explains its refusal; a refusal that names an existing record reads the
    // folder again, so that the pane shows that record.
    void eachWindowExplainsOnlyItsOwnRefusals()
    {
        const int unique = 83906754;
        const int foreignKey = 50352322;
        using Act = std::function<void(DocumentBrowserView*)>;
        // major is the change request the script refuses; answer is its reply; message is the box
        // text expected in the sender, empty when no box may appear.
        struct Case
        {
            const char* name;
            int major;
            Answer answer;
            // The dialog the action opens (a text to type), or nothing for the
            // delete's confirmation.
            const char* dialog;
            Act act;
            QString message;
        };
        // The sqlc decides the message: for an insert or rename the one the table calls unique
        // gives a duplicate box, while for a folder delete the other one gives the non-empty box.
        const std::vector<Case> table = {
            {"insert folder, duplicate", 25, Change<kvis::data::InsertFolderReply>(0, unique), "folder",
             [](DocumentBrowserView* b) { b->newFolder(); }, "A folder named 'Plans' already exists."},
            {"insert folder, other", 25, Change<kvis::data::InsertFolderReply>(0, foreignKey), "folder",
             [](DocumentBrowserView* b) { b->newFolder(); }, ""},
            {"rename folder, duplicate", 56, Change<kvis::data::UpdateFolderReply>(0, unique), "text",
             [](DocumentBrowserView* b) { b->renameFolder(Folder(2, "Old", HOME_ID)); },
             "A folder named 'Plans' already exists."},
            {"rename document, duplicate", 53, Change<kvis::data::UpdateDocumentReply>(0, unique), "text",
             [](DocumentBrowserView* b) { b->renameDocument(Document(3, "Notes", HOME_ID)); },
             "A document named 'Plans' already exists."},
            {"rename document, other", 53, Change<kvis::data::UpdateDocumentReply>(0, foreignKey), "text",
             [](DocumentBrowserView* b) { b->renameDocument(Document(3, "Notes", HOME_ID)); }, ""},
            {"delete folder, non-empty", 10, Change<kvis::data::DeleteFolderReply>(0, foreignKey), nullptr,
             [](DocumentBrowserView* b) { b->deleteFolder(Folder(2, "Old", HOME_ID)); },
             "You cannot delete a non-empty folder."},
            {"delete folder, other", 10, Change<kvis::data::DeleteFolderReply>(0, unique), nullptr,
             [](DocumentBrowserView* b) { b->deleteFolder(Folder(2, "Old", HOME_ID)); }, ""},
        };
        for (const Case& each : table) {
            ScriptedBus bus;
            // The folder read again holds the record the refusal names.
            // (made by someone else before the change was sent).
            bool changeSent = false;
            bus.script = [&each, &changeSent](const Sent& request) {
                if (request.major == each.major) {
                    changeSent = true;
                    return each.answer;
                }
                if (request.major == 40) {
                    kvis::data::SelectFolderReply folders;
                    *folders.add_folder() = Folder(2, "Old", HOME_ID);
                    if (changeSent)
                        *folders.add_folder() = Folder(4, "Plans", HOME_ID);
                    return Answer{0, 0, folders.SerializeAsString()};
                }
                return Answer{};
            };
            DocumentBrowserView* sender = bus.open();
            DocumentBrowserView* other = bus.open();
            // Both browsers show the home folder and the document "Notes" before the action.
            for (DocumentBrowserView* browser : {sender, other}) {
                OpenHomeFolder(browser);
                emit browser->addDocumentItem(Document(3, "Notes", HOME_ID));
            }
            const int otherItems = other->mainPane()->count();
            ModalDriver driver;
            QStringList boxes;
            // Queues an answer for one message box, recording whether its parent is the sender or
            // another window.
            const auto box = [&driver, &boxes, sender] {
                driver.answer<QMessageBox>([&boxes, sender](QMessageBox* shown) {
                    boxes << (shown->parentWidget() == sender ? QStringLiteral("sender: ")
                                                              : QStringLiteral("other: "))
                                 + shown->text();
                    shown->accept();
                });
            };
            // The delete's confirmation is answered with Ok; a create or rename dialog is given
            // "Plans".
            if (each.dialog == nullptr) {
                driver.answer<QMessageBox>([](QMessageBox* confirm) { confirm->button(QMessageBox::Ok)->click(); });
            } else if (QLatin1String(each.dialog) == QLatin1String("folder")) {
                driver.answer<CreateFolderDialog>([](CreateFolderDialog* dialog) {
                    dialog->findChildren<QLineEdit*>().first()->setText(QStringLiteral("Plans"));
                    dialog->accept();
                });
            } else {
                driver.answer<QInputDialog>([](QInputDialog* dialog) {
                    dialog->setTextValue(QStringLiteral("Plans"));
                    dialog->accept();
                });
            }
            // A box is queued only when one is expected, so an extra box shows up in
            // driver.unexpected().
            if (!each.message.isEmpty())
                box();
            // A refused create or rename asks again with what was typed.
            if (each.dialog != nullptr)
                driver.reject();
            each.act(sender);
            const QStringList expected =
                each.message.isEmpty() ? QStringList() : QStringList{QStringLiteral("sender: ") + each.message};
            QVERIFY2(boxes == expected, qPrintable(QString::fromLatin1(each.name) + QLatin1String(": ")
                                                  + boxes.join(QLatin1Char('|'))));
            QVERIFY2(driver.unexpected().isEmpty(), each.name);
            // No queued answer is left, so every modal expected did appear.
            QCOMPARE(driver.pending(), 0);
            // The other browser received the same reply but listed nothing new and showed no
            // notice.
            QVERIFY2(other->mainPane()->count() == otherItems, each.name);
            QVERIFY2(!other->failureNotice()->isShown(), each.name);
            // Only the duplicate-folder cases check that the pane, listed again, shows the "Plans"
            // record the refusal names.
            if (each.message.contains(QLatin1String("folder named"))) {
                bool shown = false;
                for (int row = 0; row < sender->mainPane()->count(); ++row)
                    shown = shown || sender->mainPane()->item(row)->text() == QLatin1String("Plans");
                QVERIFY2(shown, each.name);
            }
        }
    }

    void aBlankNameWarnsAndSendsNothing()
    {
        ScriptedBus bus;
        DocumentBrowserView* browser = bus.open();
        OpenHomeFolder(browser);
        const size_t before = bus.sent.size();
        ModalDriver driver;
        QString warning;
        driver.answer<CreateFolderDialog>([](CreateFolderDialog* dialog) {
            // A name of spaces only counts as blank.
            dialog->findChildren<QLineEdit*>().first()->setText(QStringLiteral("   "));
            dialog->accept();
        });
        driver.answer<QMessageBox>([&warning](QMessageBox* box) {
            warning = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        });
        browser->newFolder();
        // The box's title and text are joined with '|' so that one comparison checks both.
        QCOMPARE(warning, QStringLiteral("Folder...|Please enter a folder name."));
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral(" "));
            dialog->accept();
        });
        driver.answer<QMessageBox>([&warning](QMessageBox* box) {
            warning = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        });
        browser->redescribeDocument(Document(3, "Notes"));
        QCOMPARE(warning, QStringLiteral("Redescribte Document|Document description is empty!"));
        // Neither blank name sent anything.
        QCOMPARE(bus.sent.size(), before);
        QVERIFY(driver.unexpected().isEmpty());
    }

    void pastedNamesMayHaveSixtyThreeCharactersAndTheCopyIsMine()
    {
        ScriptedBus bus;
        DocumentBrowserView* browser = bus.open();
        OpenHomeFolder(browser);
        // The 41-character name becomes a 63-character name in the insert, so the paste adds 22
        // characters; with 42 the result would pass 63, and the paste is refused with the
        // PasteNameTooLong notice.
        for (int length : {41, 42}) {
            kvis::data::Document source = Document(3, std::string(length, 'n'), 9);
            // Another user's id on the copied record; the insert must carry MY_ID instead.
            source.set_document_user_id(77); // someone else's bytes on the clipboard
            source.mutable_document_security_descriptor()->set_permissions(3);
            browser->copyDocument(source);
            const size_t before = bus.sent.size();
            browser->pasteItem();
            if (length == 42) {
                QCOMPARE(bus.sent.size(), before);
                QCOMPARE(browser->failureNotice()->text(),
                         QCoreApplication::translate("DocumentBrowserView", "PasteNameTooLong"));
                continue;
            }
            QCOMPARE(bus.sent.size(), before + 1);
            QCOMPARE(bus.sent.back().major, 22);
            kvis::data::InsertDocumentRequest insert;
            QVERIFY(insert.ParseFromString(bus.sent.back().payload));
            QCOMPARE(int(insert.document().document_name().size()), 63);
            // The copy belongs to the current user and lands in the open home folder, whatever the
            // source said.
            QCOMPARE(insert.document().document_user_id(), MY_ID);
            QCOMPARE(insert.document().document_folder_id(), HOME_ID);
            // The insert carries no document id, only the copied fields.
            QVERIFY(!insert.document().has_document_id());
            QCOMPARE(insert.document().document_security_descriptor().permissions(), 3);
            QCOMPARE(insert.document().document_security_descriptor().password(), std::string());
            // The password field is present but empty, even though the source had none set.
            QVERIFY(insert.document().document_security_descriptor().has_password());
        }
    }

    void aRedescriptionSendsTwoFieldsAndThePaneMergesEachChange()
    {
        ScriptedBus bus;
        bus.script = [](const Sent& request) {
            // Only the document update, major 53, is answered, with return code 1.
            return request.major == 53 ? Change<kvis::data::UpdateDocumentReply>(1) : Answer{};
        };
        DocumentBrowserView* browser = bus.open();
        DocumentBrowserView* other = bus.open();
        OpenHomeFolder(browser);
        OpenHomeFolder(other);
        for (DocumentBrowserView* each : {browser, other})
            emit each->addDocumentItem(Document(3, "Notes", HOME_ID, "old"));
        ModalDriver driver;
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            // The surrounding spaces are trimmed, so the request carries "fresh".
            dialog->setTextValue(QStringLiteral("  fresh  "));
            dialog->accept();
        });
        browser->redescribeDocument(Document(3, "Notes", HOME_ID, "old"));
        kvis::data::UpdateDocumentRequest update;
        QVERIFY(update.ParseFromString(bus.sent.back().payload));
        QCOMPARE(bus.sent.back().minor, -45);
        kvis::data::UpdateDocumentRequest expected;
        expected.mutable_document()->set_document_id(3);
        expected.mutable_document()->set_document_description("fresh");
        // Comparing the serialized forms proves that the request sets only the id and the
        // description.
        QCOMPARE(update.SerializeAsString(), expected.SerializeAsString());

        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("Renamed"));
            dialog->accept();
        });
        browser->renameDocument(Document(3, "Notes", HOME_ID, "fresh"));
        // Both browsers merged each change into the item they hold: the new name and the earlier
        // description, with the stored body and folder kept, since each update carries only the
        // fields it changes.
        for (DocumentBrowserView* each : {browser, other}) {
            QListWidgetItem* item = each->mainPane()->item(0);
            const auto stored = item->data(DocumentDataRole).value<kvis::data::Document>();
            QCOMPARE(item->text(), QStringLiteral("Renamed"));
            QCOMPARE(stored.document_description(), std::string("fresh"));
            QCOMPARE(stored.document_body(), std::string("<p>body</p>"));
            QCOMPARE(stored.document_folder_id(), HOME_ID);
        }
    }

    void aRefusedDeleteKeepsTheItemAndSaysSo()
    {
        // Return code 0 is the refused delete and 1 the accepted one.
        for (int returnCode : {0, 1}) {
            ScriptedBus bus;
            bus.script = [returnCode](const Sent& request) {
                return request.major == 7 ? Change<kvis::data::DeleteDocumentReply>(returnCode) : Answer{};
            };
            DocumentBrowserView* browser = bus.open();
            OpenHomeFolder(browser);
            emit browser->addDocumentItem(Document(3, "Notes", HOME_ID));
            ModalDriver driver;
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            browser->deleteDocument(Document(3, "Notes", HOME_ID));
            QCOMPARE(bus.sent.back().major, 7);
            // A refused delete keeps the item and shows the notice; an accepted one removes it and
            // shows nothing.
            QCOMPARE(browser->mainPane()->count(), returnCode == 0 ? 1 : 0);
            QCOMPARE(browser->failureNotice()->isShown(), returnCode == 0);
            if (returnCode == 0)
                QCOMPARE(browser->failureNotice()->text(), QStringLiteral("The document 'Notes' could not be deleted."));
        }
    }

    void aSecondBrowserSharesTheIconsOfTheFirst()
    {
        ScriptedBus bus;
        DocumentBrowserView* first = bus.open();
        DocumentBrowserView* second = bus.open();
        for (DocumentBrowserView* browser : {first, second}) {
            OpenHomeFolder(browser);
            emit browser->addFolderItem(Folder(2, "Plans", HOME_ID));
        }
        // Both browsers must hold the same cache keys, so the icons are shared rather than loaded
        // once for each window.
        const QList<qint64> keys = sharedicons::IconKeys(*first);
        QVERIFY(keys.size() > 10);
        QCOMPARE(sharedicons::IconKeys(*second), keys);
    }

    void moveRepliesAddInTheTargetAndRemoveElsewhere()
    {
        ScriptedBus bus;
        // A move carries the id and the new parent only: a browser that shows
        // the new parent lists it again and finds the folder there.
        int plansParent = HOME_ID;
        bus.script = [&plansParent](const Sent& request) {
            if (request.major == 56) {
                kvis::data::UpdateFolderRequest update;
                update.ParseFromString(request.payload);
                // Only a move, a parent id without a name, is accepted; any other folder update
                // gets the default answer.
                if (update.folder().has_folder_name() || !update.folder().has_folder_parent_id())
                    return Answer{};
                plansParent = update.folder().folder_parent_id();
                return Change<kvis::data::UpdateFolderReply>(1);
            }
            if (request.major == 40) {
                kvis::data::SelectFolderRequest select;
                select.ParseFromString(request.payload);
                kvis::data::SelectFolderReply reply;
                // A listing holds "Plans" only when it asks for the folder's current parent.
                if (select.folder_parent_id() == plansParent)
                    *reply.add_folder() = Folder(2, "Plans", plansParent);
                return Answer{0, 0, reply.SerializeAsString()};
            }
            return Answer{};
        };
        DocumentBrowserView* source = bus.open();
        DocumentBrowserView* target = bus.open();
        OpenHomeFolder(source);
        emit source->addFolderItem(Folder(2, "Plans", HOME_ID));
        // The target opens a shortcut to "Archive", id 4, the parent the move will use.
        emit target->sidePane()->addFolderShortcutItem(Folder(4, "Archive", HOME_ID));
        target->sidePane()->open(target->sidePane()->currentItem());
        source->moveFolder(Folder(2, "Plans", HOME_ID), 4);
        // After the move the source no longer lists "Plans", and the target, showing the new
        // parent, lists it again and finds it.
        QCOMPARE(source->mainPane()->count(), 0);
        QCOMPARE(target->mainPane()->count(), 1);
        // A browser that shows the moved folder itself changes nothing.
        emit target->sidePane()->addFolderShortcutItem(Folder(2, "Plans", 4));
        target->sidePane()->open(target->sidePane()->currentItem());
        const int shown = target->mainPane()->count();
        // Moving it back to the home folder: the target, showing "Plans" itself, keeps its count,
        // while the source, showing home, lists the folder again.
        target->moveFolder(Folder(2, "Plans", 4), HOME_ID);
        QCOMPARE(target->mainPane()->count(), shown);
        QCOMPARE(source->mainPane()->count(), 1);
    }

    void theSearchOpensTheChosenDocumentsInTheirOrder()
    {
        struct Chooser : DocumentSearchChooser
        {
            // Returns three documents in a fixed order that is not sorted by id.
            std::vector<kvis::data::Document> searchFolder(const kvis::data::Folder&, QWidget*) const override
            {
                return {Document(8, "C"), Document(3, "A"), Document(5, "B")};
            }
        } chooser;
        // Held in an optional so that the override can end before the checks.
        std::optional<testing_support::ScopedOverride<DocumentSearchChooser>> chooserInUse(std::in_place, chooser);
        ScriptedBus bus;
        DocumentBrowserView* browser = bus.open();
        OpenHomeFolder(browser);
        const size_t before = bus.sent.size();
        ActionNamed(browser, QStringLiteral("Search..."))->trigger();
        chooserInUse.reset();
        // One select per chosen document, with major 37 and minor -35, sent in the order the
        // chooser gave: 8, 3, 5.
        QCOMPARE(bus.sent.size(), before + 3);
        std::vector<int> ids;
        for (size_t i = before; i < bus.sent.size(); ++i) {
            QCOMPARE(bus.sent[i].major, 37);
            QCOMPARE(bus.sent[i].minor, -35);
            kvis::data::SelectDocumentRequest select;
            QVERIFY(select.ParseFromString(bus.sent[i].payload));
            ids.push_back(select.document_id());
        }
        QCOMPARE(ids, (std::vector<int>{8, 3, 5}));
    }

private:
    // With withFolder true the user's home folder is HOME_ID; otherwise the user has no folder id.
    static void SetUser(bool withFolder)
    {
        kvis::data::User user;
        user.set_user_id(MY_ID);
        if (withFolder)
            user.set_user_folder_id(HOME_ID);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    }

    // Kept as a member because the translator must stay alive while it is installed.
    QTranslator m_catalogue;
    // Optional so that init can build a new exchange for each test and cleanup can drop it.
    std::optional<testing_support::AnsweringExchange> m_server;
};

QTEST_MAIN(DocumentBrowserTest)
#include "documentbrowser_test.moc"
