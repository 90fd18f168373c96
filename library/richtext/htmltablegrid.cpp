/*
 * Counts the cells of a table's grid as rows and cells are read: row() starts a row, cell() places
 * a cell past the columns that spans from above cover, and cells() multiplies rows by the widest
 * row.
 */
#include "htmltablegrid.h"

#include <algorithm>

void HtmlTableGrid::row()
{
    ++m_rows;
    m_column = 0;
}

void HtmlTableGrid::cell(long long columns, long long rows)
{
    // A cell read before any row opens the first row.
    if (m_rows == 0)
        row();
    const long long current = m_rows - 1;
    const auto width = static_cast<long long>(m_coveredUntil.size());
    while (m_column < width && m_coveredUntil[static_cast<std::size_t>(m_column)] > current)
        ++m_column;
    const long long end = m_column + std::max(1LL, columns);
    if (end > width)
        m_coveredUntil.resize(static_cast<std::size_t>(end), 0);
    const long long until = current + std::max(1LL, rows);
    for (long long column = m_column; column < end; ++column) {
        long long& covered = m_coveredUntil[static_cast<std::size_t>(column)];
        covered = std::max(covered, until);
    }
    m_column = end;
    m_widest = std::max(m_widest, end);
    m_reach = std::max(m_reach, until);
}

long long HtmlTableGrid::cells() const
{
    // Spans may reach below the last row read, so for example a rowspan of 3 in a single row
    // counts three rows.
    return std::max(m_rows, m_reach) * m_widest;
}
