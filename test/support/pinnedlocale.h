#ifndef QUILLON_TEST_SUPPORT_PINNEDLOCALE_H
#define QUILLON_TEST_SUPPORT_PINNEDLOCALE_H

#include <QApplication>
#include <QTest>

namespace testing_support {

// Pins what the tester's own settings would otherwise change in a test that
// compares pictures or visible texts: the locale (month and day names, time
// formats and the toolkit's order of sorted lists follow the C locale, whose
// order is the texts' code-unit order) and the scale (no scale factor, no
// forced font resolution). It must run before the application object is
// made: the toolkit reads these settings when it starts.
//
// Guarantee: every test program made by quillon_gtest, quillon_qtest and
// quillon_display_qtest runs pinned, by construction (pinnedstart/ calls
// this before main); pinned_start_check_tests holds it to that under a
// tester's German locale and a scale factor.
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
