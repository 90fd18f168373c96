// The managers of the document editors and of the document and folder
// keyrings: opening, raising and closing on the server's replies.
#include <memory>
#include <string>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "fakewindows.h"
#include "managerbus.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

using managertest::FakeDocumentEditorView;
using managertest::FakeDocumentKeyringView;
using managertest::FakeFolderKeyringView;
using managertest::FakeWindow;
using managertest::Journal;
using managertest::ManagerBus;

namespace {

// The smallest int, written as a subtraction so the expression stays an int; the literal
// 2147483648 does not fit in an int. It is the id of the "no document" row.
constexpr int NULL_ID = -2147483647 - 1;
// A length-delimited field whose bytes are missing: no record parses from it.
const std::string UNREADABLE("\x0a\x05", 2);

// Chooses which of the request and the reply is replaced by UNREADABLE; the test data columns
// carry it as an int.
enum Fault { NoFault, UnreadableRequest, UnreadableReply };

// Every document built here carries the same owner permissions, so a test can tell whether they
// reached an editor.
kvis::data::Document Document(int id, const std::string& name)
{
    kvis::data::Document document;
    document.set_document_id(id);
    document.set_document_name(name);
    // The owner's own conditions, which a key must never inherit.
    document.mutable_document_security_descriptor()->set_permissions(0x7ff);
    return document;
}

// Every selection exchange in this file sends this same request; only the reply differs between
// cases.
std::string SelectDocuments()
{
    kvis::data::SelectDocumentRequest request;
    request.set_document_folder_id(40);
    return request.SerializeAsString();
}

// Documents are added in the order given, so a test can check that editors open in reply order.
// The rows use sqlc -100 as a failed selection.
std::string DocumentsFound(const QList<kvis::data::Document>& documents, int sqlc = 0)
{
    kvis::data::SelectDocumentReply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    for (const kvis::data::Document& document : documents)
        *reply.add_document() = document;
    return reply.SerializeAsString();
}

std::string SelectDocumentKeys(int documentId, const std::string& documentName)
{
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(documentId);
    request.set_document_key_document_name(documentName);
    return request.SerializeAsString();
}

// The first name is left unset when it is empty; the "Nofirst" user relies on this.
kvis::data::User User(const std::string& last, const std::string& first)
{
    kvis::data::User user;
    user.set_user_last_name(last);
    if (!first.empty())
        user.set_user_first_name(first);
    return user;
}

// Keys for users with the given last names (and the first name "Kim").
std::string DocumentKeysFound(const QStringList& lastNames, int sqlc = 0)
{
    kvis::data::SelectDocumentKeyReply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    for (const QString& lastName : lastNames) {
        kvis::data::DocumentKey* key = reply.add_document_key();
        *key->mutable_document_key_user() = User(lastName.toStdString(), "Kim");
        *key->mutable_document_key_document() = Document(30, "Keyed");
    }
    return reply.SerializeAsString();
}

std::string SelectFolderKeys(int folderId, const std::string& folderName)
{
    kvis::data::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(folderId);
    request.set_folder_key_folder_name(folderName);
    return request.SerializeAsString();
}

// Takes whole users, so a test can give first names other than "Kim" or none at all.
std::string FolderKeysFound(const QList<kvis::data::User>& users, int sqlc = 0)
{
    kvis::data::SelectFolderKeyReply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    for (const kvis::data::User& user : users)
        *reply.add_folder_key()->mutable_folder_key_user() = user;
    return reply.SerializeAsString();
}

// Overload for last names only; each user gets the first name "Kim".
std::string FolderKeysFound(const QStringList& lastNames, int sqlc = 0)
{
    QList<kvis::data::User> users;
    for (const QString& lastName : lastNames)
        users.append(User(lastName.toStdString(), "Kim"));
    return FolderKeysFound(users, sqlc);
}

std::string DeleteDocument(int documentId)
{
    kvis::data::DeleteDocumentRequest request;
    request.set_document_id(documentId);
    return request.SerializeAsString();
}

// The delete rows use return code 1 for a deletion and 0 for nothing deleted.
std::string DocumentDeleted(int returnCode)
{
    kvis::data::DeleteDocumentReply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(0);
    reply.set_return_code(returnCode);
    return reply.SerializeAsString();
}

std::string DeleteFolder(int folderId)
{
    kvis::data::DeleteFolderRequest request;
    request.set_folder_id(folderId);
    return request.SerializeAsString();
}

// Unlike DocumentDeleted, this sets no diagnostic record, only the return code.
std::string FolderDeleted(int returnCode)
{
    kvis::data::DeleteFolderReply reply;
    reply.set_return_code(returnCode);
    return reply.SerializeAsString();
}

// Ids in the order FakeWindow::Existing lists the windows; the editor test expects this to be
// reply order, 3, 1, 2.
QList<int> Ids(const QString& kind)
{
    QList<int> ids;
    for (FakeWindow* window : FakeWindow::Existing(kind))
        ids.append(window->id());
    return ids;
}

// Keeps the journal's close lines in order, so a test also checks that editors close before
// keyrings.
QStringList Closed()
{
    QStringList closed;
    for (const QString& line : Journal()) {
        if (line.endsWith(QStringLiteral(" close")))
            closed.append(line);
    }
    return closed;
}

// Null unless exactly one window of the kind exists and it casts to Window, so a test can check
// for "exactly one" by testing for null.
template <class Window>
Window* Only(const QString& kind)
{
    const QList<FakeWindow*> windows = FakeWindow::Existing(kind);
    return windows.size() == 1 ? qobject_cast<Window*>(windows.front()) : nullptr;
}

} // namespace

class DocumentManagersTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh bus for each test, destroyed in cleanup.
    void init() { m_bus = std::make_unique<ManagerBus>(); }
    void cleanup() { m_bus.reset(); }

    void selectedDocumentsOpenEditors_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("sqlc");
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QList<int>>("editors");

        // Only minor -35 with sqlc 0, a successful exchange and readable messages opens editors.
        // The other rows change one of these and expect none.
        QTest::newRow("three documents, in reply order")
            << -35 << 0 << 0 << int(NoFault) << QList<int>{3, 1, 2};
        QTest::newRow("a folder listing") << -38 << 0 << 0 << int(NoFault) << QList<int>();
        QTest::newRow("failed selection") << -35 << -100 << 0 << int(NoFault) << QList<int>();
        QTest::newRow("failed exchange") << -35 << 0 << -1 << int(NoFault) << QList<int>();
        QTest::newRow("unreadable request")
            << -35 << 0 << 0 << int(UnreadableRequest) << QList<int>();
        QTest::newRow("unreadable reply")
            << -35 << 0 << 0 << int(UnreadableReply) << QList<int>();
    }

    void selectedDocumentsOpenEditors()
    {
        QFETCH(int, minor);
        QFETCH(int, sqlc);
        QFETCH(int, majorErcode);
        QFETCH(int, fault);
        QFETCH(QList<int>, editors);

        const std::string request = fault == UnreadableRequest ? UNREADABLE : SelectDocuments();
        const std::string reply =
            fault == UnreadableReply
                ? UNREADABLE
                : DocumentsFound({Document(3, "c"), Document(1, "a"), Document(2, "b")}, sqlc);
        // The value after majorErcode is 0 for a successful exchange and 1 otherwise, in this and
        // every later call.
        m_bus->reply(37, minor, request, majorErcode, majorErcode == 0 ? 0 : 1, reply);

        QCOMPARE(Ids(QStringLiteral("documenteditor")), editors);
        // Each editor opened must be visible, linked and a top-level window with no parent.
        for (FakeWindow* editor : FakeWindow::Existing(QStringLiteral("documenteditor")))
            QVERIFY(editor->isVisible() && editor->linked() && editor->parentWidget() == nullptr);
    }

    void secondSelectionRaisesTheEditorAndKeepsItsContent()
    {
        m_bus->reply(37, -35, SelectDocuments(), 0, 0, DocumentsFound({Document(5, "First")}));
        m_bus->reply(37, -35, SelectDocuments(), 0, 0, DocumentsFound({Document(6, "Other")}));
        const QList<FakeWindow*> editors = FakeWindow::Existing(QStringLiteral("documenteditor"));
        QCOMPARE(editors.size(), 2);
        // raised() values are recorded so the later comparisons can tell which window was raised
        // again.
        const int firstRaised = editors[0]->raised();
        const int otherRaised = editors[1]->raised();

        // Document 5 again, under a new name: no third editor opens.
        m_bus->reply(37, -35, SelectDocuments(), 0, 0, DocumentsFound({Document(5, "Second")}));

        QCOMPARE(Ids(QStringLiteral("documenteditor")), (QList<int>{5, 6}));
        auto* first = qobject_cast<FakeDocumentEditorView*>(editors[0]);
        QVERIFY(first != nullptr);
        // The open editor keeps its first content; the new reply's name is not applied.
        QCOMPARE(first->getDocument()->document_name(), std::string("First"));
        QVERIFY(first->raised() > firstRaised);
        // The other editor was not raised.
        QCOMPARE(editors[1]->raised(), otherRaised);
    }

    void documentKeyOpensItsDocumentUnderTheKey_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("sqlc");
        QTest::addColumn<bool>("keyHasDescriptor");
        QTest::addColumn<bool>("opens");

        // An editor opens only for exactly one key, sqlc 0 and minor -35. Minor -34, the document
        // keyring listing used elsewhere, opens none.
        QTest::newRow("one key") << -35 << 1 << 0 << true << true;
        QTest::newRow("one key without conditions") << -35 << 1 << 0 << false << true;
        QTest::newRow("no key") << -35 << 0 << 0 << true << false;
        QTest::newRow("two keys") << -35 << 2 << 0 << true << false;
        QTest::newRow("failed selection") << -35 << 1 << -100 << true << false;
        QTest::newRow("a keyring listing") << -34 << 1 << 0 << true << false;
    }

    void documentKeyOpensItsDocumentUnderTheKey()
    {
        QFETCH(int, minor);
        QFETCH(int, keys);
        QFETCH(int, sqlc);
        QFETCH(bool, keyHasDescriptor);
        QFETCH(bool, opens);

        // Built here rather than with DocumentKeysFound so that the key documents get ids 8 and up
        // and the descriptor can be left out.
        kvis::data::SelectDocumentKeyReply reply;
        reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
        for (int i = 0; i < keys; ++i) {
            kvis::data::DocumentKey* key = reply.add_document_key();
            *key->mutable_document_key_document() = Document(8 + i, "Keyed");
            if (keyHasDescriptor) {
                key->mutable_document_key_security_descriptor()->set_permissions(1);
                key->mutable_document_key_security_descriptor()->set_session_duration(5);
            }
        }
        m_bus->reply(36, minor, SelectDocumentKeys(8, "Keyed"), 0, 0, reply.SerializeAsString());

        auto* editor = Only<FakeDocumentEditorView>(QStringLiteral("documenteditor"));
        QCOMPARE(editor != nullptr, opens);
        QCOMPARE(FakeWindow::Existing(QStringLiteral("documenteditor")).size(), opens ? 1 : 0);
        if (!opens)
            return;
        const kvis::data::Document& document = *editor->getDocument();
        QCOMPARE(document.document_id(), 8);
        QCOMPARE(document.document_name(), std::string("Keyed"));
        // The key's conditions replace the owner's, all of them.
        QVERIFY(document.has_document_security_descriptor());
        // Serialized bytes are compared, so every field must match. With a descriptor, the
        // document gets permissions 1 and duration 5 in place of the owner's 0x7ff. Without one,
        // both sides serialize empty, so the owner's permissions are still dropped.
        QCOMPARE(document.document_security_descriptor().SerializeAsString(),
                 reply.document_key(0).document_key_security_descriptor().SerializeAsString());
        QVERIFY(editor->isVisible() && editor->linked());
    }

    void documentKeyringOpensWithTheKeysInReplyOrder()
    {
        // The name holds a NUL byte within its 10 bytes; the keyring shows only the part before
        // it, "Plan".
        const std::string name("Plan\0draft", 10);
        m_bus->reply(36, -34, SelectDocumentKeys(9, name), 0, 0,
                     DocumentKeysFound({QStringLiteral("C"), QStringLiteral("A"),
                                        QStringLiteral("B")}));

        auto* keyring = Only<FakeDocumentKeyringView>(QStringLiteral("documentkeyring"));
        QVERIFY(keyring != nullptr);
        QCOMPARE(keyring->getDocumentId(), 9);
        QCOMPARE(keyring->name(), QStringLiteral("Plan"));
        QCOMPARE(keyring->keys(),
                 (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
        // The keys must be in place before the keyring window is first shown.
        QVERIFY(keyring->filledBeforeShown());
        QVERIFY(keyring->isVisible() && keyring->linked() && keyring->parentWidget() == nullptr);
        // A keyring listing opens no editor.
        QVERIFY(FakeWindow::Existing(QStringLiteral("documenteditor")).isEmpty());
    }

    void folderKeyringOrdersKeysByUserNameBytes()
    {
        const QList<kvis::data::User> users = {
            User("B", "Ann"), User("a", "Bob"), User("\xc3\x96lund", "Eva"), User("A", "Cy"),
            User("Nofirst", ""),
        };
        // The users are passed whole so that one of them can have no first name.
        m_bus->reply(39, -37, SelectFolderKeys(4, "Shared"), 0, 0, FolderKeysFound(users));

        auto* keyring = Only<FakeFolderKeyringView>(QStringLiteral("folderkeyring"));
        QVERIFY(keyring != nullptr);
        QCOMPARE(keyring->getFolderId(), 4);
        QCOMPARE(keyring->name(), QStringLiteral("Shared"));
        // No first name: no name at all, so first; upper case before lower
        // case; a multi-byte letter after every ASCII one.
        QCOMPARE(keyring->keys(),
                 (QStringList{QStringLiteral("Nofirst"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("a"), QString::fromUtf8("\xc3\x96lund")}));
        QVERIFY(keyring->filledBeforeShown());
        QVERIFY(keyring->isVisible() && keyring->linked());
    }

    void keyringListing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("sqlc");
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("opens");

        for (const QString& kind :
             {QStringLiteral("documentkeyring"), QStringLiteral("folderkeyring")}) {
            // Document keyrings list with minor -34 and folder keyrings with -37; "another
            // purpose" uses 1 for both kinds.
            const int minor = kind == QStringLiteral("documentkeyring") ? -34 : -37;
            // The prefix makes each row name show which kind it runs.
            const QByteArray prefix = kind.toLatin1() + ": ";
            // An empty but successful listing still opens the keyring; any failure opens nothing,
            // even when the reply holds keys.
            QTest::newRow(prefix + "no keys") << kind << minor << 0 << 0 << 0 << int(NoFault)
                                              << true;
            QTest::newRow(prefix + "failed listing")
                << kind << minor << 0 << -100 << 0 << int(NoFault) << false;
            QTest::newRow(prefix + "failed listing with keys")
                << kind << minor << 2 << -100 << 0 << int(NoFault) << false;
            QTest::newRow(prefix + "failed exchange")
                << kind << minor << 1 << 0 << -1 << int(NoFault) << false;
            QTest::newRow(prefix + "unreadable request")
                << kind << minor << 1 << 0 << 0 << int(UnreadableRequest) << false;
            QTest::newRow(prefix + "unreadable reply")
                << kind << minor << 1 << 0 << 0 << int(UnreadableReply) << false;
            QTest::newRow(prefix + "another purpose")
                << kind << 1 << 1 << 0 << 0 << int(NoFault) << false;
        }
    }

    void keyringListing()
    {
        QFETCH(QString, kind);
        QFETCH(int, minor);
        QFETCH(int, keys);
        QFETCH(int, sqlc);
        QFETCH(int, majorErcode);
        QFETCH(int, fault);
        QFETCH(bool, opens);

        QStringList lastNames;
        // User0, User1 and so on, one per key.
        for (int i = 0; i < keys; ++i)
            lastNames.append(QStringLiteral("User%1").arg(i));
        const bool document = kind == QStringLiteral("documentkeyring");
        const std::string request =
            fault == UnreadableRequest ? UNREADABLE
            : document                 ? SelectDocumentKeys(9, "Plan")
                                       : SelectFolderKeys(9, "Plan");
        const std::string reply = fault == UnreadableReply ? UNREADABLE
            : document ? DocumentKeysFound(lastNames, sqlc)
                       : FolderKeysFound(lastNames, sqlc);
        m_bus->reply(document ? 36 : 39, minor, request, majorErcode,
                     majorErcode == 0 ? 0 : 1, reply);

        // When it opens, exactly one keyring exists, for id 9; a listing never opens a window of
        // the other kind.
        QCOMPARE(Ids(kind), opens ? QList<int>{9} : QList<int>());
        QCOMPARE(Ids(document ? QStringLiteral("folderkeyring")
                              : QStringLiteral("documentkeyring")),
                 QList<int>());
    }

    void openKeyringIsRaisedAndGetsNoMoreKeys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("document keyring") << QStringLiteral("documentkeyring");
        QTest::newRow("folder keyring") << QStringLiteral("folderkeyring");
    }

    void openKeyringIsRaisedAndGetsNoMoreKeys()
    {
        QFETCH(QString, kind);
        const bool document = kind == QStringLiteral("documentkeyring");
        // Sends a listing of the row's kind with the same name, "Plan", for whichever id is given.
        const auto listing = [&](int id, const QStringList& lastNames) {
            if (document)
                m_bus->reply(36, -34, SelectDocumentKeys(id, "Plan"), 0, 0,
                             DocumentKeysFound(lastNames));
            else
                m_bus->reply(39, -37, SelectFolderKeys(id, "Plan"), 0, 0,
                             FolderKeysFound(lastNames));
        };
        listing(9, {QStringLiteral("A")});
        listing(10, {QStringLiteral("B")});
        const QList<FakeWindow*> keyrings = FakeWindow::Existing(kind);
        QCOMPARE(keyrings.size(), 2);
        const int raised = keyrings[0]->raised();
        // The key lines already journaled for this kind, to show that the second listing adds
        // none.
        const QStringList keysBefore = JournalKeys(kind);

        // Keyring 9 again, now with an extra key C.
        listing(9, {QStringLiteral("A"), QStringLiteral("C")});

        QCOMPARE(Ids(kind), (QList<int>{9, 10}));
        QVERIFY(keyrings[0]->raised() > raised);
        // The keyring was raised, but no key line for C was journaled.
        QCOMPARE(JournalKeys(kind), keysBefore);
    }

    void deletedDocumentClosesItsEditorsThenItsKeyring_data()
    {
        QTest::addColumn<int>("documentId");
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<bool>("unreadableReply");
        QTest::addColumn<QStringList>("closed");

        // Only a readable reply with return code 1 after a successful exchange closes anything:
        // editor 5, then keyring 5. Document 6 and folder keyring 5 stay open.
        QTest::newRow("deleted")
            << 5 << 0 << 1 << false
            << QStringList{QStringLiteral("documenteditor 5 close"),
                           QStringLiteral("documentkeyring 5 close")};
        QTest::newRow("nothing deleted") << 5 << 0 << 0 << false << QStringList();
        QTest::newRow("failed exchange") << 5 << -1 << 1 << false << QStringList();
        QTest::newRow("server error") << 5 << 23 << 1 << false << QStringList();
        QTest::newRow("unreadable reply") << 5 << 0 << 1 << true << QStringList();
        // Document 7 has no open windows, so deleting it closes nothing.
        QTest::newRow("another document") << 7 << 0 << 1 << false << QStringList();
        QTest::newRow("no document") << NULL_ID << 0 << 1 << false << QStringList();
    }

    void deletedDocumentClosesItsEditorsThenItsKeyring()
    {
        QFETCH(int, documentId);
        QFETCH(int, majorErcode);
        QFETCH(int, returnCode);
        QFETCH(bool, unreadableReply);
        QFETCH(QStringList, closed);

        OpenEditorsAndKeyrings();
        // The request names the document; the reply's return code and the exchange result decide
        // whether anything closes.
        m_bus->reply(7, 1, DeleteDocument(documentId), majorErcode, majorErcode == 0 ? 0 : 1,
                     unreadableReply ? UNREADABLE : DocumentDeleted(returnCode));
        QCOMPARE(Closed(), closed);
    }

    void deletedFolderClosesOnlyItsKeyring_data()
    {
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<QStringList>("closed");

        // Folder 5 closes only its own keyring, not the editor or keyring of document 5 with the
        // same number.
        QTest::newRow("deleted") << 0 << 1
                                 << QStringList{QStringLiteral("folderkeyring 5 close")};
        QTest::newRow("nothing deleted") << 0 << 0 << QStringList();
        QTest::newRow("failed exchange") << -1 << 1 << QStringList();
    }

    void deletedFolderClosesOnlyItsKeyring()
    {
        QFETCH(int, majorErcode);
        QFETCH(int, returnCode);
        QFETCH(QStringList, closed);

        OpenEditorsAndKeyrings();
        m_bus->reply(10, 3, DeleteFolder(5), majorErcode, majorErcode == 0 ? 0 : 1,
                     FolderDeleted(returnCode));
        QCOMPARE(Closed(), closed);
    }

    void closedEditorIsOpenedAgain()
    {
        m_bus->reply(37, -35, SelectDocuments(), 0, 0, DocumentsFound({Document(5, "First")}));
        m_bus->reply(7, 1, DeleteDocument(5), 0, 0, DocumentDeleted(1));
        // Settle runs before the check for the removed editor.
        ManagerBus::Settle();
        QVERIFY(FakeWindow::Existing(QStringLiteral("documenteditor")).isEmpty());

        // After the close, selecting document 5 again opens a new editor with the new content,
        // unlike an editor that is still open.
        m_bus->reply(37, -35, SelectDocuments(), 0, 0, DocumentsFound({Document(5, "Again")}));
        auto* editor = Only<FakeDocumentEditorView>(QStringLiteral("documenteditor"));
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->getDocument()->document_name(), std::string("Again"));
    }

private:
    // Editors of the documents 5 and 6, keyrings of the documents 5 and 6,
    // and the keyring of the folder 5, which shares its number with a document.
    void OpenEditorsAndKeyrings()
    {
        m_bus->reply(37, -35, SelectDocuments(), 0, 0,
                     DocumentsFound({Document(5, "Five"), Document(6, "Six")}));
        // DocumentKeysFound has a single overload, so {} is enough to ask for an empty listing.
        m_bus->reply(36, -34, SelectDocumentKeys(5, "Five"), 0, 0, DocumentKeysFound({}));
        m_bus->reply(36, -34, SelectDocumentKeys(6, "Six"), 0, 0, DocumentKeysFound({}));
        // An explicit QStringList is needed here: {} would be ambiguous between the two
        // FolderKeysFound overloads.
        m_bus->reply(39, -37, SelectFolderKeys(5, "Five"), 0, 0, FolderKeysFound(QStringList()));
        QCOMPARE(FakeWindow::Existing(QStringLiteral("documenteditor")).size(), 2);
        QCOMPARE(FakeWindow::Existing(QStringLiteral("documentkeyring")).size(), 2);
        QCOMPARE(FakeWindow::Existing(QStringLiteral("folderkeyring")).size(), 1);
        // Emptied so that Closed() sees only what the deletion under test journals.
        Journal().clear();
    }

    // The journal lines of this kind that mention a key.
    static QStringList JournalKeys(const QString& kind)
    {
        QStringList keys;
        for (const QString& line : managertest::JournalLines(kind)) {
            if (line.contains(QStringLiteral(" key ")))
                keys.append(line);
        }
        return keys;
    }

    // Rebuilt for every test by init and released by cleanup.
    std::unique_ptr<ManagerBus> m_bus;
};

QTEST_MAIN(DocumentManagersTest)
#include "documentmanagers_test.moc"
