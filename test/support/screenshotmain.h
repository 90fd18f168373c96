#ifndef QUILLON_TEST_SUPPORT_SCREENSHOTMAIN_H
#define QUILLON_TEST_SUPPORT_SCREENSHOTMAIN_H

#include <functional>

class QString;

namespace testing_support {

// The main function of a screenshot program, run under an X server:
//   program <file.png>
// makes the application with the pinned look of pictures (picturecheck.h)
// and runs `take`, which shows its window, checks it with the picture check
// and returns the exit code.
int ScreenshotMain(int argc, char** argv, const std::function<int(const QString&)>& take);

} // namespace testing_support

#endif
