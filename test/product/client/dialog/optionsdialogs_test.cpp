// The options dialogs: what they show from the settings store, what Save and
// OK write, and that Reset and Cancel write nothing.
#include <map>
#include <memory>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "documenteditoroptionsdialog.h"
#include "messagebrowseroptionsdialog.h"
#include "modaldriver.h"
#include "settings.h"
#include "temporarysettings.h"

using testing_support::ModalDriver;

namespace {

// Object names of the five option groups, in the order the dialog's titles are checked; index 2 is
// the icon tool bar group and index 4 the revision history group. ShownAll and DEFAULTS follow
// this order.
const char* const GROUPS[] = {"standardToolBarGroupBox", "formattingToolBarGroupBox", "iconToolBarGroupBox",
                              "urlAttachmentsDockWidgetGroupBox", "revisionHistoryDockWidgetGroupBox"};

// Every test reads and writes through this one Settings singleton, and what the dialogs save is
// checked here.
Settings& Store()
{
    return *ACE_Singleton<Settings, ACE_Null_Mutex>::instance();
}

// Finds the group box by object name; the callers use the result without a null check.
QGroupBox* Group(QDialog& dialog, const char* name)
{
    return dialog.findChild<QGroupBox*>(QLatin1String(name));
}

// What a group shows: "D" when displayed, the checked area's letter, "B" when
// a break follows; "-" for a box the group does not have.
QString Shown(QDialog& dialog, const char* name)
{
    QGroupBox* group = Group(dialog, name);
    // A group without a display or break check box gets null here, which Shown turns into "-".
    const QCheckBox* display = group->findChild<QCheckBox*>(QStringLiteral("displayCheckBox"));
    const QCheckBox* breakAfter = group->findChild<QCheckBox*>(QStringLiteral("breakCheckBox"));
    QString area;
    // The letters of every checked radio button are joined, so the area part is empty when none is
    // checked and would be two letters if two were checked.
    for (const auto& [radio, letter] : {std::make_pair("leftAreaRadioButton", "L"),
                                        std::make_pair("rightAreaRadioButton", "R"),
                                        std::make_pair("topAreaRadioButton", "T"),
                                        std::make_pair("bottomAreaRadioButton", "B")})
        if (group->findChild<QRadioButton*>(QLatin1String(radio))->isChecked())
            area += QLatin1String(letter);
    // Three parts: display, area, break. For example, a group that is displayed, on top and
    // followed by a break gives "DTB". " B-" is a hidden group in the bottom area with no break
    // box.
    return (display == nullptr ? QStringLiteral("-") : display->isChecked() ? QStringLiteral("D") : QStringLiteral(" "))
           + area
           + (breakAfter == nullptr ? QStringLiteral("-")
                                    : breakAfter->isChecked() ? QStringLiteral("B") : QStringLiteral(" "));
}

// One string per group, in GROUPS order, so a whole dialog compares with a single QStringList.
QStringList ShownAll(QDialog& dialog)
{
    QStringList shown;
    for (const char* group : GROUPS)
        shown << Shown(dialog, group);
    return shown;
}

// Defaults for an empty store, per group: standard shown on top; formatting shown on top with a
// break; icon hidden on top; URL attachments hidden at the bottom with no break box; revision
// history on the left with neither a display nor a break box.
const QStringList DEFAULTS = {"DT ", "DTB", " T ", " B-", "-L-"};

// Uses the first QDialogButtonBox in the dialog; both editor dialog tests rely on there being only
// one.
QAbstractButton* BoxButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// A snapshot of the whole store. std::map sorts it by key, so the comparisons ignore the order of
// allKeys().
std::map<QString, QVariant> Stored()
{
    std::map<QString, QVariant> stored;
    for (const QString& key : Store().allKeys())
        stored[key] = Store().value(key);
    return stored;
}

} // namespace

class OptionsDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // The English catalogue must load before any dialog is built, because the titles and texts
    // below are compared with its translations.
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        // Created once for the whole run and held in m_settings until the test object is
        // destroyed.
        m_settings = std::make_unique<testing_support::TemporarySettings>();
    }

    // Clears the store before every test, so each test starts from an empty store; the first
    // test's Stored().empty() check depends on this.
    void init()
    {
        Store().clear();
        Store().sync();
    }

    void theEditorDialogShowsTheDefaultsOfAnEmptyStore()
    {
        DocumentEditorOptionsDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Document Editor Options"));
        QCOMPARE(dialog.minimumWidth(), 400);
        QStringList titles;
        for (const char* group : GROUPS)
            titles << Group(dialog, group)->title();
        // Titles come back in GROUPS order, one for each group.
        QCOMPARE(titles, (QStringList{"Standard Tool Bar Options", "Formatting Tool Bar Options", "Icon Tool Bar Options",
                                      "URL Attachments Dock Widget Options", "Revision History Dock Widget Options"}));
        QCOMPARE(Group(dialog, GROUPS[0])->findChild<QCheckBox*>(QStringLiteral("breakCheckBox"))->text(),
                 QStringLiteral("Add Tool Bar break"));
        QCOMPARE(Group(dialog, GROUPS[4])->findChild<QRadioButton*>(QStringLiteral("leftAreaRadioButton"))->text(),
                 QStringLiteral("Display in Left Area by Default"));
        QCOMPARE(ShownAll(dialog), DEFAULTS);
        // Only opening the dialog must write nothing to the store.
        QVERIFY(Stored().empty());
    }

    void storedValuesAreShownAndUnknownAreasFallBack_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QStringList>("shown");
        // The stored area values map to letters this way: 1 is left, 2 right, 4 top, 8 bottom.
        // Display and break keys stay unset, so their columns keep the defaults.
        QTest::newRow("left") << 1 << QStringList{"DL ", "DLB", " L ", " L-", "-L-"};
        QTest::newRow("right") << 2 << QStringList{"DR ", "DRB", " R ", " R-", "-R-"};
        QTest::newRow("top") << 4 << QStringList{"DT ", "DTB", " T ", " T-", "-T-"};
        QTest::newRow("bottom") << 8 << QStringList{"DB ", "DBB", " B ", " B-", "-B-"};
        // Each group falls back to its own default.
        QTest::newRow("no area") << 3 << DEFAULTS;
    }

    void storedValuesAreShownAndUnknownAreasFallBack()
    {
        QFETCH(int, area);
        QFETCH(QStringList, shown);
        // All five area keys get the same value, giving each group the row's area.
        for (const char* key : {"StandardToolBarArea", "FormattingToolBarArea", "IconToolBarArea",
                                "UrlAttachmentsDockWidgetArea", "RevisionHistoryDockWidgetArea"})
            Store().setValue(QStringLiteral("DocumentEditor/Options/%1").arg(QLatin1String(key)), area);
        DocumentEditorOptionsDialog dialog;
        QCOMPARE(ShownAll(dialog), shown);
    }

    void saveWritesTheTwelveKeysAsShown()
    {
        // The exec call below blocks until this answer clicks Save, which ends the modal with
        // Accepted.
        ModalDriver driver;
        driver.answer([](QWidget* modal) {
            QDialog* dialog = static_cast<QDialog*>(modal);
            // One change, so that Save is seen to write what is shown.
            Group(*dialog, GROUPS[2])->findChild<QRadioButton*>(QStringLiteral("rightAreaRadioButton"))->click();
            BoxButton(*dialog, QDialogButtonBox::Save)->click();
        });
        DocumentEditorOptionsDialog dialog;
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // Twelve keys: four displays (revision history has no display box), five areas and three
        // breaks (only the first three groups have break boxes). Every value is a default except
        // IconToolBarArea, which the right-area click changed from 4 to 2.
        const std::map<QString, QVariant> expected = {
            {"DocumentEditor/Options/StandardToolBarDisplay", true},
            {"DocumentEditor/Options/FormattingToolBarDisplay", true},
            {"DocumentEditor/Options/IconToolBarDisplay", false},
            {"DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", false},
            {"DocumentEditor/Options/StandardToolBarArea", 4},
            {"DocumentEditor/Options/FormattingToolBarArea", 4},
            {"DocumentEditor/Options/IconToolBarArea", 2},
            {"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 8},
            {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 1},
            {"DocumentEditor/Options/StandardToolBarBreak", false},
            {"DocumentEditor/Options/FormattingToolBarBreak", true},
            {"DocumentEditor/Options/IconToolBarBreak", false},
        };
        QCOMPARE(Stored(), expected);
        // A dialog opened afterwards shows what was saved.
        DocumentEditorOptionsDialog again;
        // The icon group was " T " before the click; a fresh dialog now reads " R " from the
        // store.
        QCOMPARE(Shown(again, GROUPS[2]), QStringLiteral(" R "));
    }

    void resetChangesTheControlsOnlyAndCancelWritesNothing()
    {
        // These three values change the opening view to "DTB", "DTB", "DT ", " B-", "-R-": the
        // standard bar gets a break, the icon bar is displayed, and revision history moves to the
        // right.
        Store().setValue(QStringLiteral("DocumentEditor/Options/IconToolBarDisplay"), true);
        Store().setValue(QStringLiteral("DocumentEditor/Options/RevisionHistoryDockWidgetArea"), 2);
        Store().setValue(QStringLiteral("DocumentEditor/Options/StandardToolBarBreak"), true);
        const auto before = Stored();
        ModalDriver driver;
        QStringList afterReset;
        driver.answer([&afterReset](QWidget* modal) {
            QDialog* dialog = static_cast<QDialog*>(modal);
            BoxButton(*dialog, QDialogButtonBox::Reset)->click();
            // Read between Reset and Cancel, while the modal is still open; Reset must bring back
            // DEFAULTS even though the store says otherwise.
            afterReset = ShownAll(*dialog);
            BoxButton(*dialog, QDialogButtonBox::Cancel)->click();
        });
        DocumentEditorOptionsDialog dialog;
        // Checked before exec, to show that the constructor loaded the three stored values.
        QCOMPARE(ShownAll(dialog), (QStringList{"DTB", "DTB", "DT ", " B-", "-R-"}));
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(afterReset, DEFAULTS);
        // Neither Reset nor Cancel wrote anything, so the store equals the snapshot taken before.
        QCOMPARE(Stored(), before);
    }

    void theBrowserDialogShowsAndStoresTheActivationMode_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<int>("afterOk");
        // Columns: the stored mode, whether "all messages" is checked, and what GetActivationMode
        // returns after OK. Mode 5 shows all messages and is written back as 0.
        QTest::newRow("nothing stored") << QVariant() << true << 0;
        QTest::newRow("all messages") << QVariant(0) << true << 0;
        QTest::newRow("not assigned to folders") << QVariant(1) << false << 1;
        QTest::newRow("no such mode") << QVariant(5) << true << 0;
    }

    void theBrowserDialogShowsAndStoresTheActivationMode()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, showAll);
        QFETCH(int, afterOk);
        // The key is written only for valid rows, so "nothing stored" leaves it absent.
        if (stored.isValid())
            Store().setValue(QStringLiteral("MessageBrowser/Options/ActivationMode"), stored);
        // GetActivationMode returns the raw stored number, 5 included, and 0 when nothing is
        // stored.
        QCOMPARE(MessageBrowserOptionsDialog::GetActivationMode(), stored.isValid() ? stored.toInt() : 0);
        // The warning must appear before this test function ends; otherwise QTest reports the
        // ignored message as missing.
        if (stored.isValid() && stored.toInt() == 5)
            QTest::ignoreMessage(QtWarningMsg, "Activation mode value incorrect; using default value.");

        // Declared before the dialog, so the dialog is destroyed first and the parent does not
        // delete it a second time.
        QWidget parent;
        MessageBrowserOptionsDialog dialog(&parent);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Message Browser Options"));
        QTabWidget* tabs = dialog.findChild<QTabWidget*>();
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
        QRadioButton* all = dialog.findChild<QRadioButton*>(QStringLiteral("showAllMessagesRadioButton"));
        QRadioButton* unfiled =
            dialog.findChild<QRadioButton*>(QStringLiteral("showMessagesNotAssignedToFoldersRadioButton"));
        QCOMPARE(all->text(), QStringLiteral("Display all messages"));
        QCOMPARE(unfiled->text(), QStringLiteral("Display all messages that have not been assigned to a folder"));
        QCOMPARE(all->isChecked(), showAll);
        QCOMPARE(unfiled->isChecked(), !showAll);

        // Cancel leaves the store as it was; OK writes the checked mode.
        ModalDriver driver;
        // Answers are queued in the order the two exec calls expect: Cancel for the first, OK for
        // the second.
        driver.answer([](QWidget* modal) {
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cancelPushButton")), Qt::LeftButton);
        });
        driver.answer([](QWidget* modal) {
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("okPushButton")), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // For "nothing stored" both sides are invalid QVariants, because Cancel left the key
        // absent.
        QCOMPARE(Store().value(QStringLiteral("MessageBrowser/Options/ActivationMode")), stored);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // OK writes the checked button's mode, not the value that was stored: mode 5 showed all
        // messages, so 0 is read back.
        QCOMPARE(MessageBrowserOptionsDialog::GetActivationMode(), afterOk);
    }

private:
    // Installed as the application translator in initTestCase, so it must live as long as the test
    // object.
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
};

QTEST_MAIN(OptionsDialogsTest)
#include "optionsdialogs_test.moc"
