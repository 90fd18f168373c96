/*
 * Builds complete document and folder keys held by a given user, with a fixed owner, a fixed
 * document or folder name, and every descriptor field set explicitly: AllActive, empty region and
 * password, zero session duration, and a far expiration date. Tests then vary only the holder, the
 * permissions and whatever they edit afterwards. InstallEnglishCatalogue loads the English
 * translation catalogue so that tests can compare translated texts.
 */
#ifndef QUILLON_TEST_VIEW_KEYFIXTURES_H
#define QUILLON_TEST_VIEW_KEYFIXTURES_H

#include <string>

#include <QCoreApplication>
#include <QTranslator>

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"

namespace keyfixtures {

// Every day, every month, active, with View and Update: a key in use.
constexpr int AllActive = (1 << 20) - 1;

// Unlike the folder key, this also sets a document revision, which uses the same far date as the
// expiration.
inline kvis::data::DocumentKey DocumentKey(int documentId, int userId, const std::string& last,
                                           const std::string& first, int permissions = 0x3)
{
    kvis::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(documentId);
    key.mutable_document_key_document()->set_document_name("Welcome");
    key.mutable_document_key_user()->set_user_id(userId);
    key.mutable_document_key_user()->set_user_last_name(last);
    key.mutable_document_key_user()->set_user_first_name(first);
    key.mutable_document_key_owner()->set_user_last_name("User");
    key.mutable_document_key_owner()->set_user_first_name("Demo");
    key.set_document_key_document_revision("9999-12-31 00:00:00");
    auto* sd = key.mutable_document_key_security_descriptor();
    sd->set_active(AllActive);
    sd->set_permissions(permissions);
    sd->set_active_from("00:00:00");
    sd->set_active_to("00:00:00");
    sd->set_active_region("");
    sd->set_password("");
    sd->set_session_duration(0);
    sd->set_expiration_date("9999-12-31 00:00:00");
    return key;
}

// The default permissions differ from DocumentKey's, so a test wanting the same rights on both
// kinds of key must pass them.
inline kvis::data::FolderKey FolderKey(int folderId, int userId, const std::string& last, const std::string& first,
                                       int permissions = 0x41)
{
    kvis::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(folderId);
    key.mutable_folder_key_folder()->set_folder_name("Reports");
    key.mutable_folder_key_user()->set_user_id(userId);
    key.mutable_folder_key_user()->set_user_last_name(last);
    key.mutable_folder_key_user()->set_user_first_name(first);
    key.mutable_folder_key_owner()->set_user_last_name("User");
    key.mutable_folder_key_owner()->set_user_first_name("Demo");
    auto* sd = key.mutable_folder_key_security_descriptor();
    sd->set_active(AllActive);
    sd->set_permissions(permissions);
    sd->set_active_from("00:00:00");
    sd->set_active_to("00:00:00");
    sd->set_active_region("");
    sd->set_password("");
    sd->set_session_duration(0);
    sd->set_expiration_date("9999-12-31 00:00:00");
    return key;
}

inline bool InstallEnglishCatalogue()
{
    // Parented to the application instance so it is deleted with it, which needs the application
    // to exist before this call.
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    const bool loaded = catalogue->load(QStringLiteral(":build/client_en.qm"));
    // Installed even when loading failed; the returned flag is left for the caller to check.
    QCoreApplication::installTranslator(catalogue);
    return loaded;
}

} // namespace keyfixtures

#endif
