#ifndef QUILLON_TEST_SUPPORT_SCREENSHOTMAIN_H
#define QUILLON_TEST_SUPPORT_SCREENSHOTMAIN_H

#include <functional>

class QString;

namespace testing_support {

// The main function of a screenshot program, run under an X server:
//   program <file.png>
// makes the application with the pinned look of pictures (picturecheck.h)
// and runs `take`, which shows its window, checks it with the picture check
// and returns the exit code. `take` is given the name in a folder of the
// run's own beside the one asked for (runs side by side share no file); a
// run that passed moves its pictures to where they were asked for, one
// that failed leaves them in its folder and says where.
int ScreenshotMain(int argc, char** argv, const std::function<int(const QString&)>& take);

} // namespace testing_support

#endif
