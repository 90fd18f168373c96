#include "screenshotmain.h"

#include <cstdio>

#include <QApplication>
#include <QString>

#include "picturecheck.h"
#include "pinnedlocale.h"

namespace testing_support {

int ScreenshotMain(int argc, char** argv, const std::function<int(const QString&)>& take)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
        return 2;
    }
    PinLocaleAndScale();
    QApplication application(argc, argv);
    PinPictureLook();
    return take(QString::fromLocal8Bit(argv[1]));
}

} // namespace testing_support
