#ifndef QUILLON_CLIENT_BODYTRY_TRIEDREQUEST_H
#define QUILLON_CLIENT_BODYTRY_TRIEDREQUEST_H

#include <cstdio>
#include <optional>

#include <QByteArray>

// The client's request to try one body, as the program reads it from its
// standard input:
//   quillon-bodytry 1
//   width <pixels>
//   editing <0|1>
//   budget-ratio <how many times a bare read of a mebibyte of plain
//                 paragraphs in the same process the read and the layout
//                 may take; 0: none>
//   size <bytes>
//   <the body, UTF-8, of that many bytes>
struct TriedRequest
{
    // More than any body or chain a pane is given.
    static constexpr long long MaxBodyBytes = 64LL * 1024 * 1024;
    static constexpr long long MaxWidth = 100000;

    int width = 0;
    bool editing = false;
    long long budgetRatio = 0;
    QByteArray html;

    // The request in `in`, or nothing when it is not one: a line out of its
    // place or form, a value out of its range, a body shorter than its size.
    static std::optional<TriedRequest> read(std::FILE* in);
};

#endif
