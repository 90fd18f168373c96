#ifndef QUILLON_TEST_SUPPORT_GROWTHCONSTRUCTS_H
#define QUILLON_TEST_SUPPORT_GROWTHCONSTRUCTS_H

#include <functional>
#include <string>
#include <vector>

#include <QString>

// The shapes of received or pasted markup whose cost must grow with their
// size and no faster, each made at any count of its repeated part: markup
// (elements side by side, nested, left open; every element and every style
// property the toolkit reads; processing instructions and CDATA sections),
// lists inside one attribute value (font
// families, selectors, declarations, classes), constructs left open, and text
// (every script, marks on one letter and on many, directions nested and left
// open, joined emoji, no-break spaces, private use), alone and in paragraphs.
// The growth test counts the work of each step over them; the growth
// benchmark times it.
class GrowthConstructs
{
public:
    struct Construct
    {
        std::string name;
        std::function<QString(int count)> body;

        // The largest count (at least 1) whose body stays within `bytes` of
        // UTF-8.
        int countWithin(long long bytes) const;
    };

    static const std::vector<Construct>& all();
};

#endif
