/*
 * Offers thirteen radio buttons beside a calendar whose selected date is the wizard field. When
 * one of the twelve preset buttons turns on, it computes a date from today's local date on the
 * clock and locks the calendar on that date through preset. The last button instead unlocks the
 * calendar for single-day selection, starting from whatever date is shown. One year ahead is the
 * starting choice.
 */
#include "selectexpirationdatewizardpage.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include "clock.h"

namespace {

// The local calendar date of the clock in use.
QDate Today()
{
    // The clock's seconds since the epoch are turned into a local date-time, so near midnight the
    // day depends on the machine's time zone.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(utils::Clock::Time())).date();
}

} // namespace

SelectExpirationDateWizardPage::SelectExpirationDateWizardPage(QWidget* parent)
    : QWizardPage(parent),
      m_oneWeekRadioButton(new QRadioButton(this)),
      m_twoWeeksRadioButton(new QRadioButton(this)),
      m_oneMonthRadioButton(new QRadioButton(this)),
      m_threeMonthsRadioButton(new QRadioButton(this)),
      m_sixMonthsRadioButton(new QRadioButton(this)),
      m_nineMonthsRadioButton(new QRadioButton(this)),
      m_oneYearRadioButton(new QRadioButton(this)),
      m_twoYearsRadioButton(new QRadioButton(this)),
      m_threeYearsRadioButton(new QRadioButton(this)),
      m_fourYearsRadioButton(new QRadioButton(this)),
      m_fiveYearsRadioButton(new QRadioButton(this)),
      m_tenYearsRadioButton(new QRadioButton(this)),
      m_selectRadioButton(new QRadioButton(this)),
      m_calendarWidget(new QCalendarWidget(this))
{
    setTitle(tr("SelectExpirationDateWizardPageTitle"));
    setSubTitle(tr("SelectExpirationDateWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/hourglass.png")));

    const QDate today = Today();
    m_calendarWidget->setGridVisible(true);
    m_calendarWidget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Tomorrow is the earliest day the user can pick, so a date chosen by hand never falls on the
    // day the key is made. Every preset lies at least a week ahead, so it always stays within
    // range.
    m_calendarWidget->setMinimumDate(today.addDays(1));

    using Slot = void (SelectExpirationDateWizardPage::*)(bool);
    // Each row ties a button to its label and to the slot its toggled signal drives. All buttons
    // share this page as their parent, so Qt's auto-exclusive radio buttons allow only one to be
    // on.
    const QList<std::tuple<QRadioButton*, QString, Slot>> buttons = {
        {m_oneWeekRadioButton, tr("OneWeekExpirationDate"), &SelectExpirationDateWizardPage::toggleOneWeekExpirationDate},
        {m_twoWeeksRadioButton, tr("TwoWeeksExpirationDate"), &SelectExpirationDateWizardPage::toggleTwoWeeksExpirationDate},
        {m_oneMonthRadioButton, tr("OneMonthExpirationDate"), &SelectExpirationDateWizardPage::toggleOneMonthExpirationDate},
        {m_threeMonthsRadioButton, tr("ThreeMonthsExpirationDate"),
         &SelectExpirationDateWizardPage::toggleThreeMonthsExpirationDate},
        {m_sixMonthsRadioButton, tr("SixMonthsExpirationDate"), &SelectExpirationDateWizardPage::toggleSixMonthsExpirationDate},
        {m_nineMonthsRadioButton, tr("NineMonthsExpirationDate"),
         &SelectExpirationDateWizardPage::toggleNineMonthsExpirationDate},
        {m_oneYearRadioButton, tr("OneYearExpirationDate"), &SelectExpirationDateWizardPage::toggleOneYearExpirationDate},
        {m_twoYearsRadioButton, tr("TwoYearsExpirationDate"), &SelectExpirationDateWizardPage::toggleTwoYearsExpirationDate},
        {m_threeYearsRadioButton, tr("ThreeYearsExpirationDate"),
         &SelectExpirationDateWizardPage::toggleThreeYearsExpirationDate},
        {m_fourYearsRadioButton, tr("FourYearsExpirationDate"), &SelectExpirationDateWizardPage::toggleFourYearsExpirationDate},
        {m_fiveYearsRadioButton, tr("FiveYearsExpirationDate"), &SelectExpirationDateWizardPage::toggleFiveYearsExpirationDate},
        {m_tenYearsRadioButton, tr("TenYearsExpirationDate"), &SelectExpirationDateWizardPage::toggleTenYearsExpirationDate},
        {m_selectRadioButton, tr("SelectExpirationDate"), &SelectExpirationDateWizardPage::toggleSelectExpirationDate},
    };
    auto* buttonLayout = new QVBoxLayout;
    for (const auto& button : buttons) {
        std::get<0>(button)->setText(std::get<1>(button));
        buttonLayout->addWidget(std::get<0>(button));
    }
    buttonLayout->addStretch();
    // This is checked before the connections below exist, so toggleOneYearExpirationDate does not
    // run. That is why the calendar is set by hand at the end of the constructor.
    m_oneYearRadioButton->setChecked(true);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(buttonLayout);
    layout->addWidget(m_calendarWidget, 1);

    registerField(QStringLiteral("expirationDateCalendar"), m_calendarWidget, "selectedDate",
                  SIGNAL(selectionChanged()));
    for (const auto& button : buttons)
        connect(std::get<0>(button), &QRadioButton::toggled, this, std::get<2>(button));

    // NoSelection stops the user from clicking another day while a preset is in force; the date
    // itself is set from code on the next line.
    m_calendarWidget->setSelectionMode(QCalendarWidget::NoSelection);
    m_calendarWidget->setSelectedDate(today.addYears(1));
}

SelectExpirationDateWizardPage::~SelectExpirationDateWizardPage() = default;

void SelectExpirationDateWizardPage::cleanupPage()
{
}

// On a switch, toggled fires twice: false for the button going off and true for the one coming on.
// Returning early on false means only the new choice acts.
void SelectExpirationDateWizardPage::preset(bool state, const QDate& date)
{
    if (!state)
        return;
    m_calendarWidget->setSelectionMode(QCalendarWidget::NoSelection);
    m_calendarWidget->setSelectedDate(date);
}

void SelectExpirationDateWizardPage::toggleOneWeekExpirationDate(bool state)
{
    preset(state, Today().addDays(7));
}

void SelectExpirationDateWizardPage::toggleTwoWeeksExpirationDate(bool state)
{
    preset(state, Today().addDays(14));
}

void SelectExpirationDateWizardPage::toggleOneMonthExpirationDate(bool state)
{
    // QDate::addMonths clamps to the last valid day: from the 31st of a month, one month ahead
    // into a 30-day month gives the 30th.
    preset(state, Today().addMonths(1));
}

void SelectExpirationDateWizardPage::toggleThreeMonthsExpirationDate(bool state)
{
    preset(state, Today().addMonths(3));
}

void SelectExpirationDateWizardPage::toggleSixMonthsExpirationDate(bool state)
{
    preset(state, Today().addMonths(6));
}

void SelectExpirationDateWizardPage::toggleNineMonthsExpirationDate(bool state)
{
    preset(state, Today().addMonths(9));
}

void SelectExpirationDateWizardPage::toggleOneYearExpirationDate(bool state)
{
    // addYears moves a 29 February to 28 February when the target year is not a leap year.
    preset(state, Today().addYears(1));
}

void SelectExpirationDateWizardPage::toggleTwoYearsExpirationDate(bool state)
{
    preset(state, Today().addYears(2));
}

void SelectExpirationDateWizardPage::toggleThreeYearsExpirationDate(bool state)
{
    preset(state, Today().addYears(3));
}

void SelectExpirationDateWizardPage::toggleFourYearsExpirationDate(bool state)
{
    preset(state, Today().addYears(4));
}

void SelectExpirationDateWizardPage::toggleFiveYearsExpirationDate(bool state)
{
    preset(state, Today().addYears(5));
}

void SelectExpirationDateWizardPage::toggleTenYearsExpirationDate(bool state)
{
    preset(state, Today().addYears(10));
}

// This only unlocks selection. The calendar keeps the date the previous preset set, so the user
// starts from it. Turning this button off needs no code, because the next preset locks the
// calendar again.
void SelectExpirationDateWizardPage::toggleSelectExpirationDate(bool state)
{
    if (state)
        m_calendarWidget->setSelectionMode(QCalendarWidget::SingleSelection);
}
