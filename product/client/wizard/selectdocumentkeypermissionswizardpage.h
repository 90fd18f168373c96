#ifndef QUILLON_CLIENT_WIZARD_SELECTDOCUMENTKEYPERMISSIONSWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTDOCUMENTKEYPERMISSIONSWIZARDPAGE_H

#include <QWizardPage>

class QCheckBox;

// The eight permissions a new document key grants, one field each. A key
// pinned to an earlier revision never grants updating: entering the page
// without "currentRevision" clears and locks the update box.
class SelectDocumentKeyPermissionsWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectDocumentKeyPermissionsWizardPage(QWidget* parent);
    ~SelectDocumentKeyPermissionsWizardPage() override;

    void initializePage() override;
    // Unchecks the update box and unlocks it; the other boxes keep their state.
    void cleanupPage() override;

private:
    QCheckBox* m_viewCheckBox;
    QCheckBox* m_updateCheckBox;
    QCheckBox* m_copyFromClipboardCheckBox;
    QCheckBox* m_copyToClipboardCheckBox;
    QCheckBox* m_exportToTextFileCheckBox;
    QCheckBox* m_exportToPdfFileCheckBox;
    QCheckBox* m_printCheckBox;
    QCheckBox* m_searchCheckBox;
};

#endif
