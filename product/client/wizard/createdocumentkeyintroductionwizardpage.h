#ifndef QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_CREATEDOCUMENTKEYINTRODUCTIONWIZARDPAGE_H

#include <QWizardPage>

// The first page of the create-document-key wizard: its title and picture only.
class CreateDocumentKeyIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CreateDocumentKeyIntroductionWizardPage(QWidget* parent);
    ~CreateDocumentKeyIntroductionWizardPage() override;
};

#endif
