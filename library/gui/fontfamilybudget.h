#ifndef QUILLON_GUI_FONTFAMILYBUDGET_H
#define QUILLON_GUI_FONTFAMILYBUDGET_H

#include <string>
#include <string_view>
#include <vector>

// The distinct font families a body names, counted up to a limit: each new
// family costs the toolkit a look-up in the system's fonts and a walk of its
// font cache, so a body that names thousands holds the window for seconds.
class FontFamilyBudget
{
public:
    explicit FontFamilyBudget(int limit);

    // Whether every family of a list (as `face` or `font-family` give it:
    // names apart by commas, quoted or not) is one already counted or fits
    // in what is left of the budget; those that fit are counted. A list with
    // a family beyond the budget counts none of its new ones.
    bool admit(std::string_view families);

private:
    int m_limit;
    std::vector<std::string> m_families;
};

#endif
