#ifndef QUILLON_TEST_SUPPORT_SCREENSHOTMAIN_H
#define QUILLON_TEST_SUPPORT_SCREENSHOTMAIN_H

#include <functional>

class QString;

namespace testing_support {

// The main function of a screenshot program:
//   program <file.png>            takes the picture (under an X server)
//   program --verify <file.png>   checks a picture, on the offscreen platform
// Each step gets the file name and returns the exit code.
int ScreenshotMain(int argc, char** argv, const std::function<int(const QString&)>& take,
                   const std::function<int(const QString&)>& verify);

} // namespace testing_support

#endif
