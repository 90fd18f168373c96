#ifndef QUILLON_CLIENT_WIZARD_SETACTIVEHOURSWIZARD_H
#define QUILLON_CLIENT_WIZARD_SETACTIVEHOURSWIZARD_H

#include <QTime>
#include <QString>

#include "keyeditwizard.h"

// Changes the daily active hours and their time-zone region of one existing key: an introduction, the condition
// page and a confirmation. The caller reads the accessors after Accepted
// and writes the value into its copy of the key.
class SetActiveHoursWizard : public KeyEditWizard
{
    Q_OBJECT

public:
    SetActiveHoursWizard(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetActiveHoursWizard() override;

    // True when the key is to have a daily window.
    bool restrictedHours() const;
    QTime activeFrom() const;
    QTime activeTo() const;
    // The time-zone region id chosen on the page.
    QString activeRegion() const;
};

#endif
