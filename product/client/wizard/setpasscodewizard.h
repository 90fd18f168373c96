#ifndef QUILLON_CLIENT_WIZARD_SETPASSCODEWIZARD_H
#define QUILLON_CLIENT_WIZARD_SETPASSCODEWIZARD_H

#include <string>

#include "keyeditwizard.h"

// Changes the passcode (set, replaced or cleared) of one existing key: an introduction, the condition
// page and a confirmation. The caller reads the accessors after Accepted
// and writes the value into its copy of the key.
class SetPasscodeWizard : public KeyEditWizard
{
    Q_OBJECT

public:
    SetPasscodeWizard(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetPasscodeWizard() override;

    // True when the key is to have no passcode.
    bool noPasscode() const;
    bool passcodeIsValid() const;
    // The stored form of the passcode, with a fresh salt on each call: call it once, and only when noPasscode() is false and passcodeIsValid() true.
    std::string passcode() const;
};

#endif
