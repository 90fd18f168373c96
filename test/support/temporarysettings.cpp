#include "temporarysettings.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace testing_support {
namespace {

// QSettings cannot report its search path, so the path that the innermost
// object installed is kept here; empty means Qt's own default.
QString& CurrentUserPath()
{
    static QString path;
    return path;
}

void SetUserPath(const QString& path)
{
    const QString effective = path.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        : path;
    // On Unix the native format is the INI format; set both to be sure.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, effective);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, effective);
    CurrentUserPath() = path;
}

} // namespace

TemporarySettings::TemporarySettings(const QString& organizationName,
                                     const QString& applicationName)
    : m_previousPath(CurrentUserPath()),
      m_previousOrganizationName(QCoreApplication::organizationName()),
      m_previousApplicationName(QCoreApplication::applicationName())
{
    // Never fall back to the real store.
    if (!m_folder.isValid())
        throw std::runtime_error("TemporarySettings: no temporary folder: "
                                 + m_folder.errorString().toStdString());
    SetUserPath(m_folder.path());
    QCoreApplication::setOrganizationName(organizationName);
    QCoreApplication::setApplicationName(applicationName);
}

TemporarySettings::~TemporarySettings()
{
    QCoreApplication::setOrganizationName(m_previousOrganizationName);
    QCoreApplication::setApplicationName(m_previousApplicationName);
    SetUserPath(m_previousPath);
}

QString TemporarySettings::path() const
{
    return m_folder.path();
}

} // namespace testing_support
