#ifndef QUILLON_CLIENT_WIZARD_ACTIVITYCHECKBOXES_H
#define QUILLON_CLIENT_WIZARD_ACTIVITYCHECKBOXES_H

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;

// What the months page and the days page build alike: a checkable group box
// with one check box per field, each registered as a wizard field.
namespace activitycheckboxes {

using Register = std::function<void(const QString& field, QCheckBox* box)>;

// One check box per field name, in order, with the text of the same index,
// listed in `groupBox`'s own vertical layout; `registerField` registers each.
QList<QCheckBox*> Build(QGroupBox* groupBox, const QStringList& fields, const QStringList& texts,
                        const Register& registerField);

// Sets the group box title, makes it checkable and leaves every box checked
// and enabled, with `toggled` wired before the check so that it runs.
void Arm(QGroupBox* groupBox, const QString& title, const std::function<void(bool)>& toggled);

// Every box to `state`.
void SetAll(const QList<QCheckBox*>& boxes, bool state);

} // namespace activitycheckboxes

#endif
