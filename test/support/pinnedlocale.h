#ifndef QUILLON_TEST_SUPPORT_PINNEDLOCALE_H
#define QUILLON_TEST_SUPPORT_PINNEDLOCALE_H

#include <QApplication>
#include <QTest>

namespace testing_support {

// Pins what the tester's own settings would otherwise change in a test that
// compares pictures or visible texts: the locale (month and day names, time
// formats and the toolkit's order of sorted lists follow the C locale, whose
// order is the texts' code-unit order) and the scale (no scale factor, no
// forced font resolution). Call it first in main, before the application
// object is made: the toolkit reads these settings when it starts.
void PinLocaleAndScale();

} // namespace testing_support

// A widget test's main, as QTEST_MAIN makes it, with the locale and the scale
// pinned first.
#define QUILLON_PINNED_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char** argv)                                                                             \
    {                                                                                                           \
        testing_support::PinLocaleAndScale();                                                                   \
        QApplication application(argc, argv);                                                                   \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                                        \
        TestObject test;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                              \
        return QTest::qExec(&test, argc, argv);                                                                 \
    }

#endif
