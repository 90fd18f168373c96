#ifndef QUILLON_CLIENT_WIZARD_SELECTACTIVESTATUSWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTACTIVESTATUSWIZARDPAGE_H

#include <QWizardPage>

class QCheckBox;

// Whether the new key is active at all: the field "active".
class SelectActiveStatusWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveStatusWizardPage(QWidget* parent);
    ~SelectActiveStatusWizardPage() override;

    // Back keeps the user's choice.
    void cleanupPage() override;

private slots:
    void toggleActiveStatus(int state);

private:
    QCheckBox* m_activeStatusCheckBox;
};

#endif
