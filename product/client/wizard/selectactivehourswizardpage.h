#ifndef QUILLON_CLIENT_WIZARD_SELECTACTIVEHOURSWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SELECTACTIVEHOURSWIZARDPAGE_H

#include <QTime>
#include <QWizardPage>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTimeEdit;

// The daily window of a key: a start, an end and the time-zone region in
// which the two wall-clock times are meant (fields "restrictedHours",
// "fromTime", "toTime", "region"). A table shows the window in the local
// time of every region of the time-zone table, filtered by continent or by
// standard abbreviation.
//
// The window lies within one day: the start must come strictly before the
// end, so a window across midnight cannot be expressed (the key's validator
// reads equal times as no window at all). With restricted hours chosen the
// page therefore lets the wizard go on only while the start is before the
// end and a region is chosen; it never widens a requested window to the
// whole day.
class SelectActiveHoursWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveHoursWizardPage(QWidget* parent);
    ~SelectActiveHoursWizardPage() override;

    // Back keeps the user's choices.
    void cleanupPage() override;
    bool isComplete() const override;

signals:
    void invalidateTableFilter();

public slots:
    void toggleRestrictedHours(bool state);
    void fromTimeChanged(QTime time);
    void toTimeChanged(QTime time);
    void regionChanged(int index);
    void toggleTableFilter(bool state);
    void toggleFilterTableByContinent(bool state);
    void filterTableByContinentActivated(int index);
    void toggleFilterTableByTimezone(bool state);
    void filterTableByTimezoneActivated(int index);

private:
    void clearTableFilter();
    void updateActiveHours(const QString& region);

    QRadioButton* m_unrestrictedHoursRadioButton;
    QRadioButton* m_restrictedHoursRadioButton;
    QLabel* m_fromLabel;
    QLabel* m_upperSeparatorLabel;
    QLabel* m_lowerSeparatorLabel;
    QLabel* m_toLabel;
    QLabel* m_regionLabel;
    QTimeEdit* m_fromTimeEdit;
    QTimeEdit* m_toTimeEdit;
    QComboBox* m_regionComboBox;
    QGroupBox* m_filterGroupBox;
    QRadioButton* m_filterByContinentRadioButton;
    QComboBox* m_continentComboBox;
    QRadioButton* m_filterByTimezoneRadioButton;
    QComboBox* m_timezoneComboBox;
    QTableView* m_tableView;
    QStandardItemModel* m_standardItemModel;
    QSortFilterProxyModel* m_sortFilterProxyModel;
};

#endif
