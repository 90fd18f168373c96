// The picture directories dialog: adding, editing and removing entries.
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "directorychooser.h"
#include "modaldriver.h"
#include "picturedirectoriesdialog.h"
#include "scopedoverride.h"

namespace {

// Answers in place of the file dialog and remembers how it was asked.
class FakeChooser : public DirectoryChooser
{
public:
    // Records the arguments of each call in members that are mutable, because the override is
    // const, and returns the canned answer unchanged. An empty answer plays a cancelled dialog and
    // a two-entry answer plays a multiple selection.
    QStringList chooseDirectories(QWidget* parent, const QString& caption,
                                  const QString& directory) const override
    {
        ++calls;
        askedParent = parent;
        askedCaption = caption;
        askedDirectory = directory;
        return answer;
    }

    QStringList answer;
    // Counts calls, so a test can check that one click asks exactly once.
    mutable int calls = 0;
    mutable QWidget* askedParent = nullptr;
    mutable QString askedCaption;
    mutable QString askedDirectory;
};

// Collects every row's text in row order, so comparisons also cover the greyed home entry at row
// 0, the order of entries and any duplicates.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Looks the push button up by object name among the dialog's children; qFatal stops the whole run
// if it is absent, so a renamed button fails loudly instead of being dereferenced as null.
QPushButton* Button(PictureDirectoriesDialog& dialog, const char* name)
{
    QPushButton* button = dialog.findChild<QPushButton*>(QLatin1String(name));
    if (!button)
        qFatal("no button %s", name);
    return button;
}

} // namespace

class PictureDirectoriesDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Loads the English translation so that text comparisons match English strings, and creates
    // real directories under a temporary root, because edits are checked against the file system;
    // "A" differs from "a" only in letter case.
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
        QVERIFY(m_root.isValid());
        QDir root(m_root.path());
        for (const char* name : {"Pictures", "a", "b", "c", "A"})
            QVERIFY(root.mkpath(QLatin1String(name)));
        m_home = root.filePath("Pictures");
        m_a = root.filePath("a");
        m_b = root.filePath("b");
        m_c = root.filePath("c");
    }

    // The list as the console fills it: the greyed home directory, then the
    // stored ones.
    void init()
    {
        // init runs before each test function and before each data row, so every row starts from a
        // fresh dialog with no parent and no leftover list changes.
        m_dialog = new PictureDirectoriesDialog(nullptr);
        // The list becomes {home, a, b}, with home at row 0.
        m_dialog->setPictureDirectories(m_home, {m_a, m_b});
        m_list = m_dialog->getDirectoryListWidget();
    }
    void cleanup()
    {
        // The dialog has no parent, so it must be deleted here; m_list pointed into it and is set
        // again by the next init.
        delete m_dialog;
        m_dialog = nullptr;
    }

    // Only a single path that is not yet listed is appended. A listed path, the home directory, an
    // empty answer or a two-path answer all leave {home, a, b} as it was, and the path differing
    // only in case counts as new.
    void addAppendsADirectoryNotYetListed_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("appended");
        QTest::newRow("new directory") << QStringList{m_c} << true;
        QTest::newRow("listed directory") << QStringList{m_a} << false;
        QTest::newRow("home picture directory") << QStringList{m_home} << false;
        QTest::newRow("same path in other case") << QStringList{QDir(m_root.path()).filePath("A")} << true;
        QTest::newRow("cancelled") << QStringList() << false;
        QTest::newRow("two paths") << QStringList{m_c, m_root.path()} << false;
    }

    void addAppendsADirectoryNotYetListed()
    {
        QFETCH(QStringList, chosen);
        QFETCH(bool, appended);
        FakeChooser chooser;
        chooser.answer = chosen;
        // The override is held in a const local, so it lasts through the click below.
        const testing_support::ScopedOverride<DirectoryChooser> scoped(chooser);
        // The checks at the end expect unexpected() to stay empty, so the add path must open no
        // modal window while the chooser is faked.
        testing_support::ModalDriver driver;

        Button(*m_dialog, "addPushButton")->click();

        QCOMPARE(chooser.calls, 1);
        QCOMPARE(chooser.askedParent, m_dialog);
        QCOMPARE(chooser.askedCaption, QStringLiteral("Select Picture Directory"));
        QCOMPARE(chooser.askedDirectory, QStringLiteral("."));
        QStringList expected{m_home, m_a, m_b};
        if (appended)
            expected << chosen.front();
        QCOMPARE(Texts(m_list), expected);
        QCOMPARE(driver.unexpected(), QStringList());
    }

    // No fake chooser is installed here, so the real QFileDialog opens. The answer records its
    // title, whether it is in directory mode, whether ShowDirsOnly is set and its starting
    // directory, then rejects it so nothing is added.
    void addAsksTheFileDialogForOneDirectory()
    {
        testing_support::ModalDriver driver;
        driver.answer<QFileDialog>([this](QFileDialog* fileDialog) {
            m_seen << fileDialog->windowTitle();
            m_seen << QString::number(fileDialog->fileMode() == QFileDialog::Directory);
            m_seen << QString::number(fileDialog->testOption(QFileDialog::ShowDirsOnly));
            m_seen << QDir(fileDialog->directory()).absolutePath();
            fileDialog->reject();
        });
        // m_seen is a member so the lambda, which captures this, can fill it; it is cleared so
        // only this dialog's answers are compared.
        m_seen.clear();
        m_dialog->addDirectory();

        QCOMPARE(driver.pending(), 0);
        QCOMPARE(driver.unexpected(), QStringList());
        // Booleans pass through QString::number as "1", and the starting directory "." resolves to
        // the current directory's absolute path.
        QCOMPARE(m_seen, QStringList({"Select Picture Directory", "1", "1", QDir::current().absolutePath()}));
        QCOMPARE(Texts(m_list), QStringList({m_home, m_a, m_b}));
    }

    // row indexes {home, a, b}. Renaming to another listed entry drops the edited row instead of
    // duplicating it: row 1 to b gives {home, b}, and row 2 to a or to home gives {home, a}. A
    // missing path, a path with a leading blank or a file warns and changes nothing, as do the own
    // path, empty text and cancel, which also give no warning.
    void editRenamesOnlyToAnExistingUnlistedDirectory_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("warned");

        const QString missing = QDir(m_root.path()).filePath("missing");
        QTest::newRow("existing directory") << 1 << true << m_c << QStringList{m_home, m_c, m_b} << false;
        QTest::newRow("missing directory") << 1 << true << missing << QStringList{m_home, m_a, m_b} << true;
        QTest::newRow("blank-padded existing directory")
            << 1 << true << QString(" " + m_c) << QStringList{m_home, m_a, m_b} << true;
        QTest::newRow("file instead of directory")
            << 1 << true << QCoreApplication::applicationFilePath() << QStringList{m_home, m_a, m_b} << true;
        QTest::newRow("own path") << 1 << true << m_a << QStringList{m_home, m_a, m_b} << false;
        QTest::newRow("empty text") << 1 << true << "" << QStringList{m_home, m_a, m_b} << false;
        QTest::newRow("cancelled") << 1 << false << m_c << QStringList{m_home, m_a, m_b} << false;
        QTest::newRow("another listed path") << 1 << true << m_b << QStringList{m_home, m_b} << false;
        QTest::newRow("listed path above") << 2 << true << m_a << QStringList{m_home, m_a} << false;
        QTest::newRow("home picture directory") << 2 << true << m_home << QStringList{m_home, m_a} << false;
    }

    void editRenamesOnlyToAnExistingUnlistedDirectory()
    {
        QFETCH(int, row);
        QFETCH(bool, accept);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        QFETCH(bool, warned);
        // Captured before the edit, because the input dialog must start out showing the current
        // text.
        const QString old = m_list->item(row)->text();
        m_list->item(row)->setSelected(true);

        testing_support::ModalDriver driver;
        QStringList asked;
        driver.answer<QInputDialog>([&](QInputDialog* input) {
            asked << input->windowTitle() << input->labelText() << input->textValue();
            // The typed text replaces the prefilled text before the dialog is accepted or
            // rejected.
            input->setTextValue(typed);
            if (accept)
                input->accept();
            else
                input->reject();
        });
        QStringList warning;
        // The message box answer is registered only for warning rows, so in the other rows a
        // warning shows up in unexpected().
        if (warned) {
            driver.answer<QMessageBox>([&](QMessageBox* box) {
                warning << box->windowTitle() << box->text() << box->informativeText()
                        << QString::number(box->icon());
                box->accept();
            });
        }

        Button(*m_dialog, "editPushButton")->click();

        QCOMPARE(asked, QStringList({"Edit Directory Name", "Edit the name of the picture directory:", old}));
        QCOMPARE(driver.pending(), 0);
        // A second message box, or one where none belongs, shows up here.
        QCOMPARE(driver.unexpected(), QStringList());
        // The informative text repeats the typed path exactly, padding included.
        if (warned)
            QCOMPARE(warning, QStringList({"Warning",
                                           "You have entered the name of a directory that does not currently exist.",
                                           typed, QString::number(QMessageBox::Warning)}));
        QCOMPARE(Texts(m_list), after);
        // The count must equal the number of distinct texts, so no duplicate entry is left behind.
        QCOMPARE(m_list->count(), QSet<QString>(after.begin(), after.end()).size());
    }

    void removeTakesTheSelectedEntryWithoutAsking()
    {
        testing_support::ModalDriver driver;
        // Row 2 holds b; it is removed with no confirmation box.
        m_list->item(2)->setSelected(true);
        Button(*m_dialog, "removePushButton")->click();
        QCOMPARE(Texts(m_list), QStringList({m_home, m_a}));
        QCOMPARE(driver.unexpected(), QStringList());
    }

    void nothingHappensWithoutASelection_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Edit") << "editPushButton";
        QTest::newRow("Remove") << "removePushButton";
    }

    void nothingHappensWithoutASelection()
    {
        QFETCH(QString, button);
        testing_support::ModalDriver driver;
        // Button takes a char pointer, hence the Latin-1 conversion; without a selection neither
        // button opens a window or changes the list.
        Button(*m_dialog, button.toLatin1().constData())->click();
        QCOMPARE(driver.unexpected(), QStringList());
        QCOMPARE(Texts(m_list), QStringList({m_home, m_a, m_b}));
    }

    void homePictureDirectoryIsGreyedAndNeverStored()
    {
        QListWidgetItem* home = m_list->item(0);
        // Having no flags at all, the home item is neither enabled nor selectable.
        QCOMPARE(home->flags(), Qt::NoItemFlags);

        // Neither a click nor a keyboard walk selects it.
        m_dialog->show();
        // The dialog is shown first so visualItemRect gives real geometry; the click lands on the
        // centre of the home row.
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, m_list->visualItemRect(home).center());
        QVERIFY(m_list->selectedItems().isEmpty());
        m_list->item(1)->setSelected(true);
        m_list->setCurrentRow(1);
        // Home and Up both move towards row 0, yet the selection must never reach the home item.
        QTest::keyClick(m_list, Qt::Key_Home);
        QTest::keyClick(m_list, Qt::Key_Up);
        QVERIFY(!m_list->selectedItems().contains(home));
        m_list->clearSelection();
        // Even selecting it from code fails, because the item lacks ItemIsSelectable.
        home->setSelected(true);
        QVERIFY(m_list->selectedItems().isEmpty());

        testing_support::ModalDriver driver;
        Button(*m_dialog, "editPushButton")->click();
        Button(*m_dialog, "removePushButton")->click();
        QCOMPARE(driver.unexpected(), QStringList());
        QCOMPARE(Texts(m_list), QStringList({m_home, m_a, m_b}));

        // Only the stored entries are returned; the home directory is left out.
        QCOMPARE(m_dialog->getPictureDirectories(), QStringList({m_a, m_b}));
        m_dialog->hide();
    }

    // A second call replaces the list. Repeated paths and the home directory among the stored ones
    // collapse to their first occurrence, so {a, home, b, a} yields rows {home, a, b}.
    void fillingListsEachDirectoryOnce()
    {
        // The editors store the home directory too when a picture came from it.
        m_dialog->setPictureDirectories(m_home, {m_a, m_home, m_b, m_a});
        QCOMPARE(Texts(m_list), QStringList({m_home, m_a, m_b}));
        QCOMPARE(m_dialog->getPictureDirectories(), QStringList({m_a, m_b}));

        // Without a home picture directory every entry is an ordinary one.
        m_dialog->setPictureDirectories(QString(), {m_b, m_a});
        // With an empty home path, row 0 is b, an ordinary entry that is selectable and is
        // returned.
        QCOMPARE(Texts(m_list), QStringList({m_b, m_a}));
        QVERIFY(m_list->item(0)->flags() & Qt::ItemIsSelectable);
        QCOMPARE(m_dialog->getPictureDirectories(), QStringList({m_b, m_a}));
    }

    void dialogShowsItsTextsAndCloses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "okPushButton" << int(QDialog::Accepted);
        QTest::newRow("Cancel") << "cancelPushButton" << int(QDialog::Rejected);
    }

    void dialogShowsItsTextsAndCloses()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Picture Directories"));
        QStringList texts;
        for (const char* name : {"addPushButton", "editPushButton", "removePushButton", "okPushButton",
                                 "cancelPushButton"})
            texts << Button(*m_dialog, name)->text();
        QCOMPARE(texts, QStringList({"Add...", "Edit...", "Remove", "OK", "Cancel"}));
        // Single selection means edit and remove always act on exactly one entry.
        QCOMPARE(m_list->selectionMode(), QAbstractItemView::SingleSelection);

        m_dialog->show();
        // The dialog is shown first, so the click can be seen to hide it again and to set the
        // matching result code.
        Button(*m_dialog, button.toLatin1().constData())->click();
        QCOMPARE(m_dialog->result(), result);
        QVERIFY(!m_dialog->isVisible());
    }

private:
    QTranslator m_translator;
    // QTemporaryDir removes the directory tree it created when the test object is destroyed.
    QTemporaryDir m_root;
    QString m_home;
    QString m_a;
    QString m_b;
    QString m_c;
    QStringList m_seen;
    PictureDirectoriesDialog* m_dialog = nullptr;
    // Owned by m_dialog; it is valid only between init and cleanup.
    QListWidget* m_list = nullptr;
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(PictureDirectoriesDialogTest)
#include "picturedirectoriesdialog_test.moc"
