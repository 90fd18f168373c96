/*
 * Runs a document search through one folder key, with a request naming the key's folder, the
 * logged-on user's id, the subfolder choice, AND or OR, and the criteria rows. Once a reply is
 * read off the bus, the result rows are rebuilt from the returned document keys. A key whose
 * document has an invalid creation or modification timestamp gets no cells, and one whose
 * properties set bit 0 shows its name in bold. Each row's name item keeps the whole key, which
 * selectedDocumentKeys collects.
 */
#include "folderkeydocumentsearchdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QPushButton>

#include "arenareply.h"
#include "buscodes.h"
#include "datarole.h"
#include "dbtimestamp.h"
#include "documentsearcheditor.h"
#include "loggedonuser.h"
#include "metatypes.h"
#include "searchcriteria.h"
#include "selectdocumentkeyreply3.pb.h"
#include "readjudge.h"
#include "waitcursor.h"

namespace {

// Bit 0 of document_key_properties: show the document's name emphasized.
constexpr int EMPHASIZE_NAME = 0x1;

} // namespace

FolderKeyDocumentSearchDialog::FolderKeyDocumentSearchDialog(const kvis::data::FolderKey& folderKey,
                                                             QWidget* parent)
    : DocumentSearchDialog(parent),
      m_folderKey(folderKey),
      m_searchSubfoldersCheckBox(addSearchSubfoldersCheckBox(tr("SearchSubfolders")))
{
    // The title names the key's folder as stored; unlike the folder dialog, there is no
    // home-folder case.
    setWindowTitle(tr("WindowTitle").arg(QString::fromStdString(m_folderKey.folder_key_folder().folder_name())));
    connect(searchButton(), &QPushButton::clicked, this, &FolderKeyDocumentSearchDialog::search);
}

FolderKeyDocumentSearchDialog::~FolderKeyDocumentSearchDialog() = default;

kvis::data::DocumentKeys FolderKeyDocumentSearchDialog::selectedDocumentKeys() const
{
    kvis::data::DocumentKeys keys;
    collectSelected<kvis::data::DocumentKey>(
        DocumentKeyDataRole, [&keys](const kvis::data::DocumentKey& key) { *keys.add_document_key() = key; });
    return keys;
}

kvis::data::SelectDocumentKeyRequest FolderKeyDocumentSearchDialog::getSelectDocumentKeyRequest() const
{
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_folder_id(m_folderKey.folder_key_folder().folder_id());
    // Sends the logged-on user's id as the key user of the search.
    request.set_document_key_user_id(loggedonuser::UserId());
    request.set_logical_operator(allOfTheFollowing() ? kvis::data::SelectDocumentKeyRequest::LOGICAL_AND
                                                     : kvis::data::SelectDocumentKeyRequest::LOGICAL_OR);
    request.set_search_subfolders(m_searchSubfoldersCheckBox->isChecked());
    searchcriteria::AddCriteria(criteria(), DocumentSearchEditor::Subjects(), request);
    return request;
}

void FolderKeyDocumentSearchDialog::search()
{
    m_tableWidget->setFocus();
    // Long work shows it is working.
    utils::WaitCursor waitCursor(true);
    data::ArenaReply<kvis::data::SelectDocumentKeyReply> reply;
    // Only a whole answer is a search; a refusal is no "nothing found". The
    // rows shown stay until a search is read, with the bar above them.
    const bool searched = reads::ReadOffBus(common::op::SELECT_DOCUMENT_KEY, common::tag::DEFAULT,
                                            getSelectDocumentKeyRequest(), reply)
                          == reads::Outcome::Read;
    showSearchOutcome(searched);
    if (!searched)
        return;
    // Built once per search from the application font and passed, by pointer, only for emphasized
    // rows.
    QFont bold = QApplication::font();
    bold.setWeight(QFont::Bold);
    const Filling filling(m_tableWidget);
    // Row i shows record i: nothing of the earlier rows may stay.
    m_tableWidget->setRowCount(0);
    m_tableWidget->setRowCount(reply->document_key_size());
    for (int row = 0; row < reply->document_key_size(); ++row) {
        const kvis::data::DocumentKey& key = reply->document_key(row);
        const kvis::data::Document& document = key.document_key_document();
        // Such a row still counts in setRowCount but gets no items, so it shows empty.
        if (!DbTimestamp(document.document_creation_date()).isValid()
            || !DbTimestamp(document.document_modification_date()).isValid())
            continue;
        // The has_ test covers an unset field. Example: properties 3 has bit 0 set, so the name is
        // bold; properties 2 does not, so it is not.
        const bool emphasized =
            key.has_document_key_properties() && (key.document_key_properties() & EMPHASIZE_NAME) != 0;
        // The key, not just its document, is the record, so the opener gets the whole key back
        // through selectedDocumentKeys.
        fillRow(row, document, QVariant::fromValue(key), DocumentKeyDataRole, emphasized ? &bold : nullptr);
    }
}
