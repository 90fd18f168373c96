// The picture check fails on each kind of fault a person sees in a window and
// passes a window without one; it compares with a reference it never writes
// unless asked to.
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
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "picturecheck.h"

namespace {

using Make = std::function<QWidget*()>;

// A window with one child placed by hand, no layout.
QWidget* Holding(QWidget* child, const QRect& where, const QSize& size = QSize(300, 120))
{
    auto* window = new QWidget;
    window->resize(size);
    child->setParent(window);
    child->setGeometry(where);
    return window;
}

QStringList Faults(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
    return testing_support::GeometryFaults({window}, window->grab().toImage(), window->mapToGlobal(QPoint(0, 0)));
}

} // namespace

Q_DECLARE_METATYPE(Make)

class PictureCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing_support::PinPictureLook(); }

    void eachFaultFails_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("fault");
        QTest::newRow("label narrower than its text")
            << Make([] { return Holding(new QLabel(QStringLiteral("Unselected documents:")), QRect(10, 10, 60, 20)); })
            << "needs";
        QTest::newRow("label cut by its window")
            << Make([] { return Holding(new QLabel(QStringLiteral("Selected")), QRect(270, 10, 120, 20)); })
            << "is cut by";
        QTest::newRow("button narrower than its text")
            << Make([] { return Holding(new QPushButton(QStringLiteral("Remove All")), QRect(10, 10, 40, 28)); })
            << "needs";
        QTest::newRow("tabs behind scroll arrows") << Make([] {
            auto* tabs = new QTabWidget;
            for (const char* title : {"General", "Message Content Permissions", "Message User Permissions"})
                tabs->addTab(new QWidget, QString::fromLatin1(title));
            return Holding(tabs, QRect(0, 0, 300, 120));
        }) << "scroll arrows";
        QTest::newRow("overlapping siblings") << Make([] {
            QWidget* window = Holding(new QLineEdit, QRect(10, 10, 120, 24));
            (new QLineEdit(window))->setGeometry(60, 14, 120, 24);
            return window;
        }) << "overlap";
        QTest::newRow("block of black") << Make([] {
            auto* square = new QWidget;
            square->setStyleSheet(QStringLiteral("background-color: black;"));
            square->setAttribute(Qt::WA_StyledBackground);
            return Holding(square, QRect(10, 10, 24, 24));
        }) << "block of #000000";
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
            table->horizontalHeader()->resizeSection(1, 40);
            return Holding(table, QRect(0, 0, 300, 120));
        }) << "column \"Modification Date\"";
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
    }

    void eachFaultFails()
    {
        QFETCH(Make, make);
        QFETCH(QString, fault);
        std::unique_ptr<QWidget> window(make());
        const QStringList faults = Faults(window.get());
        QVERIFY2(!faults.filter(fault).isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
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
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(new QPushButton(QStringLiteral("OK")));
        buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
        auto* layout = new QVBoxLayout(&window);
        layout->addLayout(form);
        layout->addWidget(new QGroupBox(QStringLiteral("Options")));
        layout->addWidget(tabs);
        layout->addWidget(table);
        layout->addLayout(buttons);
        const QStringList faults = Faults(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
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
        const QImage picture = label.grab().toImage();

        // Missing: fails, and writes only the new picture.
        QStringList faults = testing_support::ReferenceFaults(picture, QStringLiteral("form"), shot);
        QVERIFY(!faults.filter(QStringLiteral("no reference")).isEmpty());
        QVERIFY(QDir(references.path()).isEmpty());
        QVERIFY(QFile::exists(shot));

        // Written on purpose, then the same picture passes.
        qputenv("QUILLON_WRITE_REFERENCE_PICTURES", "1");
        QVERIFY(testing_support::ReferenceFaults(picture, QStringLiteral("form"), shot).isEmpty());
        qunsetenv("QUILLON_WRITE_REFERENCE_PICTURES");
        const QString reference = QDir(references.path()).filePath(QStringLiteral("form.png"));
        QVERIFY(QFile::exists(reference));
        QVERIFY(testing_support::ReferenceFaults(picture, QStringLiteral("form"), shot).isEmpty());

        // Another text, another size: both fail and leave the reference as it was.
        const QByteArray before = [&reference] {
            QFile file(reference);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        label.setText(QStringLiteral("Annual report"));
        faults = testing_support::ReferenceFaults(label.grab().toImage(), QStringLiteral("form"), shot);
        QVERIFY2(!faults.filter(QStringLiteral("pixels differ")).isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(QDir(output.path()).filePath(QStringLiteral("form-difference.png"))));
        label.resize(201, 40);
        faults = testing_support::ReferenceFaults(label.grab().toImage(), QStringLiteral("form"), shot);
        QVERIFY(!faults.filter(QStringLiteral("its reference 200x40")).isEmpty());
        QFile after(reference);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        qunsetenv("QUILLON_REFERENCE_PICTURE_DIR");
    }
};

QTEST_MAIN(PictureCheckTest)

#include "picturecheck_test.moc"
