/*
 * Builds and drives the checkable group box of check boxes that two wizard pages share.
 */
#include "activitycheckboxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace activitycheckboxes {

QList<QCheckBox*> Build(QGroupBox* groupBox, const QStringList& fields, const QStringList& texts,
                        const Register& registerField)
{
    auto* layout = new QVBoxLayout(groupBox);
    QList<QCheckBox*> boxes;
    // `texts` is read at the fields' positions, so it needs at least as many entries as `fields`.
    for (int index = 0; index < fields.size(); ++index) {
        auto* box = new QCheckBox(groupBox);
        box->setText(texts.at(index));
        registerField(fields.at(index), box);
        layout->addWidget(box);
        boxes << box;
    }
    return boxes;
}

void Arm(QGroupBox* groupBox, const QString& title, const std::function<void(bool)>& toggled)
{
    groupBox->setTitle(title);
    groupBox->setCheckable(true);
    // Unchecked first and checked only after the connection, so `toggled` gets a call with true
    // even if the box started checked.
    groupBox->setChecked(false);
    QObject::connect(groupBox, &QGroupBox::toggled, groupBox, toggled);
    groupBox->setChecked(true);
}

void SetAll(const QList<QCheckBox*>& boxes, bool state)
{
    for (QCheckBox* box : boxes)
        box->setChecked(state);
}

} // namespace activitycheckboxes
