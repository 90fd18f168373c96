/*
 * Runs a document search limited to one folder and, when the check box is ticked, its subfolders.
 * The Search button builds a SelectDocumentRequest from the folder id, the check box, the
 * all-or-any choice and the criteria rows, and sends it over the bus. Only if a whole reply is
 * read does it replace the result rows with one row per returned document. Each row's name item
 * keeps the whole document, which selectedDocuments collects from the selected rows.
 */
#include "folderdocumentsearchdialog.h"

#include <QCheckBox>
#include <QPushButton>

#include "arenareply.h"
#include "buscodes.h"
#include "datarole.h"
#include "documentsearcheditor.h"
#include "linguist.h"
#include "loggedonuser.h"
#include "metatypes.h"
#include "searchcriteria.h"
#include "readjudge.h"
#include "selectdocumentreply3.pb.h"
#include "waitcursor.h"

FolderDocumentSearchDialog::FolderDocumentSearchDialog(const kvis::data::Folder& folder, QWidget* parent)
    : DocumentSearchDialog(parent),
      m_folder(folder),
      m_searchSubfoldersCheckBox(addSearchSubfoldersCheckBox(tr("SearchSubfolders")))
{
    // The logged-on user's home folder is titled with the translated home-folder name rather than
    // its stored name.
    const QString folderName = loggedonuser::HomeFolderId() == m_folder.folder_id()
                                   ? Linguist::tr("HomeFolder")
                                   : QString::fromStdString(m_folder.folder_name());
    setWindowTitle(tr("WindowTitle").arg(folderName));
    connect(searchButton(), &QPushButton::clicked, this, &FolderDocumentSearchDialog::search);
}

FolderDocumentSearchDialog::~FolderDocumentSearchDialog() = default;

kvis::data::Documents FolderDocumentSearchDialog::selectedDocuments() const
{
    kvis::data::Documents documents;
    // Reads the document that fillRow stored under DocumentDataRole in each selected row and
    // appends a copy to the result.
    collectSelected<kvis::data::Document>(
        DocumentDataRole, [&documents](const kvis::data::Document& document) { *documents.add_document() = document; });
    return documents;
}

kvis::data::SelectDocumentRequest FolderDocumentSearchDialog::getSelectDocumentRequest() const
{
    kvis::data::SelectDocumentRequest request;
    request.set_document_folder_id(m_folder.folder_id());
    request.set_search_subfolders(m_searchSubfoldersCheckBox->isChecked());
    // The dialog's all-or-any choice becomes the request's AND or OR between criteria.
    request.set_logical_operator(allOfTheFollowing() ? kvis::data::SelectDocumentRequest::LOGICAL_AND
                                                     : kvis::data::SelectDocumentRequest::LOGICAL_OR);
    searchcriteria::AddCriteria(criteria(), DocumentSearchEditor::Subjects(), request);
    return request;
}

void FolderDocumentSearchDialog::search()
{
    m_tableWidget->setFocus();
    // Long work shows it is working.
    utils::WaitCursor waitCursor(true);
    data::ArenaReply<kvis::data::SelectDocumentReply> reply;
    // Only a whole answer is a search; a refusal is no "nothing found". The
    // rows shown stay until a search is read, with the bar above them.
    const bool searched = reads::ReadOffBus(common::op::SELECT_DOCUMENT, common::tag::DEFAULT,
                                            getSelectDocumentRequest(), reply)
                          == reads::Outcome::Read;
    showSearchOutcome(searched);
    if (!searched)
        return;
    const Filling filling(m_tableWidget);
    // Row i shows record i: nothing of the earlier rows may stay.
    m_tableWidget->setRowCount(0);
    // One row per returned document; an empty reply leaves the table with no rows.
    m_tableWidget->setRowCount(reply->document_size());
    for (int row = 0; row < reply->document_size(); ++row) {
        const kvis::data::Document& document = reply->document(row);
        // The whole document goes in as the row's record, so selectedDocuments needs no second
        // request.
        fillRow(row, document, QVariant::fromValue(document), DocumentDataRole);
    }
}
