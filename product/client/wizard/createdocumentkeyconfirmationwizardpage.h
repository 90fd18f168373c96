/*
 * The confirmation page of the create-document-key wizard, which keeps the wizard so that its
 * summary can be built from it.
 */
#ifndef QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYCONFIRMATIONWIZARDPAGE_H

#include "createkeyconfirmationwizardpage.h"

class CreateDocumentKeyWizard;

// The summary of the document key that Finish creates (see
// CreateKeyConfirmationWizardPage).
class CreateDocumentKeyConfirmationWizardPage : public CreateKeyConfirmationWizardPage
{
    Q_OBJECT

public:
    explicit CreateDocumentKeyConfirmationWizardPage(CreateDocumentKeyWizard* wizard);
    ~CreateDocumentKeyConfirmationWizardPage() override;

    QString summary() const override;

private:
    // Not owned; the summary reads the key and the user page through it.
    CreateDocumentKeyWizard* m_wizard;
};

#endif
