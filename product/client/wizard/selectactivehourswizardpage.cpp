/*
 * Lets the user choose unrestricted or restricted active hours; for restricted hours it takes a
 * from and to time in one region and shows that window converted into every region's local time.
 * The rows are built once, at construction, from the time zone database singleton, held in a
 * QStandardItemModel and shown through a QSortFilterProxyModel that sorts and filters. Changing
 * either time or the region runs UpdateActiveHours over all rows and emits completeChanged. The
 * checkable filter box narrows the table by continent prefix or by standard abbreviation. The
 * wizard fields restrictedHours, fromTime, toTime and region carry the result.
 */
#include "selectactivehourswizardpage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "timezone.h"
#include "timezonedatabase.h"
#include "wallclocktime.h"

namespace {

// Columns of the source model; the values double as column indexes, and ColumnCount sizes the
// model in the constructor.
enum Column
{
    RegionColumn = 0,
    StandardAbbrevColumn = 1,
    DaylightAbbrevColumn = 2,
    ActiveHoursColumn = 3,
    DurationColumn = 4,
    ColumnCount = 5
};

// Every call reaches the same ACE_Singleton instance, created on first use; with ACE_Null_Mutex,
// that creation takes no lock.
const TimeZoneDatabase::Database& Zones()
{
    return ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getTimeZoneDatabase();
}

// The size is passed, so exactly the string's bytes are converted, embedded null bytes included.
QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Fills the five cells of one row; the region is also stored under Qt::UserRole, where
// UpdateActiveHours reads it back, and the last two cells stay empty until UpdateActiveHours
// writes them.
void AddStandardItemModelRow(QStandardItemModel* model, int row, const QString& region)
{
    const TimeZone zone(region.toStdString());
    auto* regionItem = new QStandardItem(region);
    regionItem->setData(region, Qt::UserRole);
    auto* daylightItem = new QStandardItem(FromUtf8(zone.getTimeZoneDaylightSavingTimeAbbrev()));
    // The tooltip shows the daylight saving period, or the translated "DSTNotObserved" text when
    // the zone has none.
    daylightItem->setToolTip(zone.hasDaylightSavingTime() ? FromUtf8(zone.getDaylightSavingTimePeriod())
                                                          : SelectActiveHoursWizardPage::tr("DSTNotObserved"));
    const QList<QStandardItem*> items = {regionItem, new QStandardItem(FromUtf8(zone.getTimeZoneStandardAbbrev())),
                                         daylightItem, new QStandardItem(), new QStandardItem()};
    // The item order matches the Column enum: region, standard abbreviation, daylight
    // abbreviation, active hours, duration.
    for (int column = 0; column < items.size(); ++column) {
        // Selectable and editable are cleared on every cell, so the table is read-only.
        items[column]->setFlags(items[column]->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
        model->setItem(row, column, items[column]);
    }
}

void UpdateActiveHours(QStandardItemModel* model, QTableView* view, const QTime& from, const QTime& to,
                       const QString& region)
{
    // With no regions or no rows there is nothing to fill; skipping also keeps dataChanged from
    // receiving row -1. The column resize below still runs.
    if (!Zones().region_list().empty() && model->rowCount() > 0) {
        const TimeZone zone(region.toStdString());
        // Both ends are wall-clock times in the chosen region; each row then converts them into
        // its own zone with getLocalTime.
        const Time start(from.hour(), from.minute(), from.second(), zone);
        const Time end(to.hour(), to.minute(), to.second(), zone);
        // The duration depends only on the two ends, so it is computed once and written into every
        // row.
        const QString duration = FromUtf8(end - start);
        {
            // One pass with the model quiet, then one announcement: a change
            // per cell would have the filter model sort the table again each
            // time.
            const QSignalBlocker blocker(model);
            for (int row = 0; row < model->rowCount(); ++row) {
                // Each row builds its own TimeZone from the stored region name, so one update
                // constructs one TimeZone per row.
                const TimeZone rowZone(model->item(row, RegionColumn)->data(Qt::UserRole).toString().toStdString());
                model->item(row, ActiveHoursColumn)
                    ->setText(QStringLiteral("%1 - %2").arg(FromUtf8(start.getLocalTime(rowZone)),
                                                            FromUtf8(end.getLocalTime(rowZone))));
                model->item(row, DurationColumn)->setText(duration);
            }
        }
        // One signal covers both written columns of every row; with 400 rows it spans index(0, 3)
        // to index(399, 4).
        emit model->dataChanged(model->index(0, ActiveHoursColumn),
                                model->index(model->rowCount() - 1, DurationColumn));
    }
    // Only the window's column can change its width (the duration is always
    // "hh:mm" in the last, stretched column), and its texts have one form in
    // every row, so the rows in view measure it: measuring every cell of the
    // table again would cost most of the update.
    QHeaderView* header = view->horizontalHeader();
    // The header's precision is saved and restored, so the other resize calls in this file keep
    // their usual setting.
    const int precision = header->resizeContentsPrecision();
    header->setResizeContentsPrecision(0);
    view->resizeColumnToContents(ActiveHoursColumn);
    header->setResizeContentsPrecision(precision);
}

// Collects each region's standard abbreviation, then sorts and removes duplicates so each appears
// once; for example "CET", "EST", "CET" becomes "CET", "EST".
void InitializeTimezoneComboBox(QComboBox* comboBox)
{
    std::vector<std::string> abbreviations;
    for (const std::string& region : Zones().region_list())
        abbreviations.push_back(TimeZone(region).getTimeZoneStandardAbbrev());
    std::sort(abbreviations.begin(), abbreviations.end());
    abbreviations.erase(std::unique(abbreviations.begin(), abbreviations.end()), abbreviations.end());
    for (const std::string& abbreviation : abbreviations)
        comboBox->addItem(FromUtf8(abbreviation));
}

// A raised horizontal line that separates sections of the page.
QLabel* Separator(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::HLine | QFrame::Raised);
    return label;
}

} // namespace

// The filter widgets are children of the filter group box; a checkable QGroupBox disables its
// children while it is unchecked.
SelectActiveHoursWizardPage::SelectActiveHoursWizardPage(QWidget* parent)
    : QWizardPage(parent),
      m_unrestrictedHoursRadioButton(new QRadioButton(this)),
      m_restrictedHoursRadioButton(new QRadioButton(this)),
      m_fromLabel(new QLabel(this)),
      m_upperSeparatorLabel(Separator(this)),
      m_lowerSeparatorLabel(Separator(this)),
      m_toLabel(new QLabel(this)),
      m_regionLabel(new QLabel(this)),
      m_fromTimeEdit(new QTimeEdit(this)),
      m_toTimeEdit(new QTimeEdit(this)),
      m_regionComboBox(new QComboBox(this)),
      m_filterGroupBox(new QGroupBox(this)),
      m_filterByContinentRadioButton(new QRadioButton(m_filterGroupBox)),
      m_continentComboBox(new QComboBox(m_filterGroupBox)),
      m_filterByTimezoneRadioButton(new QRadioButton(m_filterGroupBox)),
      m_timezoneComboBox(new QComboBox(m_filterGroupBox)),
      m_tableView(new QTableView(this)),
      m_standardItemModel(new QStandardItemModel(0, ColumnCount, this)),
      m_sortFilterProxyModel(new QSortFilterProxyModel(this))
{
    setTitle(tr("SelectActiveHoursWizardPageTitle"));
    setSubTitle(tr("SelectActiveHoursWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/clock.png")));

    m_unrestrictedHoursRadioButton->setText(tr("UnrestrictedHours"));
    m_restrictedHoursRadioButton->setText(tr("RestrictedHours"));
    // Unrestricted is the default, which is why the restricted widgets are hidden at the end of
    // the constructor.
    m_unrestrictedHoursRadioButton->setChecked(true);
    const QList<QPair<QLabel*, QWidget*>> labels = {
        {m_fromLabel, m_fromTimeEdit}, {m_toLabel, m_toTimeEdit}, {m_regionLabel, m_regionComboBox}};
    m_fromLabel->setText(tr("From"));
    m_toLabel->setText(tr("To"));
    m_regionLabel->setText(tr("Region"));
    for (const auto& label : labels) {
        label.first->setAlignment(Qt::AlignVCenter);
        label.first->setBuddy(label.second);
    }
    // These defaults are repeated as literals in the first UpdateActiveHours call below; the two
    // places must change together.
    m_fromTimeEdit->setTime(QTime(8, 0));
    m_toTimeEdit->setTime(QTime(17, 0));

    m_filterGroupBox->setTitle(tr("TableFilterGroupBoxTitle"));
    m_filterGroupBox->setFlat(false);
    m_filterGroupBox->setCheckable(true);
    // Unchecked at start, so no filter applies and the filter controls start disabled.
    m_filterGroupBox->setChecked(false);
    m_filterByContinentRadioButton->setText(tr("FilterTableByContinent"));
    m_filterByTimezoneRadioButton->setText(tr("FilterTableByTimezone"));
    auto* filterLayout = new QHBoxLayout(m_filterGroupBox);
    filterLayout->addWidget(m_filterByContinentRadioButton);
    filterLayout->addWidget(m_continentComboBox);
    filterLayout->addWidget(m_filterByTimezoneRadioButton);
    filterLayout->addWidget(m_timezoneComboBox);
    filterLayout->addStretch();

    auto* timeLayout = new QHBoxLayout;
    timeLayout->addWidget(m_fromLabel);
    timeLayout->addWidget(m_fromTimeEdit);
    timeLayout->addWidget(m_toLabel);
    timeLayout->addWidget(m_toTimeEdit);
    timeLayout->addWidget(m_regionLabel);
    timeLayout->addWidget(m_regionComboBox);
    timeLayout->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_unrestrictedHoursRadioButton);
    layout->addWidget(m_restrictedHoursRadioButton);
    layout->addWidget(m_upperSeparatorLabel);
    layout->addLayout(timeLayout);
    layout->addWidget(m_lowerSeparatorLabel);
    layout->addWidget(m_filterGroupBox);
    layout->addWidget(m_tableView, 1);
    // The table takes whatever height the wizard has to give.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    // The view sees only the proxy, so header clicks sort and filters hide rows without touching
    // the source model.
    m_sortFilterProxyModel->setSourceModel(m_standardItemModel);
    m_tableView->setModel(m_sortFilterProxyModel);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    // Sorting starts from the table's own order, ascending by region.
    m_tableView->horizontalHeader()->setSortIndicator(RegionColumn, Qt::AscendingOrder);
    m_tableView->setSortingEnabled(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);

    // The region field needs its property and signal named, because QComboBox's default field
    // property is currentIndex, not the text.
    registerField(QStringLiteral("restrictedHours"), m_restrictedHoursRadioButton);
    registerField(QStringLiteral("fromTime"), m_fromTimeEdit);
    registerField(QStringLiteral("toTime"), m_toTimeEdit);
    registerField(QStringLiteral("region"), m_regionComboBox, "currentText", SIGNAL(currentTextChanged(QString)));

    m_standardItemModel->setHorizontalHeaderLabels(
        {tr("Region"), tr("STZ"), tr("DTZ"), tr("ActiveHours"), tr("Duration")});

    // One pass over the table: every row first, then the combo boxes.
    const std::vector<std::string> regions = Zones().region_list();
    // Rows are allocated first, so setItem fills existing rows instead of growing the model one
    // row at a time.
    m_standardItemModel->setRowCount(static_cast<int>(regions.size()));
    QStringList regionNames;
    regionNames.reserve(static_cast<int>(regions.size()));
    for (std::size_t row = 0; row < regions.size(); ++row) {
        // regionNames keeps the table's row order, and the region combo box is filled in that same
        // order.
        regionNames << FromUtf8(regions[row]);
        AddStandardItemModelRow(m_standardItemModel, static_cast<int>(row), regionNames.last());
    }

    m_regionComboBox->addItems(regionNames);
    const QString defaultRegion =
        FromUtf8(ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getDefaultTimeZoneRegion());
    // indexOf gives -1 when the default region is not listed; std::max turns that into 0, the
    // first region, while an empty list leaves the combo box with no current item.
    const int defaultIndex = regionNames.indexOf(defaultRegion);
    m_regionComboBox->setCurrentIndex(regionNames.isEmpty() ? -1 : std::max(defaultIndex, 0));

    QStringList continents;
    for (const QString& region : regionNames) {
        // The continent is the text before the first '/', as "Europe/Paris" gives "Europe"; a
        // region without '/' is its own continent. Only neighbouring repeats are skipped, so
        // continents come out once each only if the regions arrive grouped.
        const QString continent = region.section(QLatin1Char('/'), 0, 0);
        if (continents.isEmpty() || continents.last() != continent)
            continents << continent;
    }
    m_continentComboBox->addItems(continents);
    InitializeTimezoneComboBox(m_timezoneComboBox);

    // Signals are connected only after this setup, so setCurrentIndex and setTime above run no
    // slots.
    UpdateActiveHours(m_standardItemModel, m_tableView, QTime(8, 0), QTime(17, 0), m_regionComboBox->currentText());
    m_tableView->resizeColumnsToContents();

    // Emitting invalidateTableFilter makes the proxy filter and sort again.
    connect(this, &SelectActiveHoursWizardPage::invalidateTableFilter, m_sortFilterProxyModel,
            &QSortFilterProxyModel::invalidate);
    connect(m_restrictedHoursRadioButton, &QRadioButton::toggled, this,
            &SelectActiveHoursWizardPage::toggleRestrictedHours);
    connect(m_fromTimeEdit, &QTimeEdit::timeChanged, this, &SelectActiveHoursWizardPage::fromTimeChanged);
    connect(m_toTimeEdit, &QTimeEdit::timeChanged, this, &SelectActiveHoursWizardPage::toTimeChanged);
    connect(m_regionComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SelectActiveHoursWizardPage::regionChanged);
    connect(m_filterGroupBox, &QGroupBox::toggled, this, &SelectActiveHoursWizardPage::toggleTableFilter);
    connect(m_filterByContinentRadioButton, &QRadioButton::toggled, this,
            &SelectActiveHoursWizardPage::toggleFilterTableByContinent);
    // activated fires only on a user's pick, even when the same item is picked again; programmatic
    // index changes do not refilter.
    connect(m_continentComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SelectActiveHoursWizardPage::filterTableByContinentActivated);
    connect(m_filterByTimezoneRadioButton, &QRadioButton::toggled, this,
            &SelectActiveHoursWizardPage::toggleFilterTableByTimezone);
    connect(m_timezoneComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SelectActiveHoursWizardPage::filterTableByTimezoneActivated);

    // Only the two radio buttons and the upper separator stay visible until restricted hours are
    // chosen.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_fromLabel, m_toLabel, m_regionLabel, m_fromTimeEdit, m_toTimeEdit, m_regionComboBox,
             m_lowerSeparatorLabel, m_filterGroupBox, m_filterByContinentRadioButton, m_continentComboBox,
             m_filterByTimezoneRadioButton, m_timezoneComboBox, m_tableView})
        widget->setVisible(false);
    m_upperSeparatorLabel->setVisible(true);
}

SelectActiveHoursWizardPage::~SelectActiveHoursWizardPage() = default;

// Left empty, so going Back does not reset the registered fields.
void SelectActiveHoursWizardPage::cleanupPage()
{
}

// Restricted hours need a from time strictly before the to time and a region; 09:00 to 09:00 is
// incomplete, and the time slots can produce equal times.
bool SelectActiveHoursWizardPage::isComplete() const
{
    if (!m_restrictedHoursRadioButton->isChecked())
        return true;
    return m_fromTimeEdit->time() < m_toTimeEdit->time() && !m_regionComboBox->currentText().isEmpty();
}

void SelectActiveHoursWizardPage::toggleRestrictedHours(bool state)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{m_fromLabel, m_toLabel, m_regionLabel, m_fromTimeEdit,
                                                           m_toTimeEdit, m_regionComboBox})
        widget->setVisible(state);
    // With an empty database, the filter controls and the table stay hidden even for restricted
    // hours.
    if (!Zones().region_list().empty()) {
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 m_lowerSeparatorLabel, m_filterGroupBox, m_filterByContinentRadioButton, m_continentComboBox,
                 m_filterByTimezoneRadioButton, m_timezoneComboBox, m_tableView})
            widget->setVisible(state);
    }
    // Lets the wizard re-check isComplete, since switching mode changes the answer.
    emit completeChanged();
}

void SelectActiveHoursWizardPage::fromTimeChanged(QTime time)
{
    // Keeps the window from running backwards: moving from past to drags to along, which runs
    // toTimeChanged, and through it one more table update, before this one.
    if (m_toTimeEdit->time() < time)
        m_toTimeEdit->setTime(time);
    updateActiveHours(m_regionComboBox->currentText());
}

void SelectActiveHoursWizardPage::toTimeChanged(QTime time)
{
    // The mirror of fromTimeChanged: moving to before from pulls from back with it.
    if (time < m_fromTimeEdit->time())
        m_fromTimeEdit->setTime(time);
    updateActiveHours(m_regionComboBox->currentText());
}

void SelectActiveHoursWizardPage::regionChanged(int index)
{
    // Takes the text for the new index, not currentText, so the table follows the index the signal
    // reports.
    updateActiveHours(m_regionComboBox->itemText(index));
}

void SelectActiveHoursWizardPage::updateActiveHours(const QString& region)
{
    UpdateActiveHours(m_standardItemModel, m_tableView, m_fromTimeEdit->time(), m_toTimeEdit->time(), region);
    emit completeChanged();
}

void SelectActiveHoursWizardPage::clearTableFilter()
{
    // The proxy is invalidated first, then its key column is reset to the region and the "*"
    // wildcard lets every row through.
    emit invalidateTableFilter();
    m_sortFilterProxyModel->setFilterKeyColumn(RegionColumn);
    m_sortFilterProxyModel->setFilterWildcard(QStringLiteral("*"));
}

void SelectActiveHoursWizardPage::toggleTableFilter(bool state)
{
    // Clearing first means turning the box off always leaves the full table; when it is on, the
    // checked radio button's filter is applied again, and with neither button checked the table
    // stays unfiltered.
    clearTableFilter();
    if (!state)
        return;
    if (m_filterByContinentRadioButton->isChecked())
        filterTableByContinentActivated(m_continentComboBox->currentIndex());
    else if (m_filterByTimezoneRadioButton->isChecked())
        filterTableByTimezoneActivated(m_timezoneComboBox->currentIndex());
}

void SelectActiveHoursWizardPage::toggleFilterTableByContinent(bool state)
{
    // Both radio buttons share the group box as parent and so are exclusive: switching sends false
    // to one, which clears, and true to the other, which applies its filter.
    if (state)
        filterTableByContinentActivated(m_continentComboBox->currentIndex());
    else
        clearTableFilter();
}

void SelectActiveHoursWizardPage::filterTableByContinentActivated(int index)
{
    // The radio button follows the combo box pick; if it was unchecked, checking it re-enters this
    // slot once through toggleFilterTableByContinent before the filter below is set.
    m_filterByContinentRadioButton->setChecked(true);
    emit invalidateTableFilter();
    m_sortFilterProxyModel->setFilterKeyColumn(RegionColumn);
    // The "^" anchors the match at the start, so "Europe" keeps "Europe/Paris" and any other
    // region that begins with those letters.
    m_sortFilterProxyModel->setFilterRegularExpression(
        QRegularExpression(QStringLiteral("^%1").arg(m_continentComboBox->itemText(index))));
    // Column widths are measured again, since the visible rows have changed.
    m_tableView->resizeColumnsToContents();
}

void SelectActiveHoursWizardPage::toggleFilterTableByTimezone(bool state)
{
    if (state)
        filterTableByTimezoneActivated(m_timezoneComboBox->currentIndex());
    else
        clearTableFilter();
}

void SelectActiveHoursWizardPage::filterTableByTimezoneActivated(int index)
{
    m_filterByTimezoneRadioButton->setChecked(true);
    emit invalidateTableFilter();
    // The filter matches the standard abbreviation column; a fixed-string filter keeps any row
    // whose abbreviation contains the text, not only an exact match.
    m_sortFilterProxyModel->setFilterKeyColumn(StandardAbbrevColumn);
    m_sortFilterProxyModel->setFilterFixedString(m_timezoneComboBox->itemText(index));
    m_tableView->resizeColumnsToContents();
}
