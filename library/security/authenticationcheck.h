#ifndef QUILLON_SECURITY_AUTHENTICATIONCHECK_H
#define QUILLON_SECURITY_AUTHENTICATIONCHECK_H

namespace authentication {

// Writes a failed internal check (its condition, source file and line) to the
// event log; the caller goes on with its fallback.
void LogFailedCheck(const char* condition, const char* file, int line);

} // namespace authentication

// Evaluates `condition`; logs it with file and line when it is false and
// yields its value, so that the caller can branch to its fallback.
#define QUILLON_AUTH_CHECK(condition) \
    ((condition) ? true : (::authentication::LogFailedCheck(#condition, __FILE__, __LINE__), false))

#endif // QUILLON_SECURITY_AUTHENTICATIONCHECK_H
