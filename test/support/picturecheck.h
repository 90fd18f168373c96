#ifndef QUILLON_TEST_SUPPORT_PICTURECHECK_H
#define QUILLON_TEST_SUPPORT_PICTURECHECK_H

#include <cstdio>
#include <functional>
#include <set>

#include <QColor>
#include <QImage>
#include <QString>

namespace testing_support {

// Checks a window's screenshot: written, at least 800 x 600, not blank (16
// colours or more) and holding a colour the picture must show (`what`
// names it in the report). 0 when it passes, 1 otherwise, as a program's
// exit status.
inline int CheckPicture(const QString& fileName, const char* what,
                        const std::function<bool(const QColor&)>& isExpectedColour)
{
    QImage image;
    if (!image.load(fileName)) {
        std::fprintf(stderr, "no picture in %s\n", qPrintable(fileName));
        return 1;
    }
    std::set<QRgb> colours;
    bool found = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            colours.insert(colour.rgb());
            found = found || isExpectedColour(colour);
        }
    }
    std::printf("%s: %dx%d, %zu colours, %s %s\n", qPrintable(fileName), image.width(), image.height(),
                colours.size(), what, found ? "yes" : "no");
    return image.width() >= 800 && image.height() >= 600 && colours.size() >= 16 && found ? 0 : 1;
}

} // namespace testing_support

#endif
