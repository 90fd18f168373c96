/*
 * Declares the folder kind of the shared confirmation page, which keeps its wizard to build the
 * key and read the chosen users.
 */
#ifndef QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYCONFIRMATIONWIZARDPAGE_H

#include "createkeyconfirmationwizardpage.h"

class CreateFolderKeyWizard;

// The summary of the folder key that Finish creates (see
// CreateKeyConfirmationWizardPage).
class CreateFolderKeyConfirmationWizardPage : public CreateKeyConfirmationWizardPage
{
    Q_OBJECT

public:
    explicit CreateFolderKeyConfirmationWizardPage(CreateFolderKeyWizard* wizard);
    ~CreateFolderKeyConfirmationWizardPage() override;

    QString summary() const override;

private:
    // Also the page's Qt parent, so it exists as long as the page does.
    CreateFolderKeyWizard* m_wizard;
};

#endif
