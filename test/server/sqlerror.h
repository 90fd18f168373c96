#ifndef QUILLON_STANDIN_SQLERROR_H
#define QUILLON_STANDIN_SQLERROR_H

#include <stdexcept>
#include <string>

namespace standin {

// A failed statement, carried up to the operation that turns it into the
// reply's SQL diagnostic.
class SqlError : public std::runtime_error
{
public:
    SqlError(const std::string& sqlState, const std::string& message)
        : std::runtime_error(message), m_sqlState(sqlState)
    {
    }

    const std::string& sqlState() const { return m_sqlState; }

private:
    std::string m_sqlState;
};

} // namespace standin

#endif
