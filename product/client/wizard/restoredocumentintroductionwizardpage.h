#ifndef QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_RESTOREDOCUMENTINTRODUCTIONWIZARDPAGE_H

#include <QWizardPage>

// The first page of the restore wizard: what it is for, nothing to choose.
class RestoreDocumentIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentIntroductionWizardPage(QWidget* parent);
    ~RestoreDocumentIntroductionWizardPage() override;
};

#endif
