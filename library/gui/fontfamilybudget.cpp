/*
 * Counts the distinct font family names named across calls to admit and refuses any list whose new
 * names would push the running total past the limit. admit splits the list at commas, strips
 * blanks and quotes from each end of every name and folds ASCII capitals to lower case. It
 * collects the names not yet counted and appends them to m_families only if all of them fit.
 */
#include "fontfamilybudget.h"

#include <algorithm>

namespace {

bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '"' || c == '\'';
}

} // namespace

FontFamilyBudget::FontFamilyBudget(int limit) : m_limit(limit) {}

bool FontFamilyBudget::admit(std::string_view families)
{
    std::vector<std::string> added;
    std::size_t at = 0;
    // Running to at == size also reads the part after a trailing comma; such empty names are
    // skipped. For "Arial, 'arial',Serif" only "arial" and "serif" are collected.
    while (at <= families.size()) {
        std::size_t end = families.find(',', at);
        if (end == std::string_view::npos)
            end = families.size();
        std::size_t first = at;
        std::size_t last = end;
        while (first < last && IsTrimmed(families[first]))
            ++first;
        while (last > first && IsTrimmed(families[last - 1]))
            --last;
        // Font names match whatever their case.
        std::string name(families.substr(first, last - first));
        for (char& c : name)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (!name.empty() && std::find(m_families.begin(), m_families.end(), name) == m_families.end()
            && std::find(added.begin(), added.end(), name) == added.end())
            added.push_back(std::move(name));
        at = end + 1;
    }
    // All or nothing: a refused list leaves the count unchanged.
    if (static_cast<int>(m_families.size() + added.size()) > m_limit)
        return false;
    m_families.insert(m_families.end(), added.begin(), added.end());
    return true;
}
