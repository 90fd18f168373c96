#include "pinnedlocale.h"

#include <clocale>

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

namespace testing_support {

void PinLocaleAndScale()
{
    // The C locale needs nothing installed, so the pin holds on every machine.
    qputenv("LC_ALL", QByteArrayLiteral("C.UTF-8"));
    qunsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale::c());
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
                             "QT_USE_PHYSICAL_DPI"})
        qunsetenv(name);
}

} // namespace testing_support
