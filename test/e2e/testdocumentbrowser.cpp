/*
 * Drives the browser's panes through the bus. Each open slot empties the main pane and calls a
 * list method, which serializes a select request and emits it. receiveReply then decodes the reply
 * for the matching opcode and adds its rows to the main pane. The constructor wires both panes'
 * open signals to these slots, so opening an item in either pane starts the next listing. request
 * raises m_requesting around the emit, so replies that arrive at any other time are ignored.
 * Document moves are only appended to moves, for tests to inspect.
 */
#include "testdocumentbrowser.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "groupkeyreader.h"
#include "registry.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

namespace {

int MyUserId()
{
    // The user's id comes from the Registry singleton, so it reflects whoever is logged on when
    // the request is built.
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id();
}

int HomeFolderId()
{
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_folder_id();
}

// Shared by every branch of receiveReply, so each reply type is judged the same way.
template <class Reply>
bool Parse(const std::string& payload, Reply& reply)
{
    // A reply that decodes but carries a nonzero sqlc counts as failed, and its rows are not
    // added.
    return reply.ParseFromString(payload) && reply.sql_diag_rec().sqlc() == 0;
}

} // namespace

TestDocumentBrowser::TestDocumentBrowser()
    : AbstractBrowserView(nullptr)
{
    setWindowTitle(QStringLiteral("Document Browser"));
    // Shortcut add and remove signals go straight to the side pane; the browser does not step in.
    connect(m_mainPane, &MainPaneListWidget::addFolderShortcutItem, m_sidePane,
            &SidePaneListWidget::addFolderShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::addGroupKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::addGroupKeyShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::addUserShortcutItem, m_sidePane,
            &SidePaneListWidget::addUserShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::addFolderKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::addFolderKeyShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::removeFolderShortcutItem, m_sidePane,
            &SidePaneListWidget::removeFolderShortcutItem);
    // Open signals from the main pane go through this class's slots, which clear the main pane
    // before listing.
    connect(m_mainPane, &MainPaneListWidget::openFolder, this, &TestDocumentBrowser::openFolder);
    connect(m_mainPane, &MainPaneListWidget::openGroupKey, this, &TestDocumentBrowser::openGroupKey);
    connect(m_mainPane, &MainPaneListWidget::openUser, this, &TestDocumentBrowser::openUser);
    // qOverload selects the (Document, int) form of the main pane's moveDocument signal by its
    // argument types.
    connect(m_mainPane, qOverload<const kvis::data::Document&, int>(&MainPaneListWidget::moveDocument), this,
            &TestDocumentBrowser::moveDocument);
    connect(m_sidePane, &SidePaneListWidget::openHomeFolder, this, &TestDocumentBrowser::openHomeFolder);
    connect(m_sidePane, &SidePaneListWidget::openFolder, this, &TestDocumentBrowser::openFolder);
    connect(m_sidePane, &SidePaneListWidget::openHomeGroups, this, &TestDocumentBrowser::openHomeGroups);
    connect(m_sidePane, &SidePaneListWidget::openGroupKey, this, &TestDocumentBrowser::openGroupKey);
    connect(m_sidePane, &SidePaneListWidget::openUser, this, &TestDocumentBrowser::openUser);
    connect(m_sidePane, &SidePaneListWidget::moveDocument, this, &TestDocumentBrowser::moveDocument);
}

TestDocumentBrowser::~TestDocumentBrowser() = default;

void TestDocumentBrowser::request(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                  const std::string& payload)
{
    // The bus is synchronous: the reply comes back inside the emit.
    m_requesting = true;
    // m_requesting is cleared only after the emit returns, so any reply delivered during the emit
    // still passes the guard in receiveReply.
    emit deliverRequest(majorOpcode, minorOpcode, payload);
    m_requesting = false;
}

void TestDocumentBrowser::listFolder(int folderId)
{
    kvis::data::SelectFolderRequest folders;
    folders.set_folder_parent_id(folderId);
    // The subfolder request is sent before the document request, so the folders of a listing
    // appear above its documents.
    request(40, 1, folders.SerializeAsString());
    kvis::data::SelectDocumentRequest documents;
    documents.set_document_folder_id(folderId);
    request(37, 1, documents.SerializeAsString());
}

void TestDocumentBrowser::listGroupKeys()
{
    kvis::data::SelectGroupKeyRequest keys;
    keys.set_group_key_user_id(MyUserId());
    request(41, 1, keys.SerializeAsString());
}

void TestDocumentBrowser::listUsers(const kvis::data::GroupKey& groupKey)
{
    kvis::data::SelectUserRequest users;
    // The group id is read out of the key through GroupKeyReader rather than taken from a field of
    // the key.
    users.set_user_group_id(GroupKeyReader(groupKey).groupId());
    request(50, 1, users.SerializeAsString());
}

void TestDocumentBrowser::listKeysOf(const kvis::data::User& user)
{
    kvis::data::SelectFolderKeyRequest folderKeys;
    folderKeys.set_folder_key_user_id(MyUserId());
    // The folder-key and document-key selects are both scoped to the opened user's folder but
    // filtered by the logged-on user's id.
    folderKeys.set_folder_parent_id(user.user_folder_id());
    // The minor opcodes -6 here and -5 below are the ones receiveReply checks, which tells these
    // replies apart from other replies under the same major opcodes.
    request(39, -6, folderKeys.SerializeAsString());
    kvis::data::SelectDocumentKeyRequest documentKeys;
    documentKeys.set_document_key_user_id(MyUserId());
    documentKeys.set_document_folder_id(user.user_folder_id());
    request(36, -5, documentKeys.SerializeAsString());
}

void TestDocumentBrowser::openHomeFolder()
{
    m_mainPane->clear();
    listFolder(HomeFolderId());
}

void TestDocumentBrowser::openFolder(const kvis::data::Folder& folder)
{
    m_mainPane->clear();
    listFolder(folder.folder_id());
}

void TestDocumentBrowser::openHomeGroups()
{
    m_mainPane->clear();
    listGroupKeys();
}

void TestDocumentBrowser::openGroupKey(const kvis::data::GroupKey& groupKey)
{
    m_mainPane->clear();
    listUsers(groupKey);
}

void TestDocumentBrowser::openUser(const kvis::data::User& user)
{
    m_mainPane->clear();
    listKeysOf(user);
}

void TestDocumentBrowser::moveDocument(const kvis::data::Document& document, int folderId)
{
    // Nothing is sent to the server; the document and its target folder are only recorded.
    moves.push_back(Move{document, folderId});
}

void TestDocumentBrowser::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                       const std::string&, const common::Ercode majorErcode,
                                       const common::Ercode minorErcode, const std::string& reply)
{
    // Replies with any nonzero error code, or that arrive outside request, leave the pane as it
    // is.
    if (!m_requesting || majorErcode != 0 || minorErcode != 0)
        return;
    if (majorOpcode == 40) {
        kvis::data::SelectFolderReply folders;
        if (Parse(reply, folders))
            for (const auto& folder : folders.folder())
                m_mainPane->addFolderItem(folder);
    } else if (majorOpcode == 37) {
        kvis::data::SelectDocumentReply documents;
        if (Parse(reply, documents))
            for (const auto& document : documents.document())
                m_mainPane->addDocumentItem(document);
    } else if (majorOpcode == 41) {
        kvis::data::SelectGroupKeyReply keys;
        if (Parse(reply, keys))
            for (const auto& key : keys.group_key())
                m_mainPane->addGroupKeyItem(key);
    } else if (majorOpcode == 50) {
        kvis::data::SelectUserReply users;
        if (Parse(reply, users))
            for (const auto& user : users.user())
                m_mainPane->addUserItem(user);
    } else if (majorOpcode == 39 && minorOpcode == -6) {
        kvis::data::SelectFolderKeyReply keys;
        if (Parse(reply, keys))
            for (const auto& key : keys.folder_key()) {
                m_mainPane->addFolderKeyItem(key);
                // Each folder key also refreshes its matching shortcut in the side pane, so the
                // side pane stays in step with the listing.
                m_sidePane->updateFolderKeyShortcutItem(key);
            }
    } else if (majorOpcode == 36 && minorOpcode == -5) {
        kvis::data::SelectDocumentKeyReply keys;
        if (Parse(reply, keys))
            for (const auto& key : keys.document_key())
                m_mainPane->addDocumentKeyItem(key);
    }
}
