#ifndef QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_CREATEFOLDERKEYINTRODUCTIONWIZARDPAGE_H

#include <QWizardPage>

// The first page of the create-folder-key wizard: its title and picture only.
class CreateFolderKeyIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CreateFolderKeyIntroductionWizardPage(QWidget* parent);
    ~CreateFolderKeyIntroductionWizardPage() override;
};

#endif
