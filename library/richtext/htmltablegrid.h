#ifndef QUILLON_RICHTEXT_HTMLTABLEGRID_H
#define QUILLON_RICHTEXT_HTMLTABLEGRID_H

#include <vector>

// The grid the toolkit lays a table out in, counted as its rows and cells
// are read: a cell goes to the first column of its row that no cell above
// spans into, so that cells spanning rows push those of the rows below
// to the right; every row is as wide as the widest.
class HtmlTableGrid
{
public:
    void row();
    void cell(long long columns, long long rows);
    // The cells of the grid so far.
    long long cells() const;

private:
    std::vector<long long> m_coveredUntil; // by column: the first row no cell spans into
    long long m_rows = 0;
    long long m_column = 0;
    long long m_widest = 0;
    long long m_reach = 0; // the rows that spans reach
};

#endif
