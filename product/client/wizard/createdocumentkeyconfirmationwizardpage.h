#ifndef QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class CreateDocumentKeyWizard;
class QTextEdit;

// The summary of the key that Finish creates, rebuilt on every entry from the
// key the wizard builds; the risky conditions show in red. It never blocks.
class CreateDocumentKeyConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CreateDocumentKeyConfirmationWizardPage(CreateDocumentKeyWizard* wizard);
    ~CreateDocumentKeyConfirmationWizardPage() override;

    void initializePage() override;
    // Back leaves the page as it is.
    void cleanupPage() override;

    // The summary as initializePage() shows it.
    QString summary() const;

private:
    CreateDocumentKeyWizard* m_wizard;
    QTextEdit* m_textEdit;
};

#endif
