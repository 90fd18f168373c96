#ifndef QUILLON_NETWORK_FAILEDCHECK_H
#define QUILLON_NETWORK_FAILEDCHECK_H

namespace network {

// Writes a failed internal check (its condition text, source file and line) to
// the event log. The caller goes on with its own fallback.
void LogFailedCheck(const char* condition, const char* file, int line);

} // namespace network

// Evaluates `condition`; when it is false the condition is logged with file and
// line. Yields the value of the condition so callers can branch to a fallback.
#define QUILLON_NETWORK_CHECK(condition) \
    ((condition) ? true : (::network::LogFailedCheck(#condition, __FILE__, __LINE__), false))

#endif
