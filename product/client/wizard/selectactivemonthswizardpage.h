#ifndef QUILLON_CLIENT_WIZARD_SELECTACTIVEMONTHSWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTACTIVEMONTHSWIZARDPAGE_H

#include <QList>
#include <QWizardPage>

class QCheckBox;
class QGroupBox;

// The months of the year in which the new key is active: one field per month, "january" to "december".
// The group box only checks or clears them all; it is no field.
class SelectActiveMonthsWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveMonthsWizardPage(QWidget* parent);
    ~SelectActiveMonthsWizardPage() override;

    // Back keeps the user's choices.
    void cleanupPage() override;

private slots:
    void toggleCheckBoxes(bool state);

private:
    QGroupBox* m_groupBox;
    QList<QCheckBox*> m_checkBoxes;
};

#endif
