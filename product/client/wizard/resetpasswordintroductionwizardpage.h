#ifndef QUILLON_CLIENT_WIZARD_RESETPASSWORDINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_RESETPASSWORDINTRODUCTIONWIZARDPAGE_H

#include <QWizardPage>

// The first page of the reset-password wizard: its title and picture only.
class ResetPasswordIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordIntroductionWizardPage(QWidget* parent);
    ~ResetPasswordIntroductionWizardPage() override;
};

#endif
