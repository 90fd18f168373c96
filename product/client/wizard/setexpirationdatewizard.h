#ifndef QUILLON_CLIENT_WIZARD_SETEXPIRATIONDATEWIZARD_H
#define QUILLON_CLIENT_WIZARD_SETEXPIRATIONDATEWIZARD_H

#include <QDate>

#include "keyeditwizard.h"

// Changes the expiration date of one existing key: an introduction, the condition
// page and a confirmation. The caller reads the accessors after Accepted
// and writes the value into its copy of the key.
class SetExpirationDateWizard : public KeyEditWizard
{
    Q_OBJECT

public:
    SetExpirationDateWizard(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetExpirationDateWizard() override;

    QDate expirationDate() const;
};

#endif
