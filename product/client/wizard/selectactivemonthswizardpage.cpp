/*
 * Builds twelve month checkboxes inside a group box and registers each one as a wizard field named
 * after its month. The group box's own toggle is routed to toggleCheckBoxes, which sets every box
 * to the same state. The boxes are kept in m_checkBoxes for that purpose.
 */
#include "selectactivemonthswizardpage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPixmap>
#include <QVBoxLayout>

#include "activitycheckboxes.h"
#include "linguist.h"

SelectActiveMonthsWizardPage::SelectActiveMonthsWizardPage(QWidget* parent)
    : QWizardPage(parent), m_groupBox(new QGroupBox(this))
{
    setTitle(tr("SelectActiveMonthsWizardPageTitle"));
    setSubTitle(tr("SelectActiveMonthsWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/calendar.png")));

    // Field names and display texts are listed in the same month order.
    const QStringList fields = {"january", "february", "march", "april", "may", "june", "july", "august", "september", "october", "november", "december"};
    const QStringList texts = {Linguist::tr("January"), Linguist::tr("February"), Linguist::tr("March"), Linguist::tr("April"),
          Linguist::tr("May"), Linguist::tr("June"), Linguist::tr("July"), Linguist::tr("August"),
          Linguist::tr("September"), Linguist::tr("October"), Linguist::tr("November"), Linguist::tr("December")};
    m_checkBoxes = activitycheckboxes::Build(m_groupBox, fields, texts,
                                             [this](const QString& field, QCheckBox* box) { registerField(field, box); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groupBox);

    activitycheckboxes::Arm(m_groupBox, tr("ActiveMonths"), [this](bool state) { toggleCheckBoxes(state); });
}

SelectActiveMonthsWizardPage::~SelectActiveMonthsWizardPage() = default;

// Because this override is empty, QWizardPage's default reset of the page's fields to their
// initial values does not run.
void SelectActiveMonthsWizardPage::cleanupPage()
{
}

void SelectActiveMonthsWizardPage::toggleCheckBoxes(bool state)
{
    activitycheckboxes::SetAll(m_checkBoxes, state);
}
