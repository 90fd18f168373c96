// The search criteria table: rows, their editors and what the model holds.
#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringList>
#include <QTest>
#include <QTranslator>
#include <QVariant>
#include <QtGlobal>

#include "abstractsearchdelegate.h"
#include "abstractsearcheditor.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "searchcriteriarole.h"
#include "searchtableview.h"

namespace {

// Subjects: a text, a date, a text. Each has its own predicates.
const QStringList Subjects = {"Name", "Created", "Content"};
// Predicate lists indexed by subject. Their lengths differ, so an index valid for one subject,
// such as 2 under Name, is out of range for another, since Created has two predicates and Content
// one.
const QList<QStringList> Predicates = {
    {"Equal", "Contains", "Begins with"},
    {"Before", "After"},
    {"Contains"},
};
// Per subject index: true shows the text field, false shows the date field.
const QList<bool> TextSubject = {true, false, true};

// Collects warnings for the current test; tests expect it empty or holding one exact message.
QStringList Warnings;

// Editors refill their predicates either plainly or with the box's signals
// blocked, which commits the row only once, with the new subject.
bool QuietRefill = false;

// Installed in init() and swapped back in cleanup(), so only warnings raised inside one test
// function are kept; other message types are dropped.
void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        Warnings << message;
}

// A small editor of the kind the search dialogs build: one mode per subject,
// the text field for text subjects and the date field for date subjects.
class TestSearchEditor : public AbstractSearchEditor
{
    Q_OBJECT

public:
    explicit TestSearchEditor(QWidget* parent) : AbstractSearchEditor(parent)
    {
        for (const QString& subject : Subjects)
            registerMode(-1, subject.toStdString());
        initializeMode();
        m_subjectComboBox->addItems(Subjects);
    }

    // Records the call, then refuses an index outside the subject box with a warning and leaves
    // the selection as it was.
    void setSubject(int index) override
    {
        // The calls list lets tests check the order in which a row is loaded: subject, predicate,
        // text, date.
        calls << "subject";
        if (index < 0 || index >= m_subjectComboBox->count()) {
            qWarning("TestSearchEditor::setSubject(): invalid subject %d", index);
            return;
        }
        m_subjectComboBox->setCurrentIndex(index);
    }

    // The bound is the predicate box as it stands, which depends on the subject already selected.
    // A predicate set before its subject can therefore be refused.
    void setPredicate(int index) override
    {
        calls << "predicate";
        if (index < 0 || index >= m_predicateComboBox->count()) {
            qWarning("TestSearchEditor::setPredicate(): invalid predicate %d", index);
            return;
        }
        m_predicateComboBox->setCurrentIndex(index);
    }

    void setText(const QString& text) override
    {
        calls << "text";
        AbstractSearchEditor::setText(text);
    }

    void setDate(const QDate& date) override
    {
        calls << "date";
        AbstractSearchEditor::setDate(date);
    }

    // Entering a subject's mode shows exactly one of the two fields. Linking enterMode to
    // fillPredicates keeps the predicate box in step with the mode, and setMode(0) starts on the
    // first subject.
    void initializeMode() override
    {
        for (int subject = 0; subject < Subjects.size(); ++subject) {
            registerProp(subject, Mode::Entering, m_textLineEdit, "visible", TextSubject[subject]);
            registerProp(subject, Mode::Entering, m_dateEdit, "visible", !TextSubject[subject]);
        }
        connect(mode(), &Mode::enterMode, this, &TestSearchEditor::fillPredicates);
        setMode(0);
    }

    QComboBox* subjectBox() const { return m_subjectComboBox; }
    QComboBox* predicateBox() const { return m_predicateComboBox; }
    QLineEdit* textField() const { return m_textLineEdit; }
    QDateEdit* dateField() const { return m_dateEdit; }
    int currentMode() const { return getMode(); }

    QStringList predicates() const
    {
        QStringList items;
        for (int i = 0; i < m_predicateComboBox->count(); ++i)
            items << m_predicateComboBox->itemText(i);
        return items;
    }

    QStringList calls;

private slots:
    // Replaces the predicate items with the entered subject's list and selects the first one;
    // Predicates.value() gives an empty list for an unknown subject.
    void fillPredicates(int subject)
    {
        // A blocker on nullptr blocks nothing, so the plain refill lets the box's clear and select
        // signals through; the quiet refill silences them until the refill ends.
        const QSignalBlocker quiet(QuietRefill ? m_predicateComboBox : nullptr);
        m_predicateComboBox->clear();
        m_predicateComboBox->addItems(Predicates.value(subject));
        m_predicateComboBox->setCurrentIndex(0);
    }
};

class TestSearchDelegate : public AbstractSearchDelegate
{
public:
    explicit TestSearchDelegate(QObject* parent) : AbstractSearchDelegate(parent) {}

    // Forwards the editor's commitData to the delegate's own, which is how edits made in the
    // editor reach the model. The const_cast is needed because createEditor is const but the
    // connection needs a non-const receiver.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        TestSearchEditor* editor = new TestSearchEditor(parent);
        QObject::connect(editor, &AbstractSearchEditor::commitData, const_cast<TestSearchDelegate*>(this),
                         &QAbstractItemDelegate::commitData);
        return editor;
    }
};

class TestSearchTableView : public SearchTableView
{
public:
    // Puts the test delegate on column 0 and adds one row before sizing the column, so every view
    // starts with a single row and its editor.
    TestSearchTableView() : SearchTableView(nullptr), m_delegate(new TestSearchDelegate(this))
    {
        setItemDelegateForColumn(0, m_delegate);
        addRow(0);
        resizeColumnToContents(0);
    }

    // The editor is the index widget of the row's column-0 cell; the cast gives null when that
    // cell holds no TestSearchEditor.
    TestSearchEditor* editor(int row) const
    {
        return qobject_cast<TestSearchEditor*>(indexWidget(model()->index(row, 0)));
    }
    QModelIndex row(int row) const { return model()->index(row, 0); }

    // Clicks the middle of the horizontal header's single section, where the "+" is shown.
    void clickPlus()
    {
        QHeaderView* header = horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                                 header->height() / 2));
    }

    // Clicks the middle of the row's vertical header section, where that row's "-" is shown.
    void clickMinus(int row)
    {
        QHeaderView* header = verticalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->width() / 2,
                                 header->sectionViewportPosition(row) + header->sectionSize(row) / 2));
    }

private:
    TestSearchDelegate* m_delegate;
};

// The four values of a row; invalid ones are missing.
QVariantList Stored(const QModelIndex& index)
{
    // Roles in the order subject, predicate, text, date, to line up with Values(); unset roles
    // come back as invalid QVariants.
    return {index.data(SearchSubjectRole), index.data(SearchPredicateRole), index.data(SearchTextRole),
            index.data(SearchDateRole)};
}

QVariantList Values(int subject, int predicate, const QString& text, const QDate& date)
{
    return {subject, predicate, text, date};
}

void Type(QLineEdit* field, const QString& text)
{
    // Sends each character as its own key press, so the field reacts as it would to a user typing.
    QTest::keyClicks(field, text);
}

// The local date that the clock and zone pinned in init() give.
const QDate Today(2024, 2, 29);

} // namespace

class SearchCriteriaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loaded once for all tests, so header texts and tool tips compare against the English
        // catalogue strings.
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
    }

    // Every test runs on 2024-02-29, noon UTC, in UTC.
    void init()
    {
        // Kept on the heap so each test function gets a fresh pinned zone and clock, freed in
        // cleanup(); noDateAfterToday moves the clock through m_clock.
        m_zone = new testing_support::ScopedTimeZone("UTC");
        m_clock = new testing_support::ScopedClock("2024-02-29 12:00:00");
        Warnings.clear();
        m_previousHandler = qInstallMessageHandler(CaptureWarnings);
    }
    void cleanup()
    {
        // Reset so a quiet-refill data row does not carry over into later tests.
        QuietRefill = false;
        qInstallMessageHandler(m_previousHandler);
        delete m_clock;
        delete m_zone;
    }

    void freshRowShowsDefaultsAndHoldsNothing()
    {
        TestSearchTableView view;
        QStandardItemModel* model = view.getStandardItemModel();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->columnCount(), 1);
        TestSearchEditor* editor = view.editor(0);
        QVERIFY(editor);
        QCOMPARE(editor->getSubject(), 0);
        QCOMPARE(editor->currentMode(), 0);
        QCOMPARE(editor->getPredicate(), 0);
        QCOMPARE(editor->predicates(), Predicates[0]);
        QCOMPARE(editor->getText(), QString());
        QCOMPARE(editor->getDate(), Today);
        QVERIFY(!editor->textField()->isHidden());
        QVERIFY(editor->dateField()->isHidden());
        // Opening the editor writes nothing: all four roles stay invalid until something changes.
        QCOMPARE(Stored(view.row(0)), QVariantList({QVariant(), QVariant(), QVariant(), QVariant()}));

        // The first change stores the whole row.
        editor->predicateBox()->setCurrentIndex(2);
        // One predicate change stores the whole row, including the untouched subject 0, the empty
        // text and today's date.
        QCOMPARE(Stored(view.row(0)), Values(0, 2, QString(), Today));
        QVERIFY(Warnings.isEmpty());
    }

    void headersAddAndDeleteRows()
    {
        TestSearchTableView view;
        view.show();
        QStandardItemModel* model = view.getStandardItemModel();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("+"));
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>(),
                 QBrush(Qt::green, Qt::SolidPattern));
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Add search criteria"));
        QVERIFY(view.horizontalHeader()->stretchLastSection());

        // "+" appends below an empty row, twice.
        view.clickPlus();
        view.clickPlus();
        // Each click appends a row, so two clicks give three, each with an open persistent editor
        // and a red "-" header.
        QCOMPARE(model->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QVERIFY(view.isPersistentEditorOpen(view.row(row)));
            QCOMPARE(model->headerData(row, Qt::Vertical).toString(), QStringLiteral("-"));
            QCOMPARE(model->headerData(row, Qt::Vertical, Qt::ForegroundRole).value<QBrush>(),
                     QBrush(Qt::red, Qt::SolidPattern));
            QCOMPARE(model->headerData(row, Qt::Vertical, Qt::ToolTipRole).toString(),
                     QStringLiteral("Delete search criteria"));
            Type(view.editor(row)->textField(), QStringLiteral("row%1").arg(row));
            // Return ends the edit so the text is stored; the checks after deleting rely on row0
            // and row2 holding their texts.
            QTest::keyClick(view.editor(row)->textField(), Qt::Key_Return);
        }

        // "-" takes its own row.
        view.clickMinus(1);
        // After row 1 goes, rows hold "row0" and "row2", and the editor now at row 1 still shows
        // "row2", so editors move with their rows.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(view.row(0).data(SearchTextRole).toString(), QStringLiteral("row0"));
        QCOMPARE(view.row(1).data(SearchTextRole).toString(), QStringLiteral("row2"));
        QCOMPARE(view.editor(1)->getText(), QStringLiteral("row2"));

        // Even the last row goes; "+" starts again.
        view.clickMinus(1);
        view.clickMinus(0);
        // The table can be emptied completely, and "+" then adds a fresh row that stores nothing.
        QCOMPARE(model->rowCount(), 0);
        view.clickPlus();
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(view.editor(0));
        QCOMPARE(Stored(view.row(0)), QVariantList({QVariant(), QVariant(), QVariant(), QVariant()}));

        // A row put into the model directly gets its "-" and editor as well.
        model->insertRow(0);
        // insertRow bypasses the "+" header, yet the new row still gets its "-" and an editor of
        // its own.
        QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("-"));
        QVERIFY(view.editor(0));
        QVERIFY(view.editor(1));
        QVERIFY(view.editor(0) != view.editor(1));
    }

    void subjectChangeStoresTheRefilledPredicate_data()
    {
        QTest::addColumn<int>("fromSubject");
        QTest::addColumn<int>("fromPredicate");
        QTest::addColumn<int>("toSubject");
        QTest::addColumn<bool>("quietRefill");
        // The old predicate index also exists among the new subject's
        // predicates, or does not.
        for (const bool quiet : {false, true}) {
            const char* how = quiet ? "quiet refill" : "plain refill";
            // Contains is index 1 and Created also has an index 1 (After); the stored predicate
            // must still become 0 rather than keep the old index.
            QTest::addRow("Name/Contains to Created, %s", how) << 0 << 1 << 1 << quiet;
            // Index 2 has no counterpart under Content, which has only one predicate.
            QTest::addRow("Name/Begins with to Content, %s", how) << 0 << 2 << 2 << quiet;
            QTest::addRow("Created/After to Name, %s", how) << 1 << 1 << 0 << quiet;
            QTest::addRow("Content to Created, %s", how) << 2 << 0 << 1 << quiet;
        }
    }

    void subjectChangeStoresTheRefilledPredicate()
    {
        QFETCH(int, fromSubject);
        QFETCH(int, fromPredicate);
        QFETCH(int, toSubject);
        QFETCH(bool, quietRefill);
        // Set before the view exists, because the editor's refill reads the flag each time it
        // runs.
        QuietRefill = quietRefill;
        TestSearchTableView view;
        TestSearchEditor* editor = view.editor(0);
        Type(editor->textField(), QStringLiteral("kept"));
        QTest::keyClick(editor->textField(), Qt::Key_Return);
        editor->subjectBox()->setCurrentIndex(fromSubject);
        editor->predicateBox()->setCurrentIndex(fromPredicate);
        // The Return stored the row; each later box change stores it again with the kept text.
        QCOMPARE(Stored(view.row(0)), Values(fromSubject, fromPredicate, "kept", Today));

        // Switching subject changes the mode, refills the predicates and stores subject, predicate
        // 0 and the kept text, in either refill kind.
        editor->subjectBox()->setCurrentIndex(toSubject);

        QCOMPARE(editor->currentMode(), toSubject);
        QCOMPARE(editor->predicates(), Predicates[toSubject]);
        QCOMPARE(editor->getPredicate(), 0);
        QCOMPARE(Stored(view.row(0)), Values(toSubject, 0, "kept", Today));
        QCOMPARE(editor->textField()->isHidden(), !TextSubject[toSubject]);
        QCOMPARE(editor->dateField()->isHidden(), TextSubject[toSubject]);
    }

    void textIsStoredTrimmedOnceEditingEnds_data()
    {
        QTest::addColumn<QString>("finish");
        QTest::newRow("Return") << "Return";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("focus lost") << "focus lost";
    }

    void textIsStoredTrimmedOnceEditingEnds()
    {
        QFETCH(QString, finish);
        TestSearchTableView view;
        TestSearchEditor* editor = view.editor(0);
        QLineEdit* field = editor->textField();
        auto finishEditing = [&]() {
            if (finish == "Return") {
                QTest::keyClick(field, Qt::Key_Return);
            } else if (finish == "Enter") {
                QTest::keyClick(field, Qt::Key_Enter);
            } else {
                QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(field, &focusOut);
            }
        };

        Type(field, QStringLiteral("  needle  "));
        // Typing alone stores nothing; the row stays wholly invalid until the edit ends.
        QCOMPARE(Stored(view.row(0)), QVariantList({QVariant(), QVariant(), QVariant(), QVariant()}));
        finishEditing();
        // Ending the edit stores the whole row with the text trimmed: "  needle  " becomes
        // "needle", next to subject 0, predicate 0 and today.
        QCOMPARE(Stored(view.row(0)), Values(0, 0, "needle", Today));

        // Appends to the field, which still shows "  needle  ", giving "  needle   haystack ".
        Type(field, QStringLiteral(" haystack "));
        QCOMPARE(view.row(0).data(SearchTextRole).toString(), QStringLiteral("needle"));
        finishEditing();
        // Only the ends are trimmed, so the three inner spaces survive.
        QCOMPARE(view.row(0).data(SearchTextRole).toString(), QStringLiteral("needle   haystack"));
    }

    void noDateAfterToday_data()
    {
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("today");
        QTest::newRow("UTC noon") << "2024-02-29 12:00:00" << "UTC" << QDate(2024, 2, 29);
        // 02:00 UTC on 1 March is still the evening of 29 February in New York.
        QTest::newRow("New York, still the day before") << "2024-03-01 02:00:00" << "America/New_York"
                                                        << QDate(2024, 2, 29);
        // 20:00 UTC on 29 February is already the morning of 1 March in Tokyo.
        QTest::newRow("Tokyo, already the next day") << "2024-02-29 20:00:00" << "Asia/Tokyo" << QDate(2024, 3, 1);
    }

    void noDateAfterToday()
    {
        QFETCH(QString, utc);
        QFETCH(QString, zone);
        QFETCH(QDate, today);
        // The data row's zone replaces the one from init() for this test only.
        testing_support::ScopedTimeZone pinnedZone(zone.toStdString());
        m_clock->set(utc.toStdString());

        TestSearchEditor editor(nullptr);
        QDateEdit* field = editor.dateField();
        // A fresh editor starts on the local date and caps its field at that same date.
        QCOMPARE(editor.getDate(), today);
        QCOMPARE(field->maximumDate(), today);
        QVERIFY(field->calendarPopup());
        QCOMPARE(field->displayFormat(), QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(field->text(), today.toString(QStringLiteral("yyyy-MM-dd")));

        // A date past today never gets through: the editor still reports today, one day ahead or
        // three years ahead. A past date is taken as given.
        editor.setDate(today.addDays(1));
        QCOMPARE(editor.getDate(), today);
        editor.setDate(today.addYears(3));
        QCOMPARE(editor.getDate(), today);
        editor.setDate(today.addDays(-3));
        QCOMPARE(editor.getDate(), today.addDays(-3));

        // Stepping up from today by keyboard, in every section.
        for (int section = 0; section < field->sectionCount(); ++section) {
            editor.setDate(today);
            field->setCurrentSectionIndex(section);
            QTest::keyClick(field, Qt::Key_Up);
            QVERIFY2(editor.getDate() <= today, qPrintable(editor.getDate().toString(Qt::ISODate)));
        }
    }

    void invalidDateIsRefusedWithAWarning()
    {
        TestSearchEditor editor(nullptr);
        editor.setDate(Today.addDays(-10));
        // An invalid QDate is refused: the earlier date stays and exactly one warning with this
        // text is logged.
        editor.setDate(QDate());
        QCOMPARE(editor.getDate(), Today.addDays(-10));
        QCOMPARE(Warnings, QStringList({"AbstractSearchEditor::setDate(): invalid date"}));
    }

    void completeRowIsLoadedIntoItsEditor()
    {
        TestSearchTableView view;
        QStandardItemModel* model = view.getStandardItemModel();
        // Date subject, a predicate the first subject also has, a padded text
        // and today, which the fresh editor shows already.
        QStandardItem* item = new QStandardItem;
        item->setData(1, SearchSubjectRole);
        item->setData(1, SearchPredicateRole);
        item->setData(QStringLiteral("  report "), SearchTextRole);
        item->setData(Today, SearchDateRole);
        model->appendRow(item);

        // The appended row has all four values, so its new editor is loaded from them in the order
        // subject, predicate, text, date.
        TestSearchEditor* editor = view.editor(1);
        QVERIFY(editor);
        QCOMPARE(editor->calls, QStringList({"subject", "predicate", "text", "date"}));
        QCOMPARE(editor->getSubject(), 1);
        QCOMPARE(editor->currentMode(), 1);
        QCOMPARE(editor->getPredicate(), 1);
        // The field shows the text trimmed, while the model keeps "  report " as it was set.
        QCOMPARE(editor->textField()->text(), QStringLiteral("report"));
        QCOMPARE(editor->getDate(), Today);
        // Loading the editor leaves the row as it was.
        QCOMPARE(Stored(view.row(1)), Values(1, 1, "  report ", Today));

        // A predicate that exists only for the row's subject shows that the
        // subject came first.
        QStandardItem* second = item->clone();
        second->setData(0, SearchSubjectRole);
        second->setData(2, SearchPredicateRole);
        model->appendRow(second);
        QCOMPARE(view.editor(2)->getSubject(), 0);
        QCOMPARE(view.editor(2)->getPredicate(), 2);
        QCOMPARE(Stored(view.row(2)), Values(0, 2, "  report ", Today));

        // A row whose editor is open already is loaded when its values are
        // set one by one from outside, and keeps them.
        TestSearchEditor* first = view.editor(0);
        first->calls.clear();
        model->setData(view.row(0), 1, SearchSubjectRole);
        model->setData(view.row(0), 1, SearchPredicateRole);
        model->setData(view.row(0), QStringLiteral("minutes"), SearchTextRole);
        // With three of the four roles set, the editor is not touched; the setters run only once
        // the date completes the row.
        QCOMPARE(first->calls, QStringList());
        model->setData(view.row(0), Today, SearchDateRole);
        QCOMPARE(first->calls, QStringList({"subject", "predicate", "text", "date"}));
        QCOMPARE(first->getSubject(), 1);
        QCOMPARE(first->getPredicate(), 1);
        QCOMPARE(first->getText(), QStringLiteral("minutes"));
        QCOMPARE(Stored(view.row(0)), Values(1, 1, "minutes", Today));
        // Joined so that a failure prints any warnings raised.
        QCOMPARE(Warnings.join(" / "), QString());
    }

    void incompleteRowLeavesTheEditorAlone_data()
    {
        QTest::addColumn<int>("missing");
        QTest::newRow("no subject") << int(SearchSubjectRole);
        QTest::newRow("no predicate") << int(SearchPredicateRole);
        QTest::newRow("no text") << int(SearchTextRole);
        QTest::newRow("no date") << int(SearchDateRole);
    }

    void incompleteRowLeavesTheEditorAlone()
    {
        QFETCH(int, missing);
        TestSearchTableView view;
        QStandardItemModel* model = view.getStandardItemModel();
        QStandardItem* item = new QStandardItem;
        // Content, its only predicate, "report" and yesterday: apart from the predicate, every
        // value differs from a fresh editor's, so a stray load would show.
        const QVariantList values = Values(2, 0, "report", Today.addDays(-1));
        // Relies on the four roles being consecutive from subject to date, so that role minus
        // SearchSubjectRole indexes values.
        for (int role = SearchSubjectRole; role <= SearchDateRole; ++role)
            if (role != missing)
                item->setData(values[role - SearchSubjectRole], role);
        model->appendRow(item);

        TestSearchEditor* editor = view.editor(1);
        QVERIFY(editor);
        // With any one value missing, no setter is called and the editor keeps its defaults.
        QCOMPARE(editor->calls, QStringList());
        QCOMPARE(editor->getSubject(), 0);
        QCOMPARE(editor->getPredicate(), 0);
        QCOMPARE(editor->getText(), QString());
        QCOMPARE(editor->getDate(), Today);
        // Opening the editor also writes nothing into the missing role.
        QVERIFY(!view.row(1).data(missing).isValid());

        // The delegate on its own does the same.
        TestSearchDelegate delegate(nullptr);
        TestSearchEditor standalone(nullptr);
        // Called directly, setEditorData on the incomplete row calls no setter either, so the
        // check does not depend on the view.
        delegate.setEditorData(&standalone, view.row(1));
        QCOMPARE(standalone.calls, QStringList());
    }

    void sizeHintLeavesRoomForAValue()
    {
        TestSearchEditor editor(nullptr);
        const QSize subject = editor.subjectBox()->sizeHint();
        const QSize predicate = editor.predicateBox()->sizeHint();
        // Room for a value is measured as 24 "X" characters in the editor's font.
        const int value = editor.fontMetrics().horizontalAdvance(QString(24, QLatin1Char('X')));
        // The two box widths, that value width and 24 pixels, at the subject box's height; box
        // widths of 100 and 120 with a value of 200 give 444.
        QCOMPARE(editor.sizeHint(), QSize(subject.width() + predicate.width() + value + 24, subject.height()));
    }

private:
    QTranslator m_translator;
    testing_support::ScopedTimeZone* m_zone = nullptr;
    testing_support::ScopedClock* m_clock = nullptr;
    // The handler in force before init(), which cleanup() puts back.
    QtMessageHandler m_previousHandler = nullptr;
};

QTEST_MAIN(SearchCriteriaTest)
#include "searchcriteria_test.moc"
