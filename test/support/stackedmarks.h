#ifndef QUILLON_TEST_SUPPORT_STACKEDMARKS_H
#define QUILLON_TEST_SUPPORT_STACKEDMARKS_H

#include <string>

namespace testing_support {

// A paragraph of `letters` letters, each with `marks` combining acutes,
// separated by spaces: stacked characters as the bounds count them.
inline std::string StackedMarks(int letters, int marks)
{
    std::string cluster = "e";
    for (int i = 0; i < marks; ++i)
        cluster += "\xCC\x81";
    std::string body = "<p>";
    for (int i = 0; i < letters; ++i)
        body += (i == 0 ? "" : " ") + cluster;
    return body + "</p>";
}

} // namespace testing_support

#endif
