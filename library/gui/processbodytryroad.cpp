/*
 * Builds the road that tries each body in a separate process. It holds the program, the arguments
 * and the limits, and each start hands them, with the request and the done callback, to a new
 * ProcessBodyTry that the caller then owns.
 */
#include "processbodytryroad.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>

#include "processbodytry.h"

// False in builds with AddressSanitizer, detected through the GCC macro or the Clang feature test.
// True in every other build.
bool ProcessBodyTryRoad::limitsData()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

QString ProcessBodyTryRoad::besideExecutable()
{
    // The helper program is looked for by its fixed name in the directory of the running
    // executable, whatever the current directory is.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quillon-bodytry"));
}

ProcessBodyTryRoad::ProcessBodyTryRoad()
    : ProcessBodyTryRoad(besideExecutable(), {}, Limits())
{
}

ProcessBodyTryRoad::ProcessBodyTryRoad(QString program, QStringList arguments, const Limits& limits)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
    , m_limits(limits)
{
}

std::unique_ptr<BodyTry> ProcessBodyTryRoad::start(const Request& request, const Done& done) const
{
    return std::make_unique<ProcessBodyTry>(m_program, m_arguments, m_limits, request, done);
}

QString ProcessBodyTryRoad::program() const
{
    return m_program;
}

const ProcessBodyTryRoad::Limits& ProcessBodyTryRoad::limits() const
{
    return m_limits;
}
