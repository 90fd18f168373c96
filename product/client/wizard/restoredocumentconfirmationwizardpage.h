#ifndef QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class QTextEdit;

// The last page of the restore wizard: names the revision and the folder,
// and lets Finish through only when both are complete.
class RestoreDocumentConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentConfirmationWizardPage(QWidget* parent);
    ~RestoreDocumentConfirmationWizardPage() override;

    void initializePage() override;
    // Going Back keeps what the page shows.
    void cleanupPage() override;
    bool validatePage() override;

private:
    QTextEdit* m_textEdit;
};

#endif
