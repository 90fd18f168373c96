#ifndef QUILLON_CLIENT_WIZARD_SELECTACTIVEDAYSWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTACTIVEDAYSWIZARDPAGE_H

#include <QList>
#include <QWizardPage>

class QCheckBox;
class QGroupBox;

// The days of the week on which the new key is active: one field per day, "monday" to "sunday".
// The group box only checks or clears them all; it is no field.
class SelectActiveDaysWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveDaysWizardPage(QWidget* parent);
    ~SelectActiveDaysWizardPage() override;

    // Back keeps the user's choices.
    void cleanupPage() override;

private slots:
    void toggleCheckBoxes(bool state);

private:
    QGroupBox* m_groupBox;
    QList<QCheckBox*> m_checkBoxes;
};

#endif
