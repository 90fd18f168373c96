#include "fontfamilybudget.h"

#include <vector>

namespace {

bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '"' || c == '\'';
}

} // namespace

FontFamilyBudget::FontFamilyBudget(int limit)
    : m_limit(limit), m_compared(std::make_unique<long long>(0)), m_families(0, std::hash<std::string>(), Equal{m_compared.get()})
{
}

long long FontFamilyBudget::comparisons() const
{
    return *m_compared;
}

bool FontFamilyBudget::admit(std::string_view families)
{
    // The names this list adds, taken back when one of them is past the
    // budget; the list is read only as far as that name.
    std::vector<const std::string*> added;
    std::size_t at = 0;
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
        at = end + 1;
        if (first == last)
            continue;
        // Font names match whatever their case.
        std::string name(families.substr(first, last - first));
        for (char& c : name)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        const auto inserted = m_families.insert(std::move(name));
        if (!inserted.second)
            continue;
        added.push_back(&*inserted.first);
        if (static_cast<long long>(m_families.size()) > m_limit) {
            for (const std::string* each : added)
                m_families.erase(m_families.find(*each));
            return false;
        }
    }
    return true;
}
