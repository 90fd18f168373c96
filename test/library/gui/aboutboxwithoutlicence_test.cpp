// The about box of a program built without a licence text shows nothing.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "abstractapplication.h"
#include "abstractviewwindow.h"
#include "modaldriver.h"

class AboutBoxWithoutLicenceTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsShown()
    {
        // The test only means something when the build has no licence resource, so that
        // precondition is checked first.
        QVERIFY(!QFile::exists(QStringLiteral(":resources/license.txt")));

        AbstractViewWindow window;
        testing_support::ModalDriver driver;
        // helpAbout is invoked by name through the meta-object. processEvents lets any dialog it
        // opens appear, and an empty unexpected() list from the driver shows that none was met.
        QVERIFY(QMetaObject::invokeMethod(&window, "helpAbout"));
        QCoreApplication::processEvents();
        QCOMPARE(driver.unexpected(), QStringList());
    }
};

int main(int argc, char** argv)
{
    // Forces the offscreen platform unless one is set and gives a temporary runtime directory, so
    // no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    AbstractApplication application(argc, argv);
    AboutBoxWithoutLicenceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "aboutboxwithoutlicence_test.moc"
