// Every test program runs in the pinned locale and scale, whatever the
// tester's own settings: this program is made as every other one is
// (quillon_gtest) and pins nothing itself; it runs itself again under a
// German locale and a scale factor.
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <QLocale>
#include <QtGlobal>

namespace {

TEST(PinnedStartTest, TheLocaleAndTheScaleArePinnedBeforeMain)
{
    const char* locale = std::getenv("LC_ALL");
    struct Pin
    {
        const char* what;
        bool holds;
    };
    const Pin pins[] = {
        {"LC_ALL is C.UTF-8", locale != nullptr && std::strcmp(locale, "C.UTF-8") == 0},
        {"the C library's locale is C.UTF-8", std::strcmp(std::setlocale(LC_ALL, nullptr), "C.UTF-8") == 0},
        {"the toolkit's default locale is C", QLocale() == QLocale::c()},
        {"no LANGUAGE", !qEnvironmentVariableIsSet("LANGUAGE")},
        {"no scale factor", !qEnvironmentVariableIsSet("QT_SCALE_FACTOR")},
        {"no forced font resolution", !qEnvironmentVariableIsSet("QT_FONT_DPI")},
    };
    for (const Pin& pin : pins)
        EXPECT_TRUE(pin.holds) << pin.what;
}

TEST(PinnedStartTest, ATestersGermanSettingsDoNotReachTheProgram)
{
    if (qEnvironmentVariableIsSet("QUILLON_PINNED_START_RUN"))
        GTEST_SKIP() << "the run under German settings itself";
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string command = std::string("env QUILLON_PINNED_START_RUN=1 LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8"
                                            " LANGUAGE=de QT_SCALE_FACTOR=2 QT_FONT_DPI=144 '")
                                + self + "' --gtest_filter=PinnedStartTest.TheLocaleAndTheScaleArePinnedBeforeMain";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(0, WEXITSTATUS(status));
}

} // namespace
