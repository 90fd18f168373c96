#ifndef QUILLON_CLIENT_WIZARD_SETSESSIONDURATIONWIZARD_H
#define QUILLON_CLIENT_WIZARD_SETSESSIONDURATIONWIZARD_H

#include "keyeditwizard.h"

// Changes the maximum session duration of one existing key: an introduction, the condition
// page and a confirmation. The caller reads the accessors after Accepted
// and writes the value into its copy of the key.
class SetSessionDurationWizard : public KeyEditWizard
{
    Q_OBJECT

public:
    SetSessionDurationWizard(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetSessionDurationWizard() override;

    bool restrictedDuration() const;
    // The number of units.
    int durationSpinBox() const;
    // The unit: 0 minutes, 1 hours.
    int durationComboBox() const;
};

#endif
