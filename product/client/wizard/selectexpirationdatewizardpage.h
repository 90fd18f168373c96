#ifndef QUILLON_CLIENT_WIZARD_SELECTEXPIRATIONDATEWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTEXPIRATIONDATEWIZARDPAGE_H

#include <QWizardPage>

class QCalendarWidget;
class QDate;
class QRadioButton;

// The day on which the new key expires (field "expirationDateCalendar"):
// one of twelve periods counted from today, or any day from tomorrow on,
// chosen in the calendar after "Select". A preset locks the calendar.
class SelectExpirationDateWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectExpirationDateWizardPage(QWidget* parent);
    ~SelectExpirationDateWizardPage() override;

    // Back keeps the user's choice.
    void cleanupPage() override;

private slots:
    void toggleOneWeekExpirationDate(bool state);
    void toggleTwoWeeksExpirationDate(bool state);
    void toggleOneMonthExpirationDate(bool state);
    void toggleThreeMonthsExpirationDate(bool state);
    void toggleSixMonthsExpirationDate(bool state);
    void toggleNineMonthsExpirationDate(bool state);
    void toggleOneYearExpirationDate(bool state);
    void toggleTwoYearsExpirationDate(bool state);
    void toggleThreeYearsExpirationDate(bool state);
    void toggleFourYearsExpirationDate(bool state);
    void toggleFiveYearsExpirationDate(bool state);
    void toggleTenYearsExpirationDate(bool state);
    void toggleSelectExpirationDate(bool state);

private:
    // Locks the calendar on `date`.
    void preset(bool state, const QDate& date);

    QRadioButton* m_oneWeekRadioButton;
    QRadioButton* m_twoWeeksRadioButton;
    QRadioButton* m_oneMonthRadioButton;
    QRadioButton* m_threeMonthsRadioButton;
    QRadioButton* m_sixMonthsRadioButton;
    QRadioButton* m_nineMonthsRadioButton;
    QRadioButton* m_oneYearRadioButton;
    QRadioButton* m_twoYearsRadioButton;
    QRadioButton* m_threeYearsRadioButton;
    QRadioButton* m_fourYearsRadioButton;
    QRadioButton* m_fiveYearsRadioButton;
    QRadioButton* m_tenYearsRadioButton;
    QRadioButton* m_selectRadioButton;
    QCalendarWidget* m_calendarWidget;
};

#endif
