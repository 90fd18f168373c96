/*
 * Parses the header line by line, checking each value's form and range, then reads exactly size
 * body bytes; any failure yields no request.
 */
#include "triedrequest.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The protocol's lines are short; a longer one is not the client's.
constexpr std::size_t MaxLine = 64;

bool ReadLine(std::FILE* in, std::string& line)
{
    line.clear();
    // Reaching EOF before a newline fails, so a last line without its newline is not accepted.
    for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
        if (c == '\n')
            return true;
        // The check runs before appending, so lines of up to 65 characters pass and a 66th
        // character fails.
        if (line.size() > MaxLine)
            return false;
        line += static_cast<char>(c);
    }
    return false;
}

// The number after `key` in the next line: digits only.
bool ReadValue(std::FILE* in, const char* key, long long& value)
{
    std::string line;
    if (!ReadLine(in, line))
        return false;
    const std::size_t length = std::strlen(key);
    if (line.compare(0, length, key) != 0 || line.size() <= length + 1 || line[length] != ' ')
        return false;
    const char* digits = line.c_str() + length + 1;
    // Requiring a digit first rules out the spaces and signs that strtoll would accept, so no
    // value can be negative.
    if (*digits < '0' || *digits > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(digits, &end, 10);
    // errno catches overflow past long long, and *end == '\0' rejects trailing characters.
    return errno == 0 && end != nullptr && *end == '\0';
}

} // namespace

std::optional<TriedRequest> TriedRequest::read(std::FILE* in)
{
    TriedRequest request;
    std::string line;
    long long width = 0;
    long long editing = 0;
    long long size = 0;
    if (!ReadLine(in, line) || line != "quillon-bodytry 1" || !ReadValue(in, "width", width) || width > MaxWidth
        || !ReadValue(in, "editing", editing) || editing > 1 || !ReadValue(in, "budget-ratio", request.budgetRatio)
        || !ReadValue(in, "size", size) || size > MaxBodyBytes)
        return std::nullopt;
    request.width = static_cast<int>(width);
    request.editing = editing == 1;
    // The buffer is sized first and filled in place; a short read at end of input fails the
    // request.
    request.html.resize(static_cast<qsizetype>(size));
    if (std::fread(request.html.data(), 1, static_cast<std::size_t>(size), in) != static_cast<std::size_t>(size))
        return std::nullopt;
    return request;
}
