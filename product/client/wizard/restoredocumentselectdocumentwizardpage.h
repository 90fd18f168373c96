#ifndef QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTSELECTDOCUMENTWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTSELECTDOCUMENTWIZARDPAGE_H

#include <QDateTime>
#include <QVariant>
#include <QWizardPage>

class OutOfDateBar;
class QDateTimeEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

// Item data role of the records in the documents table and the revision list.
enum RestoreDocumentRole
{
    DocumentRevisionDataRole = 1000
};

// The restore wizard's page where the user finds a document deleted in a
// span of time, picks one of its revisions and says whether it goes back to
// its own folder or to one chosen on the next page.
class RestoreDocumentSelectDocumentWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentSelectDocumentWizardPage(QWidget* parent);
    ~RestoreDocumentSelectDocumentWizardPage() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

public slots:
    void revisionsListWidgetItemDoubleClicked(QListWidgetItem* item);

private slots:
    void fromDateTimeChanged(QDateTime dateTime);
    void toDateTimeChanged(QDateTime dateTime);
    void documentsTableWidgetItemClicked(QTableWidgetItem* tableWidgetItem);
    // The bar's Refresh: lists again what could not be read.
    void relist();

private:
    // The first selected revision's record while a document is selected too;
    // invalid otherwise.
    QVariant selectedRevision() const;
    void warn(const QString& text);
    // Lists the documents deleted in the span shown; a listing that fails
    // keeps the rows shown, and the bar says so.
    void listDocuments();
    // Lists the revisions of the document in `item`'s row.
    void listRevisions(const QTableWidgetItem* item);
    // Shows or takes away the bar that says a listing failed.
    void showListed(bool listed);

    QDateTimeEdit* m_fromDateTimeEdit;
    QDateTimeEdit* m_toDateTimeEdit;
    QTableWidget* m_documentsTableWidget;
    QListWidget* m_revisionsListWidget;
    QRadioButton* m_originalFolderRadioButton;
    QRadioButton* m_selectedFolderRadioButton;
    // Says above the lists that the deleted documents or a document's
    // revisions could not be read: an empty list then is no answer.
    OutOfDateBar* m_outOfDateBar;
    // The document whose revisions could not be read, or 0 when the bar
    // speaks of the documents.
    int m_revisionsNotReadOf = 0;
};

#endif
