/*
 * Builds protobuf records for the document view tests: folders, documents, users, and group,
 * folder and document keys, each with only the fields set here. It also provides a reader for list
 * texts and a scripted menu answerer. The folder and document key builders pass their security
 * descriptor through MakeUsable, so every key they return is listed and usable unless a test edits
 * the descriptor afterwards. For MenuAnswer, a test sets choice first, lets a menu come to choose,
 * then reads shown and entries.
 */
#ifndef QUILLON_TEST_DOCUMENTVIEWTESTING_H
#define QUILLON_TEST_DOCUMENTVIEWTESTING_H

// Records and helpers shared by the tests of the document views.
#include <string>

#include <QAction>
#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "popupmenuchooser.h"
#include "scopedoverride.h"
#include "user3.pb.h"

namespace documentviewtest {

// The parent defaults to id 1, so a folder made without one sits directly under that folder.
inline kvis::data::Folder Folder(int id, const std::string& name, int parentId = 1,
                                 const std::string& description = "")
{
    kvis::data::Folder folder;
    folder.set_folder_id(id);
    folder.set_folder_name(name);
    folder.set_folder_parent_id(parentId);
    folder.set_folder_description(description);
    return folder;
}

inline kvis::data::Document Document(int id, const std::string& name, int folderId = 1,
                                     const std::string& description = "")
{
    kvis::data::Document document;
    document.set_document_id(id);
    document.set_document_name(name);
    document.set_document_folder_id(folderId);
    document.set_document_description(description);
    // Every built document carries this same body, so no test can tell two documents apart by
    // their bodies.
    document.set_document_body("<p>body</p>");
    return document;
}

inline kvis::data::User User(int id, const std::string& last, const std::string& first)
{
    kvis::data::User user;
    user.set_user_id(id);
    // An empty last or first name is left unset rather than set to an empty string, so a test can
    // build a user lacking either name; the middle name is always set.
    if (!last.empty())
        user.set_user_last_name(last);
    if (!first.empty())
        user.set_user_first_name(first);
    user.set_user_middle_name("Middle");
    return user;
}

inline kvis::data::GroupKey GroupKey(int groupId, const std::string& name)
{
    kvis::data::GroupKey key;
    key.mutable_group_key_group()->set_group_id(groupId);
    key.mutable_group_key_group()->set_group_name(name);
    return key;
}

// A key usable around the clock, all year, never expiring, with view.
template <class Key>
void MakeUsable(kvis::data::SecurityDescriptor& descriptor)
{
    // 0xFFFFF has the low twenty bits set, the same value as AllActive in the key fixtures.
    descriptor.set_active(0xFFFFF);
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_permissions(65);
    descriptor.set_expiration_date("9999-12-31 00:00:00");
}

inline kvis::data::FolderKey FolderKey(int folderId, const std::string& name, int properties = 0)
{
    kvis::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(folderId);
    key.mutable_folder_key_folder()->set_folder_name(name);
    // Passed through unchanged; the key item tests use 1 for a bold, emphasized listing and 0 for
    // a plain one.
    key.set_folder_key_properties(properties);
    MakeUsable<kvis::data::FolderKey>(*key.mutable_folder_key_security_descriptor());
    return key;
}

inline kvis::data::DocumentKey DocumentKey(int documentId, const std::string& name, int properties = 0)
{
    kvis::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(documentId);
    key.mutable_document_key_document()->set_document_name(name);
    key.set_document_key_properties(properties);
    MakeUsable<kvis::data::DocumentKey>(*key.mutable_document_key_security_descriptor());
    return key;
}

// Reads rows top to bottom, so comparing the result with a QStringList checks order as well as
// content.
inline QStringList Texts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// Answers context menus in the user's place: notes the entries (a bar for a
// separator, disabled entries in brackets) and chooses the entry with the
// given text, or none.
class MenuAnswer : public PopupMenuChooser
{
public:
    // m_inUse is declared after choice, shown and entries, so it is built from *this only once
    // those fields are initialized.
    MenuAnswer()
        : m_inUse(*this)
    {
    }

    QAction* choose(QMenu& menu, const QPoint&) const override
    {
        ++shown;
        // Cleared on each call, so entries holds only the latest menu: Open, a separator and a
        // disabled Delete give Open, |, [Delete].
        entries.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                entries << QStringLiteral("|");
                continue;
            }
            entries << (action->isEnabled() ? action->text() : QStringLiteral("[%1]").arg(action->text()));
            // The text is compared whatever the enabled state, so a disabled entry can be chosen;
            // with two entries of the same text the later one wins, and no match returns null.
            if (action->text() == choice)
                chosen = action;
        }
        return chosen;
    }

    QString choice;
    // Mutable because choose is const; shown counts every call over the object's life and is never
    // reset.
    mutable int shown = 0;
    mutable QStringList entries;

private:
    testing_support::ScopedOverride<PopupMenuChooser> m_inUse;
};

} // namespace documentviewtest

#endif
