/*
 * Asks the server which users already hold a document or folder key, and keeps those users out of
 * a user picker. OfDocument and OfFolder send a select request through Read and turn each returned
 * key into its user id. LeaveOut takes one of them, wrapped as `holders`, and passes it to
 * Exclude, which fills the picker's exclusions and sets the bar. LeaveOut also wires the bar's
 * Refresh to repeat that. Install only lays the bar and the picker out on the page.
 */
#include "keyholders.h"

#include <string>

#include <QString>
#include <QVBoxLayout>
#include <QWizardPage>

#include "arenareply.h"
#include "buscodes.h"
#include "outofdatebar.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "readjudge.h"
#include "selectuserswidget.h"

namespace keyholders {

namespace {

// A refusal is no empty list of holders: it could not be checked.
template <class Reply>
bool Read(int majorOpcode, const google::protobuf::MessageLite& request, Reply& reply)
{
    // Only Outcome::Read makes `listed` true; every other outcome of ReadOffBus counts as not
    // listed, whatever the reply holds.
    return reads::ReadOffBus(majorOpcode, common::tag::DEFAULT, request, reply) == reads::Outcome::Read;
}

template <class Key, class UserOf>
QList<int> Holders(const google::protobuf::RepeatedPtrField<Key>& keys, UserOf userOf)
{
    QList<int> ids;
    ids.reserve(keys.size());
    for (const Key& key : keys)
        ids << userOf(key).user_id();
    return ids;
}

} // namespace

QList<int> OfDocument(int documentId, bool& listed)
{
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(documentId);
    data::ArenaReply<kvis::data::SelectDocumentKeyReply> reply;
    listed = Read(common::op::SELECT_DOCUMENT_KEY, request, reply.mutableReply());
    return Holders(reply->document_key(), [](const kvis::data::DocumentKey& key) { return key.document_key_user(); });
}

QList<int> OfFolder(int folderId, bool& listed)
{
    kvis::data::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(folderId);
    data::ArenaReply<kvis::data::SelectFolderKeyReply> reply;
    listed = Read(common::op::SELECT_FOLDER_KEY, request, reply.mutableReply());
    return Holders(reply->folder_key(), [](const kvis::data::FolderKey& key) { return key.folder_key_user(); });
}

void Install(QWizardPage* page, SelectUsersWidget* picker, OutOfDateBar* bar)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    bar->setObjectName(QStringLiteral("holdersNotListedBar"));
    layout->addWidget(bar);
    // Stretch 1 gives the picker's controls all the spare height, while the bar keeps its own
    // size.
    layout->addLayout(picker->getLayout(), 1);
}

namespace {

bool Exclude(SelectUsersWidget* picker, OutOfDateBar* bar, const QString& notListed,
             const std::function<QList<int>(bool& listed)>& holders)
{
    bool listed = false;
    // The call sets `listed` before the loop reads the ids, so the value tested below is the
    // query's own result.
    for (const int userId : holders(listed))
        picker->addExcludedUser(userId);
    if (listed)
        bar->markRead();
    else
        bar->markOutOfDate(notListed);
    return listed;
}

} // namespace

void LeaveOut(SelectUsersWidget* picker, OutOfDateBar* bar, const QString& notListed,
              const std::function<QList<int>(bool& listed)>& holders)
{
    Exclude(picker, bar, notListed, holders);
    // The lambda keeps copies of `notListed` and `holders`, so they outlive this call. With
    // `picker` as the context object, the connection ends when the picker is destroyed.
    QObject::connect(bar, &OutOfDateBar::refreshRequested, picker, [picker, bar, notListed, holders] {
        // Candidates drawn before the holders were known go with the relisting.
        if (Exclude(picker, bar, notListed, holders))
            picker->relist();
    });
}

bool ChangesSelection(const SelectUsersWidget* picker, int mode)
{
    return mode == picker->modeHomeGroups || mode == picker->modeUserGroups || mode == picker->modeNoSelectedUsers
        || mode == picker->modeSelectedUsers;
}

} // namespace keyholders
