#ifndef QUILLON_CLIENT_WIZARD_SELECTREVISIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTREVISIONWIZARDPAGE_H

#include <QWizardPage>

class OutOfDateBar;
class QListWidgetItem;
class QRadioButton;
class RevisionHistoryListWidget;

// Which revision of a document a new key opens: the current one, or an
// earlier one chosen from the history the server lists each time "Previous
// Revision" is chosen (fields "revisionDateTime", "revisionSysStart",
// "currentRevision", "previousRevision"). With "Previous Revision" the page
// lets the wizard go on only while a revision is selected: a key without a
// chosen revision would fall back to the current one and show more than the
// owner chose.
class SelectRevisionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SelectRevisionWizardPage(QWidget* parent, int documentId);
    ~SelectRevisionWizardPage() override;

    // Back keeps the choice.
    void cleanupPage() override;
    bool isComplete() const override;

    // The first selected revision, or null.
    QListWidgetItem* revisionHistoryListWidgetItem() const;

public slots:
    void toggleCurrentRevision(bool state);

private:
    void initializeWindow();
    void initializeWidgets();
    // Lists the document's revisions; false when none could be listed. A
    // failed listing keeps the revisions last listed.
    bool fillRevisionHistory();
    // The bar's Refresh: lists again, choosing "Previous Revision" when it works.
    void relist();
    bool selectFirstRevision();

    int m_documentId;
    QRadioButton* m_currentRevisionRadioButton;
    QRadioButton* m_previousRevisionRadioButton;
    RevisionHistoryListWidget* m_revisionHistoryListWidget;
    // Says above the list that the revisions could not be read, so the
    // current one stays chosen for that reason, not because there are no
    // others.
    OutOfDateBar* m_outOfDateBar;
};

#endif
