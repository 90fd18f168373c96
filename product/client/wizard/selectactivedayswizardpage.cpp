/*
 * Builds one checkbox per weekday inside a group box through activitycheckboxes::Build, which
 * hands each box back to be registered as a wizard field named after its day. Arm then wires the
 * group box to toggleCheckBoxes, so its state checks or clears every box at once.
 */
#include "selectactivedayswizardpage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPixmap>
#include <QVBoxLayout>

#include "activitycheckboxes.h"
#include "linguist.h"

SelectActiveDaysWizardPage::SelectActiveDaysWizardPage(QWidget* parent)
    : QWizardPage(parent), m_groupBox(new QGroupBox(this))
{
    setTitle(tr("SelectActiveDaysWizardPageTitle"));
    setSubTitle(tr("SelectActiveDaysWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/calendar_7.png")));

    // The field names and the texts are paired by position, so both lists must keep the same order
    // and length.
    const QStringList fields = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
    const QStringList texts = {Linguist::tr("Monday"), Linguist::tr("Tuesday"), Linguist::tr("Wednesday"), Linguist::tr("Thursday"),
          Linguist::tr("Friday"), Linguist::tr("Saturday"), Linguist::tr("Sunday")};
    m_checkBoxes = activitycheckboxes::Build(m_groupBox, fields, texts,
                                             [this](const QString& field, QCheckBox* box) { registerField(field, box); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groupBox);

    activitycheckboxes::Arm(m_groupBox, tr("ActiveDays"), [this](bool state) { toggleCheckBoxes(state); });
}

SelectActiveDaysWizardPage::~SelectActiveDaysWizardPage() = default;

// Left empty on purpose: the base cleanupPage would reset the registered fields to their initial
// values.
void SelectActiveDaysWizardPage::cleanupPage()
{
}

void SelectActiveDaysWizardPage::toggleCheckBoxes(bool state)
{
    activitycheckboxes::SetAll(m_checkBoxes, state);
}
