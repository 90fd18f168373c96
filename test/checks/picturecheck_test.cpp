// The picture check fails on each kind of fault a person sees in a window and
// passes a window without one; it compares with a reference it never writes
// unless asked to, and a reference that shows one tick or one cell more or
// less than the window fails.
#include <functional>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QToolBar>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "picturecheck.h"
#include "pinnedlocale.h"

namespace {

using Make = std::function<QWidget*()>;

// A window with one child placed by hand, no layout.
QWidget* Holding(QWidget* child, const QRect& where, const QSize& size = QSize(300, 120))
{
    // The window takes ownership of the child through setParent, so deleting the window deletes
    // the child too. No layout moves the child, so a rectangle such as 270,10,120,20 in the
    // default 300-wide window reaches 90 pixels past its right edge.
    auto* window = new QWidget;
    window->resize(size);
    child->setParent(window);
    child->setGeometry(where);
    return window;
}

// Shows the window and runs pending events once so geometry settles. It then hands GeometryFaults
// the window, its own rendering and its top-left corner in screen coordinates, and returns the
// fault texts that come back; the tests take an empty list as a pass.
QStringList Faults(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
    return testing_support::GeometryFaults({window}, window->grab().toImage(), window->mapToGlobal(QPoint(0, 0)));
}

// One key of a keyring as its window shows it: the holder, the session
// duration and ten permissions, three of them ticked; as big as the keyring's
// picture, where a share of the pixels would hide a tick or a cell.
QTreeWidget* Keyring()
{
    // The tree has no parent and the caller owns it; aDoctoredReferenceFails holds it in a
    // unique_ptr and then changes its items to make a doctored picture.
    auto* tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Holder"), QStringLiteral("Session Duration")});
    auto* key = new QTreeWidgetItem(tree, {QStringLiteral("Lovelace, Ada"), QStringLiteral("90 minutes")});
    auto* permissions = new QTreeWidgetItem(key, {QStringLiteral("Permissions")});
    // The index is counted after each comparison, so it is below 3 only for View, Update and
    // Delete, the first three permissions. Those are the ticks the doctored rows add to or take
    // away from.
    int index = 0;
    for (const char* name : {"View", "Update", "Delete", "Copy", "Paste", "Export", "Print", "Search", "Share", "Revise"}) {
        auto* permission = new QTreeWidgetItem(permissions, {QString::fromLatin1(name)});
        permission->setCheckState(0, index++ < 3 ? Qt::Checked : Qt::Unchecked);
    }
    tree->expandAll();
    // Fixes the holder column at 200 pixels, so the same width is used in both the reference
    // picture and the compared picture.
    tree->header()->resizeSection(0, 200);
    tree->resize(1000, 760);
    return tree;
}

// Runs the event loop five times rather than once, so that work the widgets put off to the event
// loop is done before the grab. The grab is the widget's own rendering, not what the screen shows.
QImage Shown(QWidget* window)
{
    window->show();
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    return window->grab().toImage();
}

// What a reference is doctored into, from the keyring it was taken of.
using Doctor = std::function<QImage(QTreeWidget*)>;

} // namespace

// Lets std::function values go through QTest::addColumn and QFETCH as data-row columns; without
// these declarations the data functions below would not compile.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Doctor)

class PictureCheckTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so every window made below is drawn with the pinned look.
    void initTestCase() { testing_support::PinPictureLook(); }

    // Each row pairs a factory for a faulty window with a piece of the fault text expected for it.
    // The window is made only inside the test, so each row gets a fresh one.
    void eachFaultFails_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("fault");
        // Sixty pixels are too few for this text, so the expected fault says what width the label
        // needs.
        QTest::newRow("label narrower than its text")
            << Make([] { return Holding(new QLabel(QStringLiteral("Unselected documents:")), QRect(10, 10, 60, 20)); })
            << "needs";
        QTest::newRow("label cut by its window")
            << Make([] { return Holding(new QLabel(QStringLiteral("Selected")), QRect(270, 10, 120, 20)); })
            << "is cut by";
        QTest::newRow("button narrower than its text")
            << Make([] { return Holding(new QPushButton(QStringLiteral("Remove All")), QRect(10, 10, 40, 28)); })
            << "needs";
        // Three tab titles, two of them long, do not fit across 300 pixels, so the tab bar
        // scrolls.
        QTest::newRow("tabs behind scroll arrows") << Make([] {
            auto* tabs = new QTabWidget;
            for (const char* title : {"General", "Message Content Permissions", "Message User Permissions"})
                tabs->addTab(new QWidget, QString::fromLatin1(title));
            return Holding(tabs, QRect(0, 0, 300, 120));
        }) << "scroll arrows";
        // The edits cover x 10–129 and 60–179, and y 10–33 and 14–37. They therefore share a 70 by
        // 20 pixel area, which is reported as an overlap.
        QTest::newRow("overlapping siblings") << Make([] {
            QWidget* window = Holding(new QLineEdit, QRect(10, 10, 120, 24));
            (new QLineEdit(window))->setGeometry(60, 14, 120, 24);
            return window;
        }) << "overlap";
        // A plain QWidget paints its style-sheet background only with this attribute set. Without
        // it the square would not come out black, and no block would be found.
        QTest::newRow("block of black") << Make([] {
            auto* square = new QWidget;
            square->setStyleSheet(QStringLiteral("background-color: black;"));
            square->setAttribute(Qt::WA_StyledBackground);
            return Holding(square, QRect(10, 10, 24, 24));
        }) << "block of #000000";
        // Setting the text colour to the window colour leaves the label's text invisible against
        // its own background.
        QTest::newRow("text painted in its background's colour") << Make([] {
            auto* label = new QLabel(QStringLiteral("Subject:"));
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, palette.color(QPalette::Window));
            label->setPalette(palette);
            return Holding(label, QRect(10, 10, 120, 24));
        }) << "where its text or icon belongs";
        QTest::newRow("column narrower than its title") << Make([] {
            auto* table = new QTableWidget(1, 2);
            table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Modification Date")});
            // A 40-pixel section is far narrower than the "Modification Date" title needs, and the
            // fault names the column by that title.
            table->horizontalHeader()->resizeSection(1, 40);
            return Holding(table, QRect(0, 0, 300, 120));
        }) << "column \"Modification Date\"";
        // Eight menu titles do not fit across 160 pixels, so some of them end up behind the menu
        // bar's extension button.
        QTest::newRow("menu titles behind the extension button") << Make([] {
            auto* window = new QMainWindow;
            for (const char* title : {"File", "Edit", "View", "Insert", "Format", "Table", "Tools", "Help"})
                window->menuBar()->addMenu(QString::fromLatin1(title));
            window->setCentralWidget(new QWidget);
            window->resize(160, 100);
            return static_cast<QWidget*>(window);
        }) << "menu";
        QTest::newRow("group box narrower than its title") << Make([] {
            auto* box = new QGroupBox(QStringLiteral("Revision History Dock Widget Options"));
            return Holding(box, QRect(10, 10, 80, 60));
        }) << "title";
        // Seven text actions in a 200-wide window overflow the tool bar. The fault text names the
        // bar by its title.
        QTest::newRow("tool bar ending in its extension button") << Make([] {
            auto* window = new QMainWindow;
            QToolBar* bar = window->addToolBar(QStringLiteral("Formatting"));
            for (const char* title : {"Bold", "Italic", "Underline", "Left", "Centre", "Right", "Justify"})
                bar->addAction(QString::fromLatin1(title));
            window->setCentralWidget(new QWidget);
            window->resize(200, 100);
            return static_cast<QWidget*>(window);
        }) << "\"Formatting\" hides its buttons behind its extension button";
    }

    void eachFaultFails()
    {
        QFETCH(Make, make);
        QFETCH(QString, fault);
        // The unique_ptr deletes the window, and with it every child Holding gave it, even when a
        // check below fails.
        std::unique_ptr<QWidget> window(make());
        const QStringList faults = Faults(window.get());
        // filter matches a substring of each fault, so a row's text need only be a part of the
        // full message; the whole list is printed when nothing matches.
        QVERIFY2(!faults.filter(fault).isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A window whose tool bar shows whole only when it is wider than it
    // opens fails, and is put back to the size its picture was taken at.
    void aToolBarThatOverflowsAtTheOpeningSizeFails_data()
    {
        QTest::addColumn<int>("minimumWidth");
        QTest::addColumn<bool>("fails");
        QTest::newRow("opens narrower than the bar") << 200 << true;
        QTest::newRow("opens as wide as the bar needs") << 640 << false;
    }

    // At 760 by 300 the bar fits, so the shown window has no geometry fault. OpeningSizeFaults
    // must find the overflow only when the minimum width lets the window open narrower, and must
    // leave the window at 760 by 300 afterwards.
    void aToolBarThatOverflowsAtTheOpeningSizeFails()
    {
        QFETCH(int, minimumWidth);
        QFETCH(bool, fails);
        QMainWindow window;
        QToolBar* bar = window.addToolBar(QStringLiteral("Formatting"));
        for (const char* title : {"Bold", "Italic", "Underline", "Left", "Centre", "Right", "Justify"})
            bar->addAction(QString::fromLatin1(title));
        window.setCentralWidget(new QWidget);
        window.setMinimumSize(minimumWidth, 100);
        window.resize(760, 300);
        QVERIFY2(Faults(&window).isEmpty(), qPrintable(Faults(&window).join(QLatin1Char('\n'))));
        const QStringList faults = testing_support::OpeningSizeFaults({&window});
        QCOMPARE(!faults.filter(QStringLiteral("\"Formatting\" hides its buttons behind its extension button")).isEmpty(),
                 fails);
        // In the passing row this also requires that no other kind of opening-size fault is
        // reported.
        QCOMPARE(faults.isEmpty(), !fails);
        QCOMPARE(window.size(), QSize(760, 300));
    }

    void aWholeWindowPasses()
    {
        QWidget window;
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Document name:"), new QLineEdit);
        form->addRow(QStringLiteral("Document description:"), new QLineEdit);
        auto* tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("General"));
        tabs->addTab(new QWidget, QStringLiteral("Message User Permissions"));
        auto* table = new QTableWidget(2, 2);
        table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Modification Date")});
        // With ResizeToContents each column is as wide as its title, which keeps the table from
        // showing the column fault above.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(new QPushButton(QStringLiteral("OK")));
        buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
        // Every widget is placed by layouts at its size hint, so nothing is cut, squeezed or
        // overlapping. A fault reported here would be a false alarm.
        auto* layout = new QVBoxLayout(&window);
        layout->addLayout(form);
        layout->addWidget(new QGroupBox(QStringLiteral("Options")));
        layout->addWidget(tabs);
        layout->addWidget(table);
        layout->addLayout(buttons);
        const QStringList faults = Faults(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A window whose picture is checked draws the same whether the display
    // made it the active window before the picture or not: its focused
    // button, with a check mark, and its current cell alike.
    void theWindowIsDrawnTheSameActiveOrNot()
    {
        QTemporaryDir references;
        QTemporaryDir output;
        QVERIFY(references.isValid() && output.isValid());
        QWidget window;
        auto* table = new QTableWidget(2, 2);
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Welcome")));
        table->setCurrentCell(0, 0);
        auto* search = new QPushButton(window.style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Search"));
        search->setDefault(true);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(table);
        layout->addWidget(search);
        window.resize(320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        search->setFocus();
        // CheckWindowPicture takes the reference directory and the write flag from the
        // environment. With both set, this first check writes the reference from the window as it
        // stands.
        qputenv("QUILLON_REFERENCE_PICTURE_DIR", QFile::encodeName(references.path()));
        qputenv("QUILLON_WRITE_REFERENCE_PICTURES", "1");
        const QString shot = QDir(output.path()).filePath(QStringLiteral("search.png"));
        QCOMPARE(testing_support::CheckWindowPicture(&window, shot), 0);
        // From here on the reference is only compared, never rewritten, so the two checks below
        // must match the first picture.
        qunsetenv("QUILLON_WRITE_REFERENCE_PICTURES");
        // The display's focus event came meanwhile, with the focus on one
        // widget or another.
        for (QWidget* focused : {static_cast<QWidget*>(search), static_cast<QWidget*>(table)}) {
            // setActiveWindow is deprecated; the warning is silenced only around this call.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(&window);
            QT_WARNING_POP
            focused->setFocus();
            // Makes sure the window really became active with the chosen widget focused before its
            // picture is compared.
            QVERIFY(window.isActiveWindow() && focused->hasFocus());
            QCOMPARE(testing_support::CheckWindowPicture(&window, shot), 0);
        }
        // Unset so that later tests do not find this temporary directory, which is removed at the
        // end of the scope.
        qunsetenv("QUILLON_REFERENCE_PICTURE_DIR");
    }

    void aDoctoredReferenceFails_data()
    {
        QTest::addColumn<Doctor>("doctor");
        QTest::addColumn<bool>("differs");
        QTest::newRow("the same keys") << Doctor([](QTreeWidget* tree) { return Shown(tree); }) << false;
        // A few faint or lone pixels are what rounding may move.
        QTest::newRow("faint and lone pixels") << Doctor([](QTreeWidget* tree) {
            QImage picture = Shown(tree).convertToFormat(QImage::Format_RGB32);
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, 100);
                picture.setPixel(x, 100, qRgb(qRed(pixel), qGreen(pixel), std::abs(qBlue(pixel) - 6)));
            }
            for (const QPoint& lone : {QPoint(50, 50), QPoint(200, 150), QPoint(300, 250)})
                picture.setPixel(lone, ~picture.pixel(lone));
            return picture;
        }) << false;
        QTest::newRow("seven extra ticks") << Doctor([](QTreeWidget* tree) {
            QTreeWidgetItem* permissions = tree->topLevelItem(0)->child(0);
            // Indexes 3 to 9 are the seven unticked permissions, so all ten are ticked afterwards.
            for (int index = 3; index < 10; ++index)
                permissions->child(index)->setCheckState(0, Qt::Checked);
            return Shown(tree);
        }) << true;
        QTest::newRow("one tick less") << Doctor([](QTreeWidget* tree) {
            // Child 1 is Update, one of the three ticked permissions.
            tree->topLevelItem(0)->child(0)->child(1)->setCheckState(0, Qt::Unchecked);
            return Shown(tree);
        }) << true;
        QTest::newRow("a missing cell") << Doctor([](QTreeWidget* tree) {
            // Empties the "90 minutes" cell of the key's row.
            tree->topLevelItem(0)->setText(1, QString());
            return Shown(tree);
        }) << true;
    }

    // The window is right; its reference was doctored.
    void aDoctoredReferenceFails()
    {
        QFETCH(Doctor, doctor);
        QFETCH(bool, differs);
        QTemporaryDir references;
        QTemporaryDir output;
        QVERIFY(references.isValid() && output.isValid());
        std::unique_ptr<QTreeWidget> keyring(Keyring());
        // The picture is grabbed before doctor runs, because the doctored rows change the tree
        // itself. The correct window is therefore compared with a reference made from the changed
        // one.
        const QImage picture = Shown(keyring.get());
        // The file is named after the "keyring" name given to ReferenceFaults, which looks it up
        // in the directory set just below.
        QVERIFY(doctor(keyring.get()).save(QDir(references.path()).filePath(QStringLiteral("keyring.png")), "PNG"));
        qputenv("QUILLON_REFERENCE_PICTURE_DIR", QFile::encodeName(references.path()));
        const QStringList faults = testing_support::ReferenceFaults(
            picture, QStringLiteral("keyring"), QDir(output.path()).filePath(QStringLiteral("keyring.png")));
        qunsetenv("QUILLON_REFERENCE_PICTURE_DIR");
        // Only "pixels differ" faults are counted. A row expects them exactly when its differs
        // column is true.
        QVERIFY2(faults.filter(QStringLiteral("pixels differ")).isEmpty() != differs,
                 qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void theReferenceChangesOnlyOnPurpose()
    {
        QTemporaryDir references;
        QTemporaryDir output;
        QVERIFY(references.isValid() && output.isValid());
        qputenv("QUILLON_REFERENCE_PICTURE_DIR", QFile::encodeName(references.path()));
        const QString shot = QDir(output.path()).filePath(QStringLiteral("form.png"));
        QLabel label(QStringLiteral("Quarterly report"));
        label.resize(200, 40);
        // grab renders the label without showing it, at the 200 by 40 size it was given.
        const QImage picture = label.grab().toImage();

        // Missing: fails, and writes only the new picture.
        QStringList faults = testing_support::ReferenceFaults(picture, QStringLiteral("form"), shot);
        // With no reference and no write flag, the check fails. The reference directory stays
        // empty, but the shot is still written to the output path.
        QVERIFY(!faults.filter(QStringLiteral("no reference")).isEmpty());
        QVERIFY(QDir(references.path()).isEmpty());
        QVERIFY(QFile::exists(shot));

        // Written on purpose, then the same picture passes.
        qputenv("QUILLON_WRITE_REFERENCE_PICTURES", "1");
        QVERIFY(testing_support::ReferenceFaults(picture, QStringLiteral("form"), shot).isEmpty());
        qunsetenv("QUILLON_WRITE_REFERENCE_PICTURES");
        const QString reference = QDir(references.path()).filePath(QStringLiteral("form.png"));
        QVERIFY(QFile::exists(reference));
        // Without the write flag, the same picture now matches the reference just written.
        QVERIFY(testing_support::ReferenceFaults(picture, QStringLiteral("form"), shot).isEmpty());

        // Another text, another size: both fail and leave the reference as it was.
        const QByteArray before = [&reference] {
            QFile file(reference);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        label.setText(QStringLiteral("Annual report"));
        // Same size, other text: a pixel fault is reported, and a difference picture is written
        // next to the shot.
        faults = testing_support::ReferenceFaults(label.grab().toImage(), QStringLiteral("form"), shot);
        QVERIFY2(!faults.filter(QStringLiteral("pixels differ")).isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(QDir(output.path()).filePath(QStringLiteral("form-difference.png"))));
        // One pixel wider than the reference. The size fault names the reference's size, 200x40,
        // instead of comparing pixels.
        label.resize(201, 40);
        faults = testing_support::ReferenceFaults(label.grab().toImage(), QStringLiteral("form"), shot);
        QVERIFY(!faults.filter(QStringLiteral("its reference 200x40")).isEmpty());
        QFile after(reference);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Byte for byte the reference is unchanged, so neither failing check rewrote it.
        QCOMPARE(after.readAll(), before);
        qunsetenv("QUILLON_REFERENCE_PICTURE_DIR");
    }
};

QUILLON_PINNED_TEST_MAIN(PictureCheckTest)

#include "picturecheck_test.moc"
