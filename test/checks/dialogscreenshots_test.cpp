// Screenshots of the log-on dialog (picture and all five rows, options open)
// and of the about box, taken on a real X display (Xvfb) with the program's
// catalogue, style and time-zone table. Besides the pictures themselves, the
// widgets are checked to be on screen where the pictures show them.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstractviewwindow.h"
#include "linguist.h"
#include "logondialog.h"
#include "modaldriver.h"
#include "picturecheck.h"
#include "pinnedlocale.h"
#include "networksettings.h"
#include "temporarysettings.h"
#include "textdialog.h"
#include "timezonedatabase.h"
#include "utils.h"

namespace {

const QString SCREENSHOT_DIR = QStringLiteral(QUILLON_SCREENSHOT_DIR);

// A window that opens its about box on request, as the Help menu does.
class AboutWindow : public AbstractViewWindow
{
public:
    AboutWindow() : AbstractViewWindow(nullptr) {}
    void showAbout() { helpAbout(); }
};

// The widget's rectangle in the coordinates of `top`.
QRect RectIn(const QWidget* widget, const QWidget* top)
{
    return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}

// Saves the image and reads it back, as anyone looking at it would.
QImage SavedAndReadBack(const QImage& image, const QString& name)
{
    const QString path = QDir(SCREENSHOT_DIR).filePath(name);
    QFile::remove(path);
    if (!image.save(path, "PNG"))
        return QImage();
    return QImage(path);
}

} // namespace

class DialogScreenshotsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void logonDialogShowsItsPictureAndFiveRows();
    void aboutBoxShowsTheLicence();

private:
    QTranslator m_catalogue;
    QTemporaryFile m_zoneTable;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
};

void DialogScreenshotsTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display: run it under xvfb-run");
    QVERIFY(QDir().mkpath(SCREENSHOT_DIR));

    // As the program sets itself up.
    testing_support::PinPictureLook();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":icons/32x32/shield_key.png")));
    QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
    QCoreApplication::installTranslator(&m_catalogue);
    const QString zonePath = utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.tmz"), m_zoneTable);
    QVERIFY(!zonePath.isEmpty());
    ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->loadFromFile(zonePath.toStdString());

    m_settings = std::make_unique<testing_support::TemporarySettings>();
    NetworkSettings settings;
    settings.setServerName(QStringLiteral("127.0.0.1"));
    settings.setServerPort(33401);
    settings.setDefaultTimeZone(QStringLiteral("Europe/Paris"));
}

void DialogScreenshotsTest::logonDialogShowsItsPictureAndFiveRows()
{
    LogonDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize closedSize = dialog.size();

    // A server name is stored, so the network rows start hidden; open them.
    QCheckBox* options = dialog.findChild<QCheckBox*>(QStringLiteral("optionsCheckBox"));
    QVERIFY(options);
    QVERIFY(!options->isChecked());
    QTest::mouseClick(options, Qt::LeftButton, Qt::NoModifier, options->rect().center());
    QVERIFY(options->isChecked());
    dialog.layout()->activate();
    QVERIFY2(dialog.height() > closedSize.height(), "the dialog grows with the network rows");
    QLineEdit* userName = dialog.findChild<QLineEdit*>(QStringLiteral("userNameLineEdit"));
    QLineEdit* password = dialog.findChild<QLineEdit*>(QStringLiteral("userPasswordLineEdit"));
    QVERIFY(userName && password);
    QTest::keyClicks(userName, QStringLiteral("demo"));
    QTest::keyClicks(password, QStringLiteral("secret"));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Five rows, labelled in English, each label and field on screen inside
    // the dialog, top to bottom, below the picture.
    QFormLayout* form = dialog.findChild<QFormLayout*>();
    QVERIFY(form);
    QCOMPARE(form->rowCount(), 5);
    const QStringList labels = {QStringLiteral("User name:"), QStringLiteral("User password:"),
                                QStringLiteral("Server name:"), QStringLiteral("Server port:"),
                                QStringLiteral("Default time zone:")};
    QLabel* picture = dialog.findChild<QLabel*>(QStringLiteral("pictureLabel"));
    QVERIFY(picture);
    QVERIFY(picture->isVisible());
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(picture->pixmap().size(), QSize(360, 110));
    const QRect pictureRect = RectIn(picture, &dialog);
    QVERIFY(dialog.rect().contains(pictureRect));
    int previousBottom = pictureRect.bottom();
    for (int row = 0; row < form->rowCount(); ++row) {
        QLabel* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        QWidget* field = form->itemAt(row, QFormLayout::FieldRole)->widget();
        QVERIFY(label && field);
        QCOMPARE(label->text(), labels.at(row));
        QVERIFY2(label->isVisible() && field->isVisible(), qPrintable(labels.at(row)));
        const QRect labelRect = RectIn(label, &dialog);
        const QRect fieldRect = RectIn(field, &dialog);
        QVERIFY2(!fieldRect.isEmpty() && dialog.rect().contains(labelRect) && dialog.rect().contains(fieldRect),
                 qPrintable(labels.at(row)));
        QVERIFY2(fieldRect.top() > previousBottom, qPrintable(labels.at(row)));
        previousBottom = fieldRect.bottom();
    }
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("serverNameLineEdit"))->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("serverPortSpinBox"))->value(), 33401);
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("defaultTimeZoneComboBox"))->currentText(),
             QStringLiteral("Europe/Paris"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Log On"));

    // What the X server shows of the window. Painting now and grabbing
    // afterwards on the same connection keeps the two in order.
    dialog.repaint();
    const QPixmap shot = dialog.screen()->grabWindow(dialog.winId());
    QVERIFY(!shot.isNull());
    const QImage image = SavedAndReadBack(shot.toImage(), QStringLiteral("logon-dialog.png"));
    QVERIFY2(!image.isNull(), "logon-dialog.png is written and reads back");
    const qreal ratio = shot.devicePixelRatio();
    QCOMPARE(image.size(), dialog.size() * ratio);
    // Every text whole, nothing overlapping, no blocks, and the committed picture.
    QCOMPARE(testing_support::CheckScreenPicture({&dialog}, image, dialog.mapToGlobal(QPoint(0, 0)),
                                                 QDir(SCREENSHOT_DIR).filePath(QStringLiteral("logon-dialog-options.png"))),
             0);
}

void DialogScreenshotsTest::aboutBoxShowsTheLicence()
{
    QFile licence(QStringLiteral(":resources/license.txt"));
    QVERIFY(licence.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString firstLine = QString::fromUtf8(licence.readLine()).trimmed();
    QVERIFY(!firstLine.isEmpty());

    AboutWindow window;
    testing_support::ModalDriver driver;
    QImage shot;
    QString title;
    QString heading;
    bool headingShown = false;
    QString text;
    QSize size;
    int checked = -1;
    driver.answer<TextDialog>([&](TextDialog* dialog) {
        title = dialog->windowTitle();
        QLabel* label = dialog->findChild<QLabel*>();
        QTextEdit* edit = dialog->findChild<QTextEdit*>();
        if (label) {
            heading = label->text();
            headingShown = label->isVisible() && dialog->rect().contains(RectIn(label, dialog));
        }
        if (edit)
            text = edit->toPlainText();
        size = dialog->size();
        // Drawn by the dialog itself: the driver answers from inside its
        // event loop, before the X server may have mapped it.
        shot = dialog->grab().toImage();
        checked = testing_support::CheckWindowPicture(dialog, QDir(SCREENSHOT_DIR).filePath(QStringLiteral("about-box-licence.png")));
        dialog->accept();
    });
    window.showAbout();
    QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join(QLatin1Char('\n'))));
    QCOMPARE(driver.pending(), 0);

    QCOMPARE(title, QStringLiteral("About Quillon..."));
    QVERIFY(headingShown);
    QVERIFY2(!heading.isEmpty() && heading != QLatin1String("KvisCopyrightNotice"), qPrintable(heading));
    QCOMPARE(heading, Linguist::tr("KvisCopyrightNotice"));
    QVERIFY(text.startsWith(firstLine));

    const QImage image = SavedAndReadBack(shot, QStringLiteral("about-box.png"));
    QVERIFY2(!image.isNull(), "about-box.png is written and reads back");
    QCOMPARE(image.size(), size * shot.devicePixelRatio());
    QCOMPARE(checked, 0);
}

int main(int argc, char** argv)
{
    // Keeps Qt from complaining about a missing runtime folder.
    QTemporaryDir runtime;
    if (runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    testing_support::PinLocaleAndScale();
    QApplication application(argc, argv);
    DialogScreenshotsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dialogscreenshots_test.moc"
