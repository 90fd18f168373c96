#ifndef QUILLON_CLIENT_WIZARD_SELECTSESSIONDURATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTSESSIONDURATIONWIZARDPAGE_H

#include <QWizardPage>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// Whether a session opened through the new key is limited, and to how many
// minutes or hours (fields "restrictedDuration", "durationSpinBox",
// "durationComboBox": 0 minutes, 1 hours). The amount keeps its value while
// hidden; "restrictedDuration" says whether it applies.
class SelectSessionDurationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectSessionDurationWizardPage(QWidget* parent);
    ~SelectSessionDurationWizardPage() override;

    // Back keeps the user's choice.
    void cleanupPage() override;

private slots:
    void toggleRestrictedDuration(bool state);

private:
    QRadioButton* m_unrestrictedDurationRadioButton;
    QRadioButton* m_restrictedDurationRadioButton;
    QLabel* m_durationLabel;
    QLabel* m_unitsLabel;
    QSpinBox* m_durationSpinBox;
    QComboBox* m_durationComboBox;
};

#endif
