// The log-on and network settings dialogs over the stored network settings.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QVariant>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "logondialog.h"
#include "networksettingsdialog.h"
#include "temporarysettings.h"
#include "timezonedatabase.h"

namespace {

// Column header of the zone table that initTestCase writes; every row appended there fills the
// same eleven columns, with only the ID varying and every offset zero.
const char* const ZoneHeader = "\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\","
                               "\"DST adjustment\",\"DST Start Date rule\",\"Start time\",\"DST End date rule\","
                               "\"End time\"\n";

// Deliberately not in byte order, and with one region in two spellings.
const QStringList ZoneFileOrder = {"Europe/Paris", "america/new_york", "America/New_York", "Asia/Tokyo",
                                   "America/Chicago"};
// What every dialog's zone box must list: the file's regions in byte order, so the upper-case
// names come first and "america/new_york" lands last, after "Europe/Paris", with both New York
// spellings kept as separate entries.
const QStringList ZoneListOrder = {"America/Chicago", "America/New_York", "Asia/Tokyo", "Europe/Paris",
                                   "america/new_york"};

// Keys the dialogs read. The tests write them through a plain QSettings before building a dialog,
// and compare the whole key list afterwards to prove that nothing else was written.
const char* const ServerNameKey = "NetworkSettings/ServerName";
const char* const ServerPortKey = "NetworkSettings/ServerPort";
const char* const DefaultTimeZoneKey = "NetworkSettings/DefaultTimeZone";

// Finds a widget of type T by object name anywhere below the dialog. A missing child stops the
// whole run with qFatal instead of returning null, so a renamed or retyped widget fails at once
// rather than as a null dereference in a later comparison.
template <class T>
T* Child(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Item texts in display order, so a whole combo box can be compared with one QStringList.
QStringList ComboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// What a window icon shows at the size of the built-in icons; a dialog
// without an icon of its own shows the application's, which is none here.
QImage IconImage(const QIcon& icon)
{
    // The 32 by 32 size matches the resource icons under :icons/32x32. Comparing the drawn images
    // checks which picture a window shows, not whether two QIcon objects are the same.
    return icon.pixmap(QSize(32, 32)).toImage();
}

// The user would see the network rows.
bool NetworkRowsShown(QWidget& dialog)
{
    // Takes the name field's own hidden flag as the answer and aborts if the port or zone row
    // disagrees, so a dialog that hides only some rows fails outright. isHidden reads the flag
    // that hide() and show() set, so this also works on a dialog that was never shown.
    const bool shown = !Child<QLineEdit>(dialog, "serverNameLineEdit")->isHidden();
    if (Child<QSpinBox>(dialog, "serverPortSpinBox")->isHidden() == shown
        || Child<QComboBox>(dialog, "defaultTimeZoneComboBox")->isHidden() == shown)
        qFatal("network rows half shown");
    return shown;
}

} // namespace

// Qt Test runs the private slots in declaration order, and each name_data slot feeds rows to the
// slot of the same name. initTestCase runs once. init and cleanup wrap every test function and
// every data row with a fresh settings store, so keys stored by one case never leak into the next.
class NetworkDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // dialogsShowTheirTexts compares the dialogs' texts in English, so the translation must be
        // loaded from resources and installed before any dialog is built.
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);

        QVERIFY(m_zoneFolder.isValid());
        // Builds the zone table in ZoneFileOrder, one zero-offset row per region, so any sorted
        // order the dialogs show must come from sorting rather than from the file.
        QByteArray table(ZoneHeader);
        for (const QString& region : ZoneFileOrder)
            table += "\"" + region.toUtf8()
                + "\",\"GMT\",\"GMT\",\"\",\"\",\"+00:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n";
        QFile file(m_zoneFolder.filePath(QStringLiteral("zones.tmz")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(table);
        // Closing flushes the table to disk before the database reads it by path.
        file.close();
        // The zone lists compared later must match exactly these regions, so the table goes into
        // the process-wide singleton once, before any test builds a dialog.
        ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->loadFromFile(file.fileName().toStdString());
    }

    // Every test starts with an empty store. buttonsCloseTheDialogWithoutChecks expects no keys at
    // all at its end, and cleanup destroys the store before the next init makes another.
    void init() { m_settings = std::make_unique<testing_support::TemporarySettings>(); }
    void cleanup() { m_settings.reset(); }

    // Stored values are QVariants so that a case can store the wrong type or nothing. shownName is
    // the raw field text, serverName is what getServerName returns after trimming, and rowsShown
    // says whether the log-on dialog opens unfolded. A port outside 1024 to 65535, or one that is
    // not a number, reads as 1024. An unset or empty zone reads as America/New_York. A zone
    // matching no entry exactly, such as "AMERICA/NEW_YORK", reads as America/Chicago, the first
    // listed entry. Only a name that is non-empty after trimming folds the rows.
    void bothDialogsShowTheStoredSettings_data()
    {
        // An invalid QVariant leaves the key unset.
        QTest::addColumn<QVariant>("storedName");
        QTest::addColumn<QVariant>("storedPort");
        QTest::addColumn<QVariant>("storedZone");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("rowsShown");

        const QVariant unset;
        QTest::newRow("nothing stored") << unset << unset << unset << "" << "" << 1024 << "America/New_York" << true;
        QTest::newRow("all stored") << QVariant("db.example") << QVariant(4000u) << QVariant("Europe/Paris")
                                    << "db.example" << "db.example" << 4000 << "Europe/Paris" << false;
        // Three blanks trim to an empty name, which counts as no server, so the rows open even
        // though a port is stored.
        QTest::newRow("blanks-only server name") << QVariant("   ") << QVariant(4000u) << unset << "   " << "" << 4000
                                                 << "America/New_York" << true;
        QTest::newRow("padded server name") << QVariant(" db.example\t") << unset << unset << " db.example\t"
                                            << "db.example" << 1024 << "America/New_York" << false;
        QTest::newRow("lowest port") << unset << QVariant(1024u) << unset << "" << "" << 1024 << "America/New_York"
                                     << true;
        QTest::newRow("highest port") << unset << QVariant(65535u) << unset << "" << "" << 65535
                                      << "America/New_York" << true;
        QTest::newRow("port below range") << unset << QVariant(1023u) << unset << "" << "" << 1024
                                          << "America/New_York" << true;
        QTest::newRow("port above range") << unset << QVariant(65536u) << unset << "" << "" << 1024
                                          << "America/New_York" << true;
        QTest::newRow("port zero") << unset << QVariant(0u) << unset << "" << "" << 1024 << "America/New_York"
                                   << true;
        QTest::newRow("port not a number") << unset << QVariant("port") << unset << "" << "" << 1024
                                           << "America/New_York" << true;
        QTest::newRow("port negative") << unset << QVariant("-5000") << unset << "" << "" << 1024
                                       << "America/New_York" << true;
        // This value lies beyond the range of int and, like the other out-of-range ports, must
        // read as 1024.
        QTest::newRow("port wider than int") << unset << QVariant(4294967295u) << unset << "" << "" << 1024
                                             << "America/New_York" << true;
        QTest::newRow("empty zone") << unset << unset << QVariant("") << "" << "" << 1024 << "America/New_York"
                                    << true;
        // The lower-case spelling is its own entry in the zone table, so it is kept as stored
        // rather than replaced.
        QTest::newRow("zone spelt in lower case") << unset << unset << QVariant("america/new_york") << "" << ""
                                                  << 1024 << "america/new_york" << true;
        QTest::newRow("zone in another case") << unset << unset << QVariant("AMERICA/NEW_YORK") << "" << "" << 1024
                                              << "America/Chicago" << true;
        QTest::newRow("unknown zone") << unset << unset << QVariant("Mars/Olympus_Mons") << "" << "" << 1024
                                      << "America/Chicago" << true;
    }

    void bothDialogsShowTheStoredSettings()
    {
        QFETCH(QVariant, storedName);
        QFETCH(QVariant, storedPort);
        QFETCH(QVariant, storedZone);
        QFETCH(QString, shownName);
        QFETCH(QString, serverName);
        QFETCH(int, port);
        QFETCH(QString, zone);
        QFETCH(bool, rowsShown);
        // Snapshot of the keys this case stored. The block closes so that QSettings writes them
        // out on destruction, before the dialogs read them.
        QStringList storedKeys;
        {
            QSettings raw;
            if (storedName.isValid())
                raw.setValue(ServerNameKey, storedName);
            if (storedPort.isValid())
                raw.setValue(ServerPortKey, storedPort);
            if (storedZone.isValid())
                raw.setValue(DefaultTimeZoneKey, storedZone);
            storedKeys = raw.allKeys();
        }

        LogonDialog logon(nullptr);
        NetworkSettingsDialog network(nullptr);
        // Both dialogs share NetworkDialog, so the same checks run against each, and which names
        // the class in a failure message.
        for (NetworkDialog* dialog : {static_cast<NetworkDialog*>(&logon), static_cast<NetworkDialog*>(&network)}) {
            const QByteArray which = dialog->metaObject()->className();
            QCOMPARE(Child<QLineEdit>(*dialog, "serverNameLineEdit")->text(), shownName);
            QCOMPARE(dialog->getServerName(), serverName);
            QCOMPARE(Child<QSpinBox>(*dialog, "serverPortSpinBox")->value(), port);
            QCOMPARE(dialog->getServerPort(), port);
            QComboBox* zones = Child<QComboBox>(*dialog, "defaultTimeZoneComboBox");
            // Both dialogs list the same sorted zones. The box is not editable, so only a zone in
            // the list can be picked.
            QCOMPARE(ComboItems(zones), ZoneListOrder);
            QVERIFY2(!zones->isEditable(), which);
            QCOMPARE(dialog->getDefaultTimeZone(), zone);
        }

        // Only the log-on dialog folds, and its options box mirrors whether the rows are open. The
        // network settings dialog shows the rows whatever is stored.
        QCOMPARE(Child<QCheckBox>(logon, "optionsCheckBox")->isChecked(), rowsShown);
        QCOMPARE(NetworkRowsShown(logon), rowsShown);
        QVERIFY(NetworkRowsShown(network));
        // Whichever way the rows went, the user name comes first.
        QCOMPARE(logon.focusWidget(), Child<QLineEdit>(logon, "userNameLineEdit"));
        // Opening the dialogs writes nothing.
        QCOMPARE(QSettings().allKeys(), storedKeys);
    }

    // setValue clamps entered values: 1000 becomes the minimum 1024 and 65536 becomes the maximum
    // 65535.
    void portSpinBoxKeepsToTheValidRange_data()
    {
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("kept");
        QTest::newRow("below") << 1000 << 1024;
        QTest::newRow("lowest") << 1024 << 1024;
        QTest::newRow("inside") << 8443 << 8443;
        QTest::newRow("highest") << 65535 << 65535;
        QTest::newRow("above") << 65536 << 65535;
    }

    void portSpinBoxKeepsToTheValidRange()
    {
        QFETCH(int, entered);
        QFETCH(int, kept);
        NetworkSettingsDialog dialog(nullptr);
        QSpinBox* spinBox = Child<QSpinBox>(dialog, "serverPortSpinBox");
        spinBox->setValue(entered);
        QCOMPARE(dialog.getServerPort(), kept);

        // Typed digits beyond the maximum are refused as well.
        spinBox->selectAll();
        // Typing goes through the spin box's own text handling instead of setValue. Whatever text
        // remains, interpretText commits it, and the port must still lie within 1024 to 65535.
        QTest::keyClicks(spinBox, QString::number(entered));
        spinBox->interpretText();
        QVERIFY(dialog.getServerPort() >= 1024 && dialog.getServerPort() <= 65535);
    }

    // A stored server name makes the log-on dialog open folded. Showing the dialog and activating
    // its layout gives a real size to compare against after unfolding.
    void optionsBoxShowsTheNetworkRowsAndResizesTheDialog()
    {
        {
            QSettings raw;
            raw.setValue(ServerNameKey, "db.example");
            raw.setValue(ServerPortKey, 5000u);
            raw.setValue(DefaultTimeZoneKey, "Asia/Tokyo");
        }
        LogonDialog dialog(nullptr);
        QCheckBox* options = Child<QCheckBox>(dialog, "optionsCheckBox");
        QLineEdit* userName = Child<QLineEdit>(dialog, "userNameLineEdit");
        QVERIFY(!options->isChecked());
        QVERIFY(!NetworkRowsShown(dialog));
        dialog.show();
        dialog.layout()->activate();
        const QSize folded = dialog.size();

        // Focus moves to the password first, so the check below proves that unfolding puts it back
        // on the user name.
        Child<QLineEdit>(dialog, "userPasswordLineEdit")->setFocus();
        options->click();
        dialog.layout()->activate();
        QVERIFY(NetworkRowsShown(dialog));
        QCOMPARE(dialog.focusWidget(), userName);
        const QSize unfolded = dialog.size();
        QVERIFY2(unfolded.height() > folded.height(), "the dialog grows with the network rows");
        // Hidden rows kept their values all along.
        QCOMPARE(dialog.getServerName(), QStringLiteral("db.example"));
        QCOMPARE(dialog.getServerPort(), 5000);
        QCOMPARE(dialog.getDefaultTimeZone(), QStringLiteral("Asia/Tokyo"));

        options->click();
        dialog.layout()->activate();
        QVERIFY(!NetworkRowsShown(dialog));
        // The fixed size constraint checked in dialogsShowTheirTexts is what should bring the
        // folded dialog back to exactly its earlier size.
        QCOMPARE(dialog.size(), folded);
        QCOMPARE(dialog.getServerName(), QStringLiteral("db.example"));
        dialog.hide();
    }

    // The getters trim both ends and keep inner spaces: "  alice " reads as "alice" and " two
    // words  " as "two words". clearUserPassword empties only the password, while clear empties
    // the user name too.
    void userFieldsAreTrimmedAndThePasswordCanBeShown()
    {
        LogonDialog dialog(nullptr);
        QLineEdit* userName = Child<QLineEdit>(dialog, "userNameLineEdit");
        QLineEdit* password = Child<QLineEdit>(dialog, "userPasswordLineEdit");
        QCheckBox* showPassword = Child<QCheckBox>(dialog, "showPasswordCheckBox");
        QTest::keyClicks(userName, QStringLiteral("  alice "));
        QTest::keyClicks(password, QStringLiteral(" two words  "));
        QCOMPARE(dialog.getUserName(), QStringLiteral("alice"));
        QCOMPARE(dialog.getUserPassword(), QStringLiteral("two words"));

        QVERIFY(!showPassword->isChecked());
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        showPassword->click();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        showPassword->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        dialog.clearUserPassword();
        QCOMPARE(dialog.getUserName(), QStringLiteral("alice"));
        QCOMPARE(dialog.getUserPassword(), QString());
        dialog.clear();
        QCOMPARE(dialog.getUserName(), QString());

        dialog.setFocusServerName();
        QCOMPARE(dialog.focusWidget(), Child<QLineEdit>(dialog, "serverNameLineEdit"));
        dialog.setFocusUserPassword();
        QCOMPARE(dialog.focusWidget(), password);
    }

    // Tab must visit the fields in this order and skip the network rows when they are folded away.
    void tabWalksTheRowsInOrderAndSkipsHiddenOnes()
    {
        const char* const shown[] = {"userNameLineEdit",  "userPasswordLineEdit",    "serverNameLineEdit",
                                     "serverPortSpinBox", "defaultTimeZoneComboBox", "okPushButton"};
        const char* const folded[] = {"userNameLineEdit", "userPasswordLineEdit", "okPushButton"};
        struct Case
        {
            bool storedServer;
            const char* const* order;
            int count;
        };
        // The case with nothing stored must come first, because the server name written for the
        // second case stays in this test's store until cleanup.
        const Case cases[] = {{false, shown, 6}, {true, folded, 3}};
        for (const Case& c : cases) {
            if (c.storedServer)
                QSettings().setValue(ServerNameKey, "db.example");
            LogonDialog dialog(nullptr);
            dialog.show();
            // Makes the dialog the active window so that Tab key events move focus. Each press
            // starts from wherever focus now is.
            QApplication::setActiveWindow(&dialog);
            Child<QLineEdit>(dialog, "userNameLineEdit")->setFocus();
            for (int i = 1; i < c.count; ++i) {
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
                QCOMPARE(dialog.focusWidget()->objectName(), QString::fromLatin1(c.order[i]));
            }
            dialog.hide();
        }
    }

    void buttonsCloseTheDialogWithoutChecks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "okPushButton" << int(QDialog::Accepted);
        QTest::newRow("Cancel") << "cancelPushButton" << int(QDialog::Rejected);
    }

    void buttonsCloseTheDialogWithoutChecks()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        // Empty user name, password and server name: OK accepts all the same.
        LogonDialog logon(nullptr);
        NetworkSettingsDialog network(nullptr);
        for (QDialog* dialog : {static_cast<QDialog*>(&logon), static_cast<QDialog*>(&network)}) {
            // Sets a result that neither button yields, so the comparison proves the click set it.
            dialog->setResult(-1);
            dialog->show();
            Child<QPushButton>(*dialog, button.toLatin1().constData())->click();
            QCOMPARE(dialog->result(), result);
            QVERIFY(!dialog->isVisible());
        }
        // Neither OK nor Cancel stores anything, so the store stays empty.
        QCOMPARE(QSettings().allKeys(), QStringList());
    }

    void dialogsShowTheirTexts()
    {
        LogonDialog logon(nullptr);
        QCOMPARE(logon.windowTitle(), QStringLiteral("Log On"));
        // The log-on dialog has a fixed-size layout and a minimum width of at least 250. The
        // network dialog has exactly 250 and the default constraint, so only the log-on dialog
        // resizes itself when rows fold.
        QCOMPARE(logon.minimumWidth() >= 250, true);
        QCOMPARE(logon.layout()->sizeConstraint(), QLayout::SetFixedSize);
        QStringList labels;
        for (const QLabel* label : logon.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                labels << label->text();
        // Sorting makes layout order irrelevant, and the picture label was already skipped because
        // its text is empty.
        labels.sort();
        QCOMPARE(labels, QStringList({"Default time zone:", "Server name:", "Server port:", "User name:",
                                      "User password:"}));
        QCOMPARE(Child<QCheckBox>(logon, "showPasswordCheckBox")->text(), QStringLiteral("Show password"));
        QCOMPARE(Child<QCheckBox>(logon, "optionsCheckBox")->text(), QStringLiteral("Options"));
        QCOMPARE(Child<QPushButton>(logon, "okPushButton")->text(), QStringLiteral("OK"));
        QCOMPARE(Child<QPushButton>(logon, "cancelPushButton")->text(), QStringLiteral("Cancel"));
        // The picture is built in by another part of the program; without it
        // the label is merely empty.
        QVERIFY(Child<QLabel>(logon, "pictureLabel")->text().isEmpty());

        NetworkSettingsDialog network(nullptr);
        QCOMPARE(network.windowTitle(), QStringLiteral("Network Settings"));
        QCOMPARE(network.minimumWidth(), 250);
        QCOMPARE(network.layout()->sizeConstraint(), QLayout::SetDefaultConstraint);
        const QImage logonIcon = IconImage(QIcon(QStringLiteral(":icons/32x32/log_in.png")));
        const QImage networkIcon = IconImage(QIcon(QStringLiteral(":icons/32x32/server_client.png")));
        // The reference images come straight from the resources. They must not be null, so that
        // two failed loads cannot compare equal.
        QVERIFY(!logonIcon.isNull() && !networkIcon.isNull());
        QCOMPARE(IconImage(logon.windowIcon()), logonIcon);
        QCOMPARE(IconImage(network.windowIcon()), networkIcon);
        QCOMPARE(Child<QPushButton>(network, "okPushButton")->text(), QStringLiteral("OK"));

        // Running the steps again rebuilds the dialogs in place.
        logon.initialize();
        // After initialize runs on both dialogs, the log-on layout must still be fixed size and
        // the user name field must still be a child of the dialog itself.
        network.initialize();
        QCOMPARE(logon.layout()->sizeConstraint(), QLayout::SetFixedSize);
        QCOMPARE(Child<QLineEdit>(logon, "userNameLineEdit")->parentWidget(), &logon);
    }

private:
    QTranslator m_translator;
    // Holds the zone table file. The database reads it in initTestCase, and the folder is deleted
    // when the test object is destroyed.
    QTemporaryDir m_zoneFolder;
    // Recreated by init and destroyed by cleanup around every test.
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
};

// QTEST_MAIN supplies main, which creates the application and runs the slots above.
QTEST_MAIN(NetworkDialogsTest)
#include "networkdialogs_test.moc"
