#ifndef QUILLON_RICHTEXT_FONTFAMILYBUDGET_H
#define QUILLON_RICHTEXT_FONTFAMILYBUDGET_H

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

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

    // The names compared so far, the work of every admit together: it grows
    // with the names read, whatever their number and the budget.
    long long comparisons() const;

private:
    struct Equal
    {
        long long* compared;
        bool operator()(const std::string& a, const std::string& b) const
        {
            ++*compared;
            return a == b;
        }
    };

    int m_limit;
    std::unique_ptr<long long> m_compared;
    std::unordered_set<std::string, std::hash<std::string>, Equal> m_families;
};

#endif
