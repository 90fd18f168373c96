#include "screenshotmain.h"

#include <cstdio>

#include <QApplication>
#include <QString>

namespace testing_support {

int ScreenshotMain(int argc, char** argv, const std::function<int(const QString&)>& take,
                   const std::function<int(const QString&)>& verify)
{
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--verify")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return verify(QString::fromLocal8Bit(argv[2]));
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png> | --verify <file.png>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    return take(QString::fromLocal8Bit(argv[1]));
}

} // namespace testing_support
