#ifndef QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class CreateFolderKeyWizard;
class QTextEdit;

// The summary of the key that Finish creates, rebuilt on every entry from the
// key the wizard builds; the risky conditions show in red. It never blocks.
class CreateFolderKeyConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CreateFolderKeyConfirmationWizardPage(CreateFolderKeyWizard* wizard);
    ~CreateFolderKeyConfirmationWizardPage() override;

    void initializePage() override;
    // Back leaves the page as it is.
    void cleanupPage() override;

    // The summary as initializePage() shows it.
    QString summary() const;

private:
    CreateFolderKeyWizard* m_wizard;
    QTextEdit* m_textEdit;
};

#endif
