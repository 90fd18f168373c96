#ifndef QUILLON_CLIENT_DIALOG_DOCUMENTSEARCHDIALOG_H
#define QUILLON_CLIENT_DIALOG_DOCUMENTSEARCHDIALOG_H

#include <QFont>

#include "abstractsearchdialog.h"
#include "documentsearchtableview.h"

class OutOfDateBar;
class QCheckBox;
class QVariant;

namespace kvis {
namespace data {
class Document;
}
} // namespace kvis

// The document instance of the search dialog: the result columns name,
// creation date and modification date. The folder and the folder-key dialog
// add their request and their record.
class DocumentSearchDialog : public AbstractSearchDialog<DocumentSearchTableView>
{
    Q_OBJECT

public:
    explicit DocumentSearchDialog(QWidget* parent);
    ~DocumentSearchDialog() override;

    // The bar above the results that says the last search failed; hidden
    // after one that worked.
    OutOfDateBar* outOfDateBar() const { return m_outOfDateBar; }

public slots:
    void itemSelectionChanged() override;
    void reset() override;

protected:
    // The "Search subfolders" check box at the right end of the "Search for" group.
    QCheckBox* addSearchSubfoldersCheckBox(const QString& text);
    // Fills row `row` with the cells of `document`; its name item holds
    // `record` under `role`.
    void fillRow(int row, const kvis::data::Document& document, const QVariant& record, int role,
                 const QFont* nameFont = nullptr);
    // A search that failed is no search that found nothing: the rows shown
    // before stay, and the bar says they are not its result (false); one
    // that worked takes the bar away (true).
    void showSearchOutcome(bool searched);
};

#endif
