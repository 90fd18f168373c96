// The audit tests run as the client does: with its identity set and the
// English catalogue installed, which gives the events their names, labels and
// error messages.
#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orrelby Inc"));
    QCoreApplication::setApplicationName(QStringLiteral("QuillonClient"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QTranslator translator;
    if (!translator.load(QStringLiteral(":build/client_en.qm"))) {
        fprintf(stderr, "the English catalogue is missing\n");
        return 1;
    }
    QCoreApplication::installTranslator(&translator);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
